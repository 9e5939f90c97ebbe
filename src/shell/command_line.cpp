/*
 * Turns the arguments after the program name into a CommandLineAnswer, without printing or ending
 * anything itself. An empty list leaves the defaults, which let the program run. Any argument
 * clears runProgram, and the answer then carries either text for standard output with exit code 0
 * or an error with the usage line and exit code 1. The caller has to act on those fields.
 */
#include "shell/command_line.h"

#include "common/product_version.h"
#include "profiles/profiles.h"

namespace {

constexpr int UsageError = 1;

// Shared by the help text and the refusal, so both show the same line; it ends in a newline of its
// own.
std::string Usage(const StructureTypeProfile& profile)
{
    return "usage: " + std::string(profile.ProgramName) + " [--help | --version]\n";
}

// The name and title come from the profile, so each program describes itself, while the rest of
// the text is common to them.
std::string HelpText(const StructureTypeProfile& profile)
{
    const std::string name(profile.ProgramName);
    return Usage(profile) +
           "\n" + name + " is " + std::string(profile.ProfileTitle) +
           ", one of the five VARDO structural-analysis\n"
           "programs (rigid3d, grid2d, rigid2d, pin3d, pin2d). It opens a window that\n"
           "shows the program's own screen; all the work is done there, with the\n"
           "keyboard and the mouse. Jobs are opened and made in the folder the\n"
           "program is started in. F1 shows help on every screen, and <M>anual in\n"
           "the main menu shows the whole manual.\n"
           "\n"
           "Environment:\n"
           "  VARDO_ADAPTER=ega|cga|hercules  the display card fitted (default ega)\n"
           "  VARDO_PRINTER=FILE or |COMMAND  where printed output goes (default\n"
           "                                  PRINTER.PRN in the start-up folder)\n"
           "  VARDO_PLOTTER=FILE or |COMMAND  where plotter output goes (default\n"
           "                                  PLOTTER.PLT in the start-up folder)\n"
           "  VARDO_SHOT=FILE.png             saves the last picture when it ends\n"
           "\n"
           "  --help     show this text and exit\n"
           "  --version  show the version and exit\n";
}

}  // namespace

CommandLineAnswer AnswerCommandLine(const StructureTypeProfile& profile, const std::vector<std::string>& arguments)
{
    CommandLineAnswer answer;
    if (arguments.empty())
        return answer;
    answer.runProgram = false;
    const std::string& first = arguments.front();
    // The size test makes an option count only when it stands alone; with anything after it, the
    // list is refused as a whole.
    if (arguments.size() == 1 && first == "--help") {
        answer.output = HelpText(profile);
    } else if (arguments.size() == 1 && first == "--version") {
        answer.output = std::string(profile.ProgramName) + " (VARDO) " + std::string(ProductVersion) + "\n";
    } else {
        // The first argument that is not one of the two, or the one that
        // follows either of them.
        const bool known = first == "--help" || first == "--version";
        // A known option gets here only with something after it, so arguments[1] exists: "--help
        // extra" refuses "extra", while "extra --help" refuses "extra" as the first argument.
        const std::string& refused = known ? arguments[1] : first;
        answer.exitCode = UsageError;
        answer.error =
            std::string(profile.ProgramName) + ": cannot take the argument " + refused + "\n" + Usage(profile);
    }
    return answer;
}
