// The deck checker's rules: each looks at the reading of a card data file (tools/deck_reading.hpp)
// and at the tables the game's loader filled, and tells what it finds in the words of the
// catalogue.  They come in four tables, by what they look at: the file as a whole
// (deck_file_rules.cpp), its lines as the loader read them (deck_line_rules.cpp), the settings a
// game needs (deck_setting_rules.cpp), and the connectors and cards as the screen shows them
// (deck_card_rules.cpp).  A new finding is an entry in one of them, and its words in the
// catalogue.
#pragma once

#include <concepts>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/deck_check.hpp"
#include "tools/deck_reading.hpp"
#include "words/catalogue.hpp"

namespace nuerata {

// The findings of the rules, worded in one language.
class Findings {
  public:
    explicit Findings(Language language) : language_(language) {}

    template <std::convertible_to<std::string_view>... Values>
    void add(std::size_t line, std::size_t column, Severity severity,
             CatalogueKey<sizeof...(Values)> key, const Values&... values) {
        list_.push_back({line, column, severity, nuerata::words(language_, key, values...)});
    }
    // A finding worded of parts the rule put together.
    void add_message(std::size_t line, std::size_t column, Severity severity, std::string message) {
        list_.push_back({line, column, severity, std::move(message)});
    }
    // A part of a finding, in the same language.
    template <std::convertible_to<std::string_view>... Values>
    std::string words(CatalogueKey<sizeof...(Values)> key, const Values&... values) const {
        return nuerata::words(language_, key, values...);
    }

    std::vector<Finding>& list() { return list_; }

  private:
    Language language_;
    std::vector<Finding> list_;
};

struct DeckRule {
    void (*check)(const DeckReading& deck, Findings& findings);
    // Whether the rule has something to tell of a file whose text the game reads garbled.
    bool for_misread_file = false;
};

// The tables, each in the order its findings are told when they fall on the same line and
// column; the file's first, then the lines', the settings' and the cards'.
std::span<const DeckRule> deck_file_rules();
std::span<const DeckRule> deck_line_rules();
std::span<const DeckRule> deck_setting_rules();
std::span<const DeckRule> deck_card_rules();

// What the rules share.
// "0x1B".
std::string hex_byte(unsigned char byte);
// Shift-JIS text as UTF-8 in 「」.
std::string quoted_sjis(std::string_view sjis);
// The column (in characters, from 1) of byte `offset` of a line in UTF-8 or Shift-JIS.
std::size_t column_of(std::string_view line, std::size_t offset, bool utf8);

}  // namespace nuerata
