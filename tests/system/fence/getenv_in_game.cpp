// The game is told nothing but what the card data file says.
#include <cstdlib>

const char* probe() {
    return std::getenv("HOME");
}
