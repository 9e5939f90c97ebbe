// The rigid3d program in its window.
#include "host/sdl/sdl_session.h"
#include "profiles/profiles.h"
#include "shell/main_program.h"

int main() {
    const StructureTypeProfile* profile = FindProfile("rigid3d");
    if (profile == nullptr) return 1;
    return sdlhost::RunInWindow("rigid3d", [profile] { return MainProgram(*profile); });
}
