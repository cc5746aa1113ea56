/* The least a program can do for a first screen: linked statically, so no loader's work, it
 * writes the bytes of the file it is given in one go, then waits for a key.  The harness gives
 * it the bytes the game sent for its own first screen. */
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv) {
    static char screen[65536];
    if (argc != 2) {
        return 2;
    }
    const int file = open(argv[1], O_RDONLY);
    if (file < 0) {
        return 1;
    }
    const ssize_t length = read(file, screen, sizeof screen);
    close(file);
    if (length <= 0 || write(STDOUT_FILENO, screen, (size_t)length) != length) {
        return 1;
    }
    char key;
    return read(STDIN_FILENO, &key, 1) == 1 ? 0 : 1;
}
