#include "common/record_fields.h"

#include <algorithm>

#include "common/real6.h"

namespace {

bool Fits(size_t recordSize, size_t offset, size_t size)
{
    return offset <= recordSize && size <= recordSize - offset;
}

}  // namespace

int16_t GetInt16(std::span<const uint8_t> record, size_t offset)
{
    if (!Fits(record.size(), offset, 2)) return 0;
    return static_cast<int16_t>(record[offset] | (record[offset + 1] << 8));
}

bool PutInt16(std::span<uint8_t> record, size_t offset, int16_t value)
{
    if (!Fits(record.size(), offset, 2)) return false;
    const auto bits = static_cast<uint16_t>(value);
    record[offset] = static_cast<uint8_t>(bits & 0xFF);
    record[offset + 1] = static_cast<uint8_t>(bits >> 8);
    return true;
}

double GetReal(std::span<const uint8_t> record, size_t offset)
{
    if (!Fits(record.size(), offset, Real6Size)) return 0.0;
    Real6 bytes{};
    std::copy_n(record.begin() + static_cast<std::ptrdiff_t>(offset), Real6Size, bytes.begin());
    return Real6ToDouble(bytes);
}

bool PutReal(std::span<uint8_t> record, size_t offset, double value)
{
    if (!Fits(record.size(), offset, Real6Size)) return false;
    Real6 bytes{};
    const bool inRange = DoubleToReal6(value, bytes);
    std::copy(bytes.begin(), bytes.end(), record.begin() + static_cast<std::ptrdiff_t>(offset));
    return inRange;
}

std::string GetString(std::span<const uint8_t> record, size_t offset, size_t maxLength)
{
    if (!Fits(record.size(), offset, maxLength + 1)) return {};
    const size_t length = std::min<size_t>(record[offset], maxLength);
    const auto first = record.begin() + static_cast<std::ptrdiff_t>(offset + 1);
    return std::string(first, first + static_cast<std::ptrdiff_t>(length));
}

bool PutString(std::span<uint8_t> record, size_t offset, size_t maxLength, std::string_view text)
{
    if (maxLength > 255 || !Fits(record.size(), offset, maxLength + 1)) return false;
    const size_t length = std::min(text.size(), maxLength);
    record[offset] = static_cast<uint8_t>(length);
    for (size_t i = 0; i < maxLength; ++i)
        record[offset + 1 + i] = i < length ? static_cast<uint8_t>(text[i]) : 0;
    return true;
}
