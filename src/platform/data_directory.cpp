/*
 * Resolves the running program's real path to look for the installed folder, and falls back to the
 * compiled-in folder on any error.
 */
#include "platform/data_directory.h"

#include <filesystem>

namespace pc {

std::string DefaultDataDirectory()
{
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path installed = program.parent_path() / VARDO_INSTALLED_DATA_DIR;
        if (std::filesystem::is_directory(installed, ec))
            return installed.lexically_normal().string();
    }
    return VARDO_DATA_DIR;
}

}  // namespace pc
