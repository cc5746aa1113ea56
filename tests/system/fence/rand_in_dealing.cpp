// The game deals with its own generator; the C library's would make deals unrepeatable.
#include "game/dealing.hpp"

#include <cstdlib>

int probe() {
    return std::rand();
}
