// The deck and works library reads files only through the machine's seams: the page and the
// studio run it where there is no file system to open.
#include <cstdio>

std::FILE* probe() {
    return std::fopen("deck.dat", "rb");
}
