// The scrolling four-column list of names that the file manager shows the
// job files in and the steel section library shows its sections in.
#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr int FileNameCapacity = 512;
constexpr size_t FileNameLength = 13;

// Written by whoever fills a list (the directory list, the section list);
// the list shows at most FileNameLength characters of a name.
struct FileNameTable {
    std::array<std::string, FileNameCapacity> names{};
    void Clear() { names.fill(std::string{}); }
};
extern FileNameTable FileNames;

// Shows FileNames.names[0 .. lastIndex] ten rows of four at a time and lets
// the user move with the arrow keys. choice is the index picked with Enter,
// or -1 after ESC (and for an empty list, lastIndex -1).
void ListPicker(const std::string& title, int16_t lastIndex, int16_t& choice);
