// The chooser lists files through the platform's directory search only.
#include <dirent.h>

void probe() {
    closedir(opendir("."));
}
