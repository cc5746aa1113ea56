// ncurses drawing into a file as it would to an xterm of 80 x 25: the peer the renderer's bytes
// are measured beside.  A file of its own, because curses.h defines macros (KEY_UP and the
// like) that clash with the game's names.
#pragma once

#include <cstdio>

struct screen;  // ncurses' SCREEN

namespace nuerata {

class NcursesScreen {
  public:
    NcursesScreen();
    ~NcursesScreen();
    NcursesScreen(const NcursesScreen&) = delete;
    NcursesScreen& operator=(const NcursesScreen&) = delete;

    // Puts a character's UTF-8 text at (column, row), 1-based, in white or blue on black.
    void put(int column, int row, const char* text, int length, bool blue, bool reverse);
    // Sends what changed since the last refresh; the bytes that took.
    long refresh();

  private:
    long bytes_since_last();

    std::FILE* out_;
    std::FILE* in_;
    ::screen* screen_;
    long written_ = 0;
};

}  // namespace nuerata
