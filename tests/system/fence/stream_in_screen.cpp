// The screen is drawn on the emulated text screen, never on the process's output.
#include <iostream>

void probe() {
    std::cout << "x";
}
