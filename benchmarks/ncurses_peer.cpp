// The peer the game's start is measured beside: a minimal ncurses program that draws a full
// 80 x 25 screen, boxes, Japanese text and a reverse-video line in white on black, as the game's
// first screen has, then waits for a key.
#include <curses.h>

#include <clocale>
#include <string>

namespace {

std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

}  // namespace

int main() {
    std::setlocale(LC_ALL, "");
    initscr();
    raw();
    noecho();
    curs_set(0);
    start_color();
    init_pair(1, COLOR_WHITE, COLOR_BLACK);
    bkgdset(COLOR_PAIR(1));
    attrset(COLOR_PAIR(1));
    const std::string line = repeated("─", 78);
    mvaddstr(0, 0, ("┌" + line + "┐").c_str());
    for (int row = 1; row < 24; ++row) {
        if (row == 5) {
            attron(A_REVERSE);
        }
        // 39 two-column characters fill the 78 columns inside the frame.
        mvaddstr(row, 0, ("│" + repeated("ヌエラタ言葉", 6) + "カード│").c_str());
        attroff(A_REVERSE);
    }
    mvaddstr(24, 0, ("└" + line + "┘").c_str());
    refresh();
    getch();
    endwin();
    return 0;
}
