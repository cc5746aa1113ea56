// The deck checker: all that the game would do with a card data file without a word — text it
// cuts or drops, lines it reads otherwise than written, things it shows garbled or not whole —
// told to the file's author in the manner of a compiler.
//
// The file is read by the game's own loader on a machine of its own (tools/deck_reading.hpp); the
// findings come from the rules (tools/deck_rules.hpp), which look at what the loader did with each
// line, at the tables it filled and at the game's own limits.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "carddata/data_file.hpp"
#include "pc98/files.hpp"
#include "words/catalogue.hpp"

namespace nuerata {

// Bytes of a file the checker reads at most, and `import` of a deck source: room for all the text
// the game reads of a card data file (DATA_READ_LIMIT) to come from CR LF pairs, or from UTF-8
// characters of three bytes each.  A larger file is read no further.
inline constexpr std::size_t CHECK_READ_LIMIT = 4 * DATA_READ_LIMIT;

enum class Severity { error, warning };

struct Finding {
    std::size_t line = 0;    // from 1; 0 for the file as a whole
    std::size_t column = 0;  // in characters from 1; 0 for the whole line
    Severity severity = Severity::error;
    // UTF-8, with nothing in it that acts on a terminal, in the language the check was asked in.
    std::string message;

    bool operator==(const Finding&) const = default;
};

// The findings for the card data file `name` of `directory`, told in `language`, in the order of
// their lines, the file's own first; none for a clean file.  Nothing when the file cannot be read.
std::optional<std::vector<Finding>> check_card_file(Directory& directory, const std::string& name,
                                                    Language language);

// A finding as a compiler writes it: "FILE:LINE:COLUMN: error: MESSAGE", the line and column
// left out when they are 0, the severity in `language`.
std::string format_finding(std::string_view file, const Finding& finding, Language language);

}  // namespace nuerata
