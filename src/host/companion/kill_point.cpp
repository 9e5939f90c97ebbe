#include "host/companion/kill_point.h"

#include <signal.h>

#include <atomic>
#include <cstdlib>

namespace companionhost {

void KillPoint()
{
    // Read once: the hook is the environment's, for the whole run.
    static const long killAt = [] {
        const char* at = std::getenv("VARDO_KILL_AT");
        return at == nullptr ? 0L : std::strtol(at, nullptr, 10);
    }();
    static std::atomic<long> passed{0};
    if (killAt > 0 && ++passed == killAt) raise(SIGKILL);
}

}  // namespace companionhost
