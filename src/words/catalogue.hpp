// The catalogue of the program's words: every text the program, the deck checker and the
// subcommands tell the player, looked up by its key in the player's language.
//
//     words(language, "usage.extra_operand", argument)
//
// The texts themselves, in every language, are in words/catalogue_texts.hpp.  A key names its
// entry at compile time: a key that is not there, or a count of values other than the entry's
// placeholders, stops the build.  The values fill the placeholders in their order, which is the
// same in every language.
#pragma once

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "words/catalogue_texts.hpp"

namespace nuerata {

namespace catalogue_lookup {

consteval std::size_t entry_index(std::string_view key) {
    for (std::size_t i = 0; i < std::size(CATALOGUE); ++i) {
        if (CATALOGUE[i].key == key) {
            return i;
        }
    }
    throw "the catalogue has no entry of this key";
}

consteval std::size_t placeholder_count(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        count += c == '{' ? 1 : 0;
    }
    return count;
}

}  // namespace catalogue_lookup

// A key of the catalogue, for an entry with `Values` placeholders.
template <std::size_t Values>
class CatalogueKey {
  public:
    // Not explicit: a key is written as its name.
    consteval CatalogueKey(const char* name) : index_(catalogue_lookup::entry_index(name)) {
        if (catalogue_lookup::placeholder_count(CATALOGUE[index_].texts[0]) != Values) {
            throw "the values given are not as many as the entry's placeholders";
        }
    }
    std::size_t index() const { return index_; }

  private:
    std::size_t index_;
};

// The entry at `index` in `language`, its placeholders filled with `values` in their order.
std::string catalogue_text(Language language, std::size_t index,
                           std::initializer_list<std::string_view> values);

// The text of `key` in `language`, its placeholders filled with `values`.
template <std::convertible_to<std::string_view>... Values>
std::string words(Language language, CatalogueKey<sizeof...(Values)> key, const Values&... values) {
    return catalogue_text(language, key.index(), {std::string_view(values)...});
}

// The language a locale's name ("ja_JP.UTF-8") or a language tag ("ja-JP") begins with, when
// the catalogue has it; English otherwise.
Language language_of(std::string_view name);

}  // namespace nuerata
