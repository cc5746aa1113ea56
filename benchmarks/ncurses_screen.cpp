/*
 * Measures what a screen change costs in ncurses: put() alters only ncurses' picture in memory,
 * refresh() writes the difference to a temporary file, and the file's growth is the count.
 */
#include "ncurses_screen.hpp"

#include <curses.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>

namespace nuerata {

NcursesScreen::NcursesScreen() {
    std::setlocale(LC_ALL, "C.UTF-8");
    ::setenv("LINES", "25", 1);
    ::setenv("COLUMNS", "80", 1);
    out_ = std::tmpfile();
    in_ = std::fopen("/dev/null", "r");
    screen_ = newterm("xterm-256color", out_, in_);
    start_color();
    init_pair(1, 15, COLOR_BLACK);  // bright white
    init_pair(2, COLOR_BLUE, COLOR_BLACK);
    // Keeps any start-up output out of the first refresh's count.
    bytes_since_last();
}

NcursesScreen::~NcursesScreen() {
    // ncurses still writes to its stream here, so the files close last.
    endwin();
    delscreen(screen_);
    std::fclose(out_);
    std::fclose(in_);
}

void NcursesScreen::put(int column, int row, const char* text, int length, bool blue,
                        bool reverse) {
    attrset(COLOR_PAIR(blue ? 2 : 1) | (reverse ? A_REVERSE : A_NORMAL));
    // curses takes the row first and counts from 0: (80, 25) becomes 24, 79.
    mvaddnstr(row - 1, column - 1, text, length);
}

long NcursesScreen::refresh() {
    ::refresh();
    return bytes_since_last();
}

long NcursesScreen::bytes_since_last() {
    // lseek misses bytes still in stdio's buffer.
    std::fflush(out_);
    const long now = ::lseek(::fileno(out_), 0, SEEK_END);
    const long written = now - written_;
    written_ = now;
    return written;
}

}  // namespace nuerata
