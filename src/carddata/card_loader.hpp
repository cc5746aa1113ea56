// The card data loader: reads a card data file into the game tables.
//
// A card data file is Shift-JIS text in sections opened by keyword lines: "genr" (the genre),
// "draw" (cards dealt per round), "code" (whether symbols may be added), "conj" (connectors,
// one a line) and "card" (cards, one a line).  The line right after a keyword line is always
// that section's first content line.
#pragma once

#include <cstdint>

#include "platform/text_file.hpp"

namespace nuerata {

inline constexpr int16_t LOAD_FULL = 0;        // every section
inline constexpr int16_t LOAD_CARDS_ONLY = 1;  // only card sections; the rest is skipped

// Bytes of a line read from a data file: at most 119 and the terminator.  A longer physical
// line arrives as several pieces, each handled as a line of its own.  Lines are read as
// data_lines.hpp tells: control bytes come as blanks, no half character comes at all, and a
// file is read no further than its first mebibyte.
inline constexpr int DATA_LINE_SIZE = 120;

// Loads `stream` into the tables, storing texts in the text pool from `cursor` on, and returns
// the cursor after the last stored text.  The running card count shows at (60, 2).
//
// Nothing is ever written past a table: cards beyond the deck's 2,000, connectors beyond 60 and
// lines that no longer fit the pool are left out, and a genre longer than its field is cut at a
// character boundary, keeping its newline.  A card line with no phrase on it (empty, or only
// commas) is no card.  A full load keeps the deal size within 4 to 8.
char* load_card_data(char* cursor, TextFile& stream, int16_t mode);

// The value of a "draw" line: blanks skipped, an optional sign, then decimal digits; 0 when
// there are none.  Values beyond 16 bits saturate.
int16_t decimal_value(const char* line);

}  // namespace nuerata
