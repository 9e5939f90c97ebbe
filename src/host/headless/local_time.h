// The host's local date and time in the machine's terms (both hosts use it
// when no fixed clock is asked for).
#pragma once

#include "platform/host.h"

namespace headless {

pc::DateTime LocalTime();

}  // namespace headless
