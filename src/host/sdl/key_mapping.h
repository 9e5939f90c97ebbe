// Desktop keys to the bytes a PC keyboard gives: ASCII, Ctrl letters, and
// 0 followed by the scan code for the extended keys.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace sdlhost {

struct PcKey {
    bool valid = false;
    bool extended = false;  // 0 first, then code
    uint8_t code = 0;
};

// The PC key for a key press that does not come as text (control keys,
// cursor and function keys, Ctrl letters); printable characters arrive as
// text input instead.
PcKey MapKeyDown(const SDL_Keysym& key);
// The PC byte of a character typed as text, when it has one.
PcKey MapText(const char* utf8);

}  // namespace sdlhost
