// The deck studio's work for the web page, done by the game's own code: a deck's findings as the
// checker tells them, the deck made into the game's card data file as `nuerata import` makes it,
// and a deal of its cards as the game shows it.
//
// The page hands over the deck as its author typed it (UTF-8) and gets JSON or pixels back; each
// call works on a machine of its own and leaves the game tables as it found them empty.  The
// findings leave them as a waiting game holds them, too: the game page checks added decks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pc98/text_screen.hpp"
#include "words/catalogue.hpp"

namespace nuerata {

// The findings of the card data file `name` holding `deck`, as a JSON array of objects
// {"line", "column", "severity" ("error" or "warning"), "message"}, in the order of their lines;
// line and column are 0 where the finding is of the whole file or the whole line.
std::string findings_json(std::string_view name, std::string_view deck, Language language);

// `source` as the game's card data file, as `nuerata import` writes it (Shift-JIS, CR LF); or the
// errors that keep it from being one, as a JSON array as above.
struct StudioImport {
    std::string card_file;  // empty when there are errors
    std::string errors_json;
};
StudioImport import_json(std::string_view source, Language language);

// The game's first round with `deck` as its only card data file, dealt from `seed`: its screen,
// where the game chose the file, dealt and drew the boxes and the connector panel, and the
// number of rounds the deck gives in all (dealt cards never come back).  Nothing when the game
// deals no round: the file cannot be chosen, or holds too few cards.
struct StudioDeal {
    TextScreen screen;
    int rounds = 0;
};
std::optional<StudioDeal> first_deal(std::string_view deck, uint16_t seed);

}  // namespace nuerata
