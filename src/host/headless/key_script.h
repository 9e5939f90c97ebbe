// The key script of the headless runner: typed characters, named keys in
// angle brackets, mouse items and the {screen FILE} / {shot FILE.png}
// commands, parsed into the items the host hands out one request at a time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace headless {

struct ScriptItem {
    enum class Kind { Key, ExtendedKey, MouseMove, LeftButton, RightButton, Screen, Shot };
    Kind kind = Kind::Key;
    uint8_t code = 0;      // Key: the byte; ExtendedKey: the scan code
    int x = 0, y = 0;      // MouseMove: pixel position
    bool down = false;     // LeftButton, RightButton
    std::string file;      // Screen, Shot
};

// Parses a whole script. On a malformed item returns false with a message
// naming it and where it is; items is then incomplete.
bool ParseKeyScript(const std::string& script, std::vector<ScriptItem>& items, std::string& error);

}  // namespace headless
