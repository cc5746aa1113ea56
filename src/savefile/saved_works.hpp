// The saved-works file "rata.txt" in the current directory.
//
// Each game appends a header (an empty line, the date and time, the genre line), and each save
// appends the composed work as one line.  The file is Shift-JIS text in DOS text mode, so every
// newline lands as CR LF.  The game never reads it back, except for its last byte.
#pragma once

namespace nuerata {

// Appends the game's header.  When the header cannot be written whole, the file is left as it
// was, and the header is owed: it goes in with the first work that can be written.
void write_game_header();

// Appends WorkText as one line, after the game's header when that is still owed.  True when
// the line reached the file; false when the file could not be opened or the line could not be
// written (the file is then left as it was).
bool append_work();

// The works append_work has written since the tables were reset, at the start of the game.
int works_saved_this_game();

}  // namespace nuerata
