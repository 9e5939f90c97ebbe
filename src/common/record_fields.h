// Fields of the fixed-size records in the job and results files, read and
// written at explicit byte offsets so that a layout is the same whatever the
// compiler does with structures. A field that would reach past the end of
// the record is never touched: a read gives 0 or empty, a write returns false.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

int16_t GetInt16(std::span<const uint8_t> record, size_t offset);
bool PutInt16(std::span<uint8_t> record, size_t offset, int16_t value);

double GetReal(std::span<const uint8_t> record, size_t offset);
// False also when value is beyond the 6-byte real's range (the field is then
// written as 0).
bool PutReal(std::span<uint8_t> record, size_t offset, double value);

// A length-prefixed string declared with maxLength characters takes
// maxLength + 1 bytes. A stored length above maxLength is read as maxLength;
// text longer than maxLength is cut. Bytes after the text are written as 0.
std::string GetString(std::span<const uint8_t> record, size_t offset, size_t maxLength);
bool PutString(std::span<uint8_t> record, size_t offset, size_t maxLength, std::string_view text);
