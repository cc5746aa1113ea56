/* The peer the game's start is measured beside: a minimal ncurses program in C, as a player's
 * alternative would be built, that draws a full 80 x 25 screen, boxes, Japanese text and a
 * reverse-video line in white on black, as the game's first screen has, then waits for a key. */
#include <curses.h>
#include <locale.h>
#include <string.h>

/* `piece` `times` times over, after what `text` holds. */
static void append_repeated(char* text, const char* piece, int times) {
    for (int i = 0; i < times; ++i) {
        strcat(text, piece);
    }
}

int main(void) {
    setlocale(LC_ALL, "");
    initscr();
    raw();
    noecho();
    curs_set(0);
    start_color();
    init_pair(1, COLOR_WHITE, COLOR_BLACK);
    bkgdset(COLOR_PAIR(1));
    attrset(COLOR_PAIR(1));
    char line[512] = "";
    append_repeated(line, "─", 78);
    char top[600] = "┌";
    strcat(top, line);
    strcat(top, "┐");
    mvaddstr(0, 0, top);
    /* 39 two-column characters fill the 78 columns inside the frame. */
    char inside[600] = "│";
    append_repeated(inside, "ヌエラタ言葉", 6);
    strcat(inside, "カード│");
    for (int row = 1; row < 24; ++row) {
        if (row == 5) {
            attron(A_REVERSE);
        }
        mvaddstr(row, 0, inside);
        attroff(A_REVERSE);
    }
    char bottom[600] = "└";
    strcat(bottom, line);
    strcat(bottom, "┘");
    mvaddstr(24, 0, bottom);
    refresh();
    getch();
    endwin();
    return 0;
}
