/*
 * Reads the system clock as local date fields or whole seconds.
 */
#include "services/posix/system_clock.hpp"

#include <ctime>

namespace nuerata {

DateTime system_local_time() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900, months from 0: 126 and 11 become 2026 and 12.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

int64_t system_calendar_seconds() {
    return static_cast<int64_t>(std::time(nullptr));
}

}  // namespace nuerata
