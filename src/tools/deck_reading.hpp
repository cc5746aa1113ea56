// The deck checker's reading of a card data file: the game's own loader reads it on a machine
// of its own, and what the loader did with each line is kept beside the file's bytes for the
// checker's rules (tools/deck_rules.hpp) to look at.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "carddata/card_loader.hpp"
#include "pc98/files.hpp"
#include "pc98/text_file.hpp"
#include "text/utf8_to_sjis.hpp"

namespace nuerata {

// The lines of a text, numbered from 1.
class TextLines {
  public:
    explicit TextLines(std::string_view text);

    std::size_t line_of(std::size_t offset) const;
    // The line's bytes without its newline.
    std::string_view text(std::size_t line) const;
    std::size_t start(std::size_t line) const { return starts_[line - 1]; }

  private:
    std::string_view text_;
    std::vector<std::size_t> starts_;
};

// What the loader read as a line: a line, or up to 119 bytes of a longer one; and what it did
// with it.
struct ReadPiece {
    std::size_t line = 0;
    CardSection section = CardSection::none;
    PieceUse use = PieceUse::ignored;
    bool after_keyword = false;  // the content line right after a keyword line
};

// Why the game reads a file meant as UTF-8 as Shift-JIS, all its text garbled.
enum class Misreading {
    none,
    too_large,     // larger than the game reads as UTF-8
    invalid_byte,  // a byte that is not UTF-8, among more UTF-8 characters than such bytes
};

// Views into its own strings: made in place, never copied.
struct DeckReading {
    DeckReading() = default;
    DeckReading(const DeckReading&) = delete;
    DeckReading& operator=(const DeckReading&) = delete;

    std::string name;
    std::string raw;             // the file's bytes, as far as the check reads them
    bool raw_cut = false;        // the file goes on past `raw`, unread
    std::string_view read_part;  // of `raw`, before the end-of-file mark
    bool utf8 = false;           // the game reads the file as UTF-8, converted to Shift-JIS
    Misreading misreading = Misreading::none;
    std::size_t first_invalid_byte = 0;  // of `read_part`, for Misreading::invalid_byte
    // The text as the loader reads it (Shift-JIS, LF line ends), and its lines.
    std::string text;
    TextLines lines{""};
    std::vector<ReadPiece> pieces;
    // The UTF-8 characters that have no Shift-JIS code, shown as 〓.
    std::vector<UnmappedChar> unmapped;
    // The lines the game shows (of the genre, the connectors and the cards), each once.
    std::vector<std::size_t> shown_lines;
    // The card and connector lines the loader read as two pieces, so as two cards or connectors.
    std::vector<std::size_t> split_lines;
    // The lines of the cards and the connectors the tables kept, in their order there.
    std::vector<std::size_t> card_lines;
    std::vector<std::size_t> connector_lines;

    bool is_split(std::size_t line) const;
};

// Reads the card data file `name` of `directory`, whose first bytes are `raw`, as the game
// reads it, and calls `look` while the game's tables hold what the loader put in them.  The
// tables are left empty.
void read_deck(Directory& directory, const std::string& name, FilePrefix raw,
               const std::function<void(const DeckReading&)>& look);

}  // namespace nuerata
