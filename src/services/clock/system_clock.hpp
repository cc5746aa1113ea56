// The system's clock, as the hosts that run on a real system (POSIX or Windows) tell the time to
// the game.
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
