/*
 * Answers the time questions from the C library's calendar clock and the C++ steady clock.
 */
#include "services/clock/system_clock.hpp"

#include <chrono>
#include <ctime>

namespace nuerata {

DateTime system_local_time() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

int64_t system_calendar_seconds() {
    return static_cast<int64_t>(std::time(nullptr));
}

// Counts from an unspecified start, so only differences between two calls mean anything.
double system_steady_ms() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::milli>(now).count();
}

}  // namespace nuerata
