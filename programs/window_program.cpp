#include "window_program.h"

#include <iostream>
#include <string>
#include <vector>

#include "host/sdl/sdl_session.h"
#include "shell/command_line.h"
#include "shell/main_program.h"
#include "profiles/profiles.h"

int RunWindowProgram(std::string_view name, int argc, char** argv)
{
    const StructureTypeProfile* profile = FindProfile(name);
    if (profile == nullptr)
        return 1;
    const CommandLineAnswer answer = AnswerCommandLine(*profile, std::vector<std::string>(argv + 1, argv + argc));
    std::cout << answer.output;
    std::cerr << answer.error;
    if (!answer.runProgram)
        return answer.exitCode;
    return sdlhost::RunInWindow(std::string(name), [profile] { return MainProgram(*profile); });
}
