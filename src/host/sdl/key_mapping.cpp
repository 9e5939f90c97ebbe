#include "host/sdl/key_mapping.h"

namespace sdlhost {

namespace {

PcKey Plain(uint8_t code) { return PcKey{true, false, code}; }
PcKey Extended(uint8_t scan) { return PcKey{true, true, scan}; }

}  // namespace

PcKey MapKeyDown(const SDL_Keysym& key) {
    const bool ctrl = (key.mod & KMOD_CTRL) != 0;
    if (ctrl && key.sym >= SDLK_a && key.sym <= SDLK_z) return Plain(static_cast<uint8_t>(key.sym - SDLK_a + 1));
    if (key.sym >= SDLK_F1 && key.sym <= SDLK_F10) return Extended(static_cast<uint8_t>(59 + (key.sym - SDLK_F1)));
    switch (key.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Plain(13);
        case SDLK_ESCAPE: return Plain(27);
        case SDLK_BACKSPACE: return Plain(8);
        case SDLK_TAB: return Plain(9);
        case SDLK_HOME: return Extended(71);
        case SDLK_UP: return Extended(72);
        case SDLK_PAGEUP: return Extended(ctrl ? 132 : 73);
        case SDLK_LEFT: return Extended(75);
        case SDLK_RIGHT: return Extended(77);
        case SDLK_END: return Extended(79);
        case SDLK_DOWN: return Extended(80);
        case SDLK_PAGEDOWN: return Extended(ctrl ? 118 : 81);
        case SDLK_INSERT: return Extended(82);
        case SDLK_DELETE: return Extended(83);
        default: return PcKey{};
    }
}

PcKey MapText(const char* utf8) {
    // Only the ASCII range: the programs' own texts and inputs are ASCII.
    const auto byte = static_cast<unsigned char>(utf8[0]);
    if (byte >= 32 && byte < 127 && utf8[1] == '\0') return Plain(byte);
    return PcKey{};
}

}  // namespace sdlhost
