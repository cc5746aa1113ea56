// A deck source written in UTF-8 made into the card data file the game reads: Shift-JIS with
// CR LF line ends, converted as the game converts a UTF-8 file while loading it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/deck_check.hpp"

namespace nuerata {

struct ImportedDeck {
    std::string card_file;        // Shift-JIS, CR LF; empty when there are errors
    std::vector<Finding> errors;  // characters without a Shift-JIS code, bytes that are no UTF-8
};

// Converts `source`: a byte-order mark is dropped, LF and CR LF both end a line, and the last
// line gets its line end.  A source that is not UTF-8, or holds a character Shift-JIS does not
// have, gives errors naming the line and column, told in `language`, instead of a file.
ImportedDeck import_deck(std::string_view source, Language language);

}  // namespace nuerata
