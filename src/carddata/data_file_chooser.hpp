// The data file chooser: lists the card data files of the current directory with their
// genres and lets the player pick one.
#pragma once

#include <string>

namespace nuerata {

// The rows of the list.  Up to ten files, in the order of their names, stand on them as the
// original listed them; a longer list scrolls under them (the original's tables held ten), with
// a mark above or below the rows while more files lie there.
inline constexpr int CHOOSER_ROWS = 10;
// Columns the list shows of a file name; a longer one is cut.
inline constexpr int CHOOSER_NAME_COLUMNS = 18;

// A genre line as the chooser reads it, and the mixed start the second file's: at most 19 bytes,
// newline included, and the terminator.
inline constexpr int GENRE_LINE_SIZE = 20;
// Columns of a genre that come whole, with its newline, through that read.
inline constexpr int CHOOSER_GENRE_COLUMNS = GENRE_LINE_SIZE - 2;

// Whether the list shows a file of this name.  Names are shown as they are, so only printable
// ASCII names are listed: any other byte would show as a different character on a Shift-JIS
// screen.
bool is_listable_name(const std::string& name);

// Shows the list, lets the player move the highlight with UP and DOWN and confirm with SPACE
// or RETURN.  Returns true with the chosen file's name, or false when ESC was pressed (the list
// is then left on screen).  SHIFT held at the confirming key sets `mixed_mode` to 1.  A file
// without a genre line is listed but cannot be chosen; with no data file at all only ESC is
// accepted.
bool choose_data_file(std::string& name);

}  // namespace nuerata
