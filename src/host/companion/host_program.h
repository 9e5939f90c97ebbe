// Another program of the host run by the companion and waited for (the
// browser that prints a report to PDF).
#pragma once

#include <string>
#include <vector>

namespace companionhost {

// Runs command (its program looked for on the PATH, the arguments passed as
// they are, no shell) with its input, output and errors on /dev/null, and
// waits for it: its exit status, or -1 when it cannot be started or did not
// exit.
int RunHostProgram(const std::vector<std::string>& command);

// Whether this process runs as the administrator (root).
bool RunningAsAdministrator();

}  // namespace companionhost
