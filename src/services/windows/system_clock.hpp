// The system's clock on Windows, as the hosts that run there tell the time to the game: the
// functions of services/posix/system_clock.hpp.
#pragma once

#include <cstdint>

#include "pc98/host.hpp"

namespace nuerata {

// The local date and time now.
DateTime system_local_time();
// Seconds since 1970 now.
int64_t system_calendar_seconds();
// Milliseconds of the system's steady clock, for the hosts' delays (Host::clock_ms).
double system_steady_ms();

}  // namespace nuerata
