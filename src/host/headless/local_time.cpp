/*
 * Splits the system clock's present time into local calendar fields and hundredths of a second.
 */
#include "host/headless/local_time.h"

#include <chrono>
#include <ctime>

namespace headless {

pc::DateTime LocalTime() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Taken from the same now as the fields, so both describe one moment.
    const auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
    pc::DateTime t;
    // std::tm counts years from 1900 and months from 0.
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec;
    // Cut, not rounded: 987 ms gives 98.
    t.hundredths = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count() / 10);
    return t;
}

}  // namespace headless
