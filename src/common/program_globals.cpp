#include "common/program_globals.h"

#include <cstdlib>
#include <vector>

namespace {

struct Registered {
    const void* global;
    std::function<void()> reset;
};

// Filled while the programs' globals are constructed, before main; built on
// first use, since the order in which the sources' globals are constructed
// is not known.
std::vector<Registered>& Registry()
{
    static std::vector<Registered> registry;
    return registry;
}

}  // namespace

GlobalReset::GlobalReset(const void* global, std::function<void()> reset)
{
    Registry().push_back({global, std::move(reset)});
}

void ResetProgramGlobals()
{
    for (const Registered& r : Registry()) r.reset();
}

void ResetProgramGlobal(const void* global)
{
    for (const Registered& r : Registry())
        if (r.global == global) {
            r.reset();
            return;
        }
    // Only a test asks for one global, and one that declares no reset is a
    // fault of the sources that must not pass as a reset.
    std::abort();
}
