// Lines of a card data file, as every reader of card data takes them.
//
// A data file is read in text mode in pieces of at most `size` - 1 bytes; a longer line arrives
// as several pieces, each handled as a line of its own.  Whatever a file holds, every piece is
// text the game can show and save:
//  - a control byte (below 0x20, and 0x7F) other than the newline that ends the line becomes a
//    blank, so that nothing in a deck can move the cursor, clear the screen or reach rata.txt
//    as a control;
//  - a lead byte with no second byte after it (at the end of a line or of the file, or before a
//    byte that cannot end a character) is dropped, as the screen drops it, so that no text holds
//    half a character and no lead byte pairs with the newline after it;
//  - a long line is cut between two characters, never inside one;
//  - only the first DATA_READ_LIMIT bytes of text are read, and the file ends there.
// Decks written as the format asks (Shift-JIS text, no control bytes, lines that fit) read
// exactly as they are.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "carddata/data_file.hpp"
#include "pc98/text_file.hpp"

namespace nuerata {

class DataLineReader {
  public:
    explicit DataLineReader(TextFile& file) : read_char_([&file] { return file.read_char(); }) {}
    // Reads `text` as the bytes text mode gave: for a tool that follows the loader through the
    // text of a file, piece by piece.  `text` must outlive the reader.
    explicit DataLineReader(std::string_view text);

    // Reads the next piece of at most `size` - 1 bytes (`size` at least 3), newline included,
    // and terminates it.  False when the file had ended before the piece began.
    bool read_line(char* buffer, int size);

    // Bytes of the text the pieces read so far took up, the bytes left out included.
    std::size_t bytes_taken() const { return bytes_read_ - (ahead_ != TEXT_EOF ? 1 : 0); }

  private:
    int next_byte();

    std::function<int()> read_char_;
    std::size_t bytes_read_ = 0;
    int ahead_ = TEXT_EOF;  // a byte read but not yet placed, or TEXT_EOF
};

}  // namespace nuerata
