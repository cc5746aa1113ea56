// The chooser lists files through the emulated machine's directory search only.
#include <dirent.h>

void probe() {
    closedir(opendir("."));
}
