// The glyphs the emulated card shows its text modes with: the programs' own
// 8x8 font file, found where the programs find it.
#include <fstream>
#include <string>

#include "platform/machine_state.h"

namespace pc {

namespace {

bool ReadFont(const std::string& directory, std::array<uint8_t, FontBytes>& glyphs) {
    if (directory.empty()) return false;
    std::string path = directory;
    if (path.back() != '/') path += '/';
    path += "8x8.fon";
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::array<uint8_t, FontBytes> bytes{};
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (file.gcount() != static_cast<std::streamsize>(bytes.size())) return false;
    glyphs = bytes;
    return true;
}

}  // namespace

void LoadCharacterRom(const MachineConfig& config) {
    Machine.characterRom.fill(0);
    if (!ReadFont(config.startDirectory, Machine.characterRom))
        ReadFont(config.dataDirectory, Machine.characterRom);
}

}  // namespace pc
