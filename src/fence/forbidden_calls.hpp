// Force-included into every library of the game core: the core reaches the console, the keyboard,
// the clock, the files and the sound only through the emulated PC-98 (the pc98 library), so every
// other way to them is a compile error ("attempt to use poisoned ...") inside the core.
//
// The standard headers the core uses are read first, so that the library's own declarations
// (<memory> declares sleep through <unistd.h>, <algorithm> uses rand) still compile; any use of
// a poisoned name after this point fails.  Headers that exist only to reach the system
// (<dirent.h>, <iostream>, <fstream>, <filesystem>, <thread>, <random>, <chrono>) fail as soon as
// they are included.  A core file that needs another standard header adds it to this list.
#pragma once

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <deque>
#include <iosfwd>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// MinGW's <stdio.h> makes popen a macro of _popen; the name is poisoned as it is written.
#ifdef popen
#undef popen
#endif

// Console and files of the C library.
#pragma GCC poison fopen freopen fclose fflush fread fwrite fgets fputs fgetc fputc getc putc
#pragma GCC poison getchar putchar gets puts printf fprintf vprintf vfprintf scanf fscanf
#pragma GCC poison remove rename tmpfile tmpnam perror
// Streams and files of the C++ library.
#pragma GCC poison cin cout cerr clog wcin wcout wcerr wclog ifstream ofstream fstream
#pragma GCC poison filesystem
// The clock, sleeping and threads.
#pragma GCC poison time clock difftime mktime localtime gmtime strftime ctime asctime
#pragma GCC poison timespec_get sleep usleep nanosleep this_thread steady_clock system_clock
// Random numbers outside the game's own generator, the environment and other programs.
#pragma GCC poison rand srand random_device getenv secure_getenv setenv putenv system popen
// Folders and the operating system's files.
#pragma GCC poison opendir readdir closedir getcwd chdir
