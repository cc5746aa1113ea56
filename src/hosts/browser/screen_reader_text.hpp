// What a screen reader is given of the game's screen on the page: the screen as text, row by
// row, and after each change a short line of what a sighted player reads from it (the
// highlighted file, card, phrase or connector, the work, the recording banner, the question).
//
// Everything is read from the cells: the highlighted texts are the cells in reverse video.  The
// frames' line characters say nothing to a listener and are left out.  Pure: no I/O.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "pc98/text_screen.hpp"

namespace nuerata {

// What a player reads from one screen, each as UTF-8 text, the frames' lines left out and a run
// of blanks made one space.
struct ScreenSights {
    std::string question;                  // the row asking yes or no; empty when none does
    std::string header;                    // the header's middle row: genre, round and cards
    std::vector<std::string> highlighted;  // the reverse-video texts, a row's in one, top down
    std::string work;                      // the work box: the work, or the recording banner
};
ScreenSights sights_of(const TextScreen& screen);

// What a change from `before` to `after` tells, a line each: the question, the header and the
// work box when they changed, and each highlighted text that is new.  Empty when none.
std::string news_between(const ScreenSights& before, const ScreenSights& after);

// The 25 rows as UTF-8 text, each ending in a line feed: the frames' lines as blanks, the
// blanks at a row's end left out.
std::string screen_rows(const TextScreen& screen);

// What one row gives the reader, each as UTF-8 text.
struct RowReading {
    std::string line;         // the row as screen_rows gives it, without its line feed
    std::string spoken;       // all its cells as a player reads them
    std::string highlighted;  // its reverse-video cells so, the others as gaps
};
using RowReadings = std::array<RowReading, SCREEN_ROWS>;
RowReading read_row(const TextScreen& screen, int row);
RowReadings read_rows(const TextScreen& screen);
// The same as the functions of the screen, from its rows read.
ScreenSights sights_of(const RowReadings& rows);
std::string screen_rows(const RowReadings& rows);

// Follows one screen as it changes.  Only the rows that changed are read again: reading the
// whole screen at every key cost the page more than drawing it.
class ScreenReader {
  public:
    // Reads `screen` when it changed since the last read (the first read always does): true
    // then, with rows() and news() of it.
    bool read(const TextScreen& screen);
    const std::string& rows() const { return rows_; }
    // Whether the last read changed rows(): a highlight that moved changes only its style.
    bool rows_changed() const { return rows_changed_; }
    const std::string& news() const { return news_; }

  private:
    ScreenChangeMark mark_;
    RowReadings rows_read_;  // each row as last read
    ScreenSights sights_;
    std::string rows_;
    bool rows_changed_ = false;
    std::string news_;
};

}  // namespace nuerata
