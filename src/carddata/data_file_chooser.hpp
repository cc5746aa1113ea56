// The data file chooser: lists the card data files of the current directory with their
// genres and lets the player pick one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nuerata {

// The rows of the list.  Up to ten files, in the order of their names, stand on them as the
// original listed them; a longer list scrolls under them (the original's tables held ten), with
// a mark above or below the rows while more files lie there.
inline constexpr int CHOOSER_ROWS = 10;
// Columns the list shows of a file name; a longer one is cut between two characters.
inline constexpr int CHOOSER_NAME_COLUMNS = 18;

// A genre line as the chooser reads it, and the mixed start the second file's: at most 19 bytes,
// newline included, and the terminator.
inline constexpr int GENRE_LINE_SIZE = 20;
// Columns of a genre that come whole, with its newline, through that read.
inline constexpr int CHOOSER_GENRE_COLUMNS = GENRE_LINE_SIZE - 2;

// A file's name as the list shows it, in Shift-JIS as every text on the screen: a name in
// well-formed UTF-8, as today's file systems give names, converted as a UTF-8 deck is
// (text/utf8_to_sjis.hpp); any other name in Shift-JIS, as on the PC-98, as it is.  Nothing for a
// name that is neither, or that holds a control byte: it would show as characters it does not
// hold, or move the cursor.  Such a file is left out of the list.  A name that reads as both
// (most UTF-8 Japanese does) is taken as UTF-8, as a deck is.
std::optional<std::string> shown_file_name(std::string_view name);
// Whether shown_file_name gives the name something to show, without converting it.
bool can_show_file_name(std::string_view name);

// Shows the list, lets the player move the highlight with UP and DOWN and confirm with SPACE
// or RETURN.  Returns true with the chosen file's name (its bytes as the directory gave them,
// not as the list shows them), or false when ESC was pressed (the list is then left on screen).
// SHIFT held at the confirming key sets `mixed_mode` to 1.  A file without a genre line is
// listed but cannot be chosen; with no data file at all only ESC is accepted.  Files left out
// for their names are counted on a line below the rows.
bool choose_data_file(std::string& name);

}  // namespace nuerata
