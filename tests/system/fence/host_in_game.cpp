// The game cannot see a host: it runs on whichever host presents the machine.
#include "hosts/terminal/terminal_host.hpp"
