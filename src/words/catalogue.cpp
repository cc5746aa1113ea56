/*
 * Fills the catalogue's texts at run time and picks the player's language from a locale name or
 * language tag. The index that catalogue_text takes was already found from the key at compile
 * time, so no key is searched for here. Both functions rely on `Language`, LANGUAGE_CODES and each
 * entry's texts sharing one order.
 */
#include "words/catalogue.hpp"

namespace nuerata {

// Copies the text piece by piece, putting the next value where each placeholder stands. With
// "extra operand {operand}" the brace opens at 14 and closes at 22, so the value follows the first
// 14 characters and the scan goes on at 23, the end. `index` is not checked against the table: it
// has to come from a CatalogueKey.
std::string catalogue_text(Language language, std::size_t index,
                           std::initializer_list<std::string_view> values) {
    const std::string_view text = CATALOGUE[index].texts[static_cast<std::size_t>(language)];
    std::string out;
    out.reserve(text.size());
    const std::string_view* value = values.begin();
    for (std::size_t at = 0; at < text.size();) {
        // When no brace is left, `open` is npos and the count `open - at` is larger than what
        // remains, which substr cuts to the end of the text. The append below therefore copies the
        // whole tail before the loop stops.
        const std::size_t open = text.find('{', at);
        out += text.substr(at, open - at);
        if (open == std::string_view::npos) {
            break;
        }
        const std::size_t close = text.find('}', open);
        if (close == std::string_view::npos) {
            // A brace that never closes is no placeholder: the rest goes out as written, brace
            // included, and takes no value.
            out += text.substr(open);
            break;
        }
        // A value goes in as it is: braces in it are no placeholders.
        if (value != values.end()) {
            // Values are matched by position alone; the name between the braces is not read.
            out += *value++;
        }
        // Reached with or without a value, so a placeholder beyond the last value vanishes from
        // the result instead of showing its name.
        at = close + 1;
    }
    return out;
}

Language language_of(std::string_view name) {
    // Without a separator find_first_of gives npos and the whole name is the code: "ja" stays
    // "ja", just as "ja_JP.UTF-8" and "ja-JP" are cut to it. The comparison below is exact, so
    // "JA" does not match.
    const std::string_view code = name.substr(0, name.find_first_of("_-.@"));
    for (std::size_t i = 0; i < LANGUAGE_COUNT; ++i) {
        if (LANGUAGE_CODES[i] == code) {
            return static_cast<Language>(i);
        }
    }
    // Names such as "C.UTF-8", whose code is "C", and an empty name end here.
    return Language::english;
}

}  // namespace nuerata
