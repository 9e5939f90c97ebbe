// The rigid2d program in its window.
#include "host/sdl/sdl_session.h"
#include "profiles/profiles.h"
#include "shell/main_program.h"

int main() {
    const StructureTypeProfile* profile = FindProfile("rigid2d");
    if (profile == nullptr) return 1;
    return sdlhost::RunInWindow("rigid2d", [profile] { return MainProgram(*profile); });
}
