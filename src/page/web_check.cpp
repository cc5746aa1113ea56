// The checker's call from the pages, in the studio's module: the deck studio's, and the game
// page's for the decks the player has (the Decks dialog) and adds (the bar names their findings).
// The page reads the answer before its next call.
#include <string>
#include <string_view>

#include "studio/deck_studio.hpp"

namespace {

std::string findings;

}  // namespace

extern "C" {

// The findings of the card data file `name` holding the deck, as JSON (deck_studio.hpp), told
// in `language` ("ja" or "en").
const char* nuerata_check_deck(const char* name, const char* bytes, int length,
                               const char* language) {
    const std::string_view deck(bytes, length > 0 ? static_cast<std::size_t>(length) : 0);
    findings = nuerata::findings_json(name, deck, nuerata::language_of(language));
    return findings.c_str();
}

}  // extern "C"
