// The card data loader: reads a card data file into the game tables.
//
// A card data file is Shift-JIS text in sections opened by keyword lines: "genr" (the genre),
// "draw" (cards dealt per round), "code" (whether symbols may be added), "conj" (connectors,
// one a line) and "card" (cards, one a line).  The line right after a keyword line is always
// that section's first content line.
#pragma once

#include <cstdint>

#include "pc98/text_file.hpp"

namespace nuerata {

enum class LoadMode : int16_t {
    full = 0,        // every section
    cards_only = 1,  // only card sections; the rest is skipped
};

// Bytes of a line read from a data file: at most 119 and the terminator, the original's line
// buffer.  A longer physical line arrives as several pieces, each handled as a line of its own,
// as it did there.  Lines are read as data_lines.hpp tells: control bytes come as blanks, no
// half character comes at all, and a file is read no further than its first mebibyte.
inline constexpr int DATA_LINE_SIZE = 120;

enum class CardSection : int16_t { none, genr, draw, code, conj, card };

// What became of a piece of a line.
enum class PieceUse : int16_t {
    keyword,     // a keyword line: it opened its section, or a cards-only load skips that section
    kept,        // content the tables took: the genre, the deal size, the symbols switch, a
                 // connector, a card
    ignored,     // outside any section
    no_card,     // a card line without a phrase on it
    table_full,  // a card or connector the deck (2,000) or the connector list (60) has no room for
    pool_full,   // a card or connector the text pool has no room for
};

// Told what the loader does with each piece it reads, in order: the deck checker explains a file
// to its author with it.  The game loads without one.
class LoadListener {
  public:
    virtual ~LoadListener() = default;
    // A piece as it was read, before the loader looks at it.
    virtual void piece_read(const char* piece) = 0;
    // What became of the piece read last; `section` is the one it belongs to, or opens.
    virtual void piece_used(CardSection section, PieceUse use) = 0;
};

// Loads `stream` into the tables, storing texts in the text pool from `cursor` on, and returns
// the cursor after the last stored text.  The running card count shows at (60, 2).
//
// Nothing is ever written past a table: cards beyond the deck's 2,000, connectors beyond 60 and
// lines that no longer fit the pool are left out, and a genre longer than its field is cut at a
// character boundary, keeping its newline.  A card line with no phrase on it (empty, or only
// commas) is no card.  `listener`, when given, hears of every piece.
//
// Every load leaves a deal size the screen lays out, MIN_DEAL_SIZE to MAX_DEAL_SIZE: a full load
// keeps the file's within them, and a cards-only load with no full load before it (the first
// file of a mixed game could not be read) gives the smallest.
char* load_card_data(char* cursor, TextFile& stream, LoadMode mode,
                     LoadListener* listener = nullptr);

// The section a keyword line opens: its first four bytes are "genr", "draw", "code", "conj" or
// "card".  None for any other line.
CardSection keyword_section(const char* line);

// The value of a "draw" line: blanks skipped, an optional sign, then decimal digits; 0 when
// there are none.  Values beyond 16 bits saturate.
int16_t decimal_value(const char* line);

}  // namespace nuerata
