#include "job/job_names.h"

#include "platform/pc.h"

namespace {

// Where the last component of path begins.
size_t NameStart(const std::string& path) {
    size_t start = path.size();
    while (start > 0 && !pc::IsPathSeparator(path[start - 1])) --start;
    return start;
}

}  // namespace

bool HasWildcard(const std::string& name) {
    return name.find_first_of("*?", NameStart(name)) != std::string::npos;
}

bool NamesNoJob(const std::string& name) {
    const size_t start = NameStart(name);
    return start == name.size() || name[start] == '.';
}

std::string JobBaseName(const std::string& name) {
    const size_t dot = name.find('.', NameStart(name));
    return dot == std::string::npos ? name : name.substr(0, dot);
}
