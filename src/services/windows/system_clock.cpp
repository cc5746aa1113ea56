/*
 * Reads three separate clocks: the local wall clock, the calendar time and a steady count for
 * measuring spans.
 */
#include "services/windows/system_clock.hpp"

#include <windows.h>

#include <chrono>
#include <ctime>

namespace nuerata {

DateTime system_local_time() {
    SYSTEMTIME local{};
    ::GetLocalTime(&local);
    return {local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond};
}

int64_t system_calendar_seconds() {
    return static_cast<int64_t>(std::time(nullptr));
}

double system_steady_ms() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The fraction is kept: 1,500 microseconds give 1.5.
    return std::chrono::duration<double, std::milli>(now).count();
}

}  // namespace nuerata
