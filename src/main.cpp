// nuerata: the game binary.  The game driver and the terminal host are not in place yet, so
// for now this only says so.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::puts("nuerata ver 1.00");
        return 0;
    }
    std::fputs("nuerata: the game cannot be played yet; only the tests run.\n", stderr);
    return 1;
}
