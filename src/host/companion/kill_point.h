// Test hook: a run killed at a chosen instant, so that the tests can kill
// a command at every step where a kill could fall and see what it leaves.
#pragma once

namespace companionhost {

// With VARDO_KILL_AT=N in the environment, the Nth call in this run ends
// the run at once with SIGKILL, as a user's kill would; otherwise nothing.
void KillPoint();

}  // namespace companionhost
