// The deck studio's calls from the page (web/src/studio.js): the converter and a deal, each on
// the bytes of a deck the page passes in (the checker is web_check.cpp's).  The page reads each
// answer before its next call, so each lives in a buffer of its own until then.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "services/pixels/pixel_display.hpp"
#include "studio/deck_studio.hpp"

namespace {

std::string_view bytes_of(const char* bytes, int length) {
    return {bytes, length > 0 ? static_cast<std::size_t>(length) : 0};
}

nuerata::StudioImport imported;
nuerata::PixelDisplay deal_frame(nuerata::PixelFormat::rgba);
int deal_rounds = 0;

}  // namespace

extern "C" {

// Converts the deck as `nuerata import` does; gives the errors as JSON, "[]" when there are
// none and nuerata_imported_file() holds the card data file.
const char* nuerata_import_deck(const char* bytes, int length, const char* language) {
    imported = nuerata::import_json(bytes_of(bytes, length), nuerata::language_of(language));
    return imported.errors_json.c_str();
}
const char* nuerata_imported_file() {
    return imported.card_file.data();
}
int nuerata_imported_size() {
    return static_cast<int>(imported.card_file.size());
}

// The first round of a game with the deck, dealt from `seed`, as the page shows the screen:
// FRAME_WIDTH x FRAME_HEIGHT pixels of RGBA.  Null when the game deals no round.
const uint8_t* nuerata_deal_preview(const char* bytes, int length, int seed) {
    const std::optional<nuerata::StudioDeal> deal =
        nuerata::first_deal(bytes_of(bytes, length), static_cast<uint16_t>(seed));
    deal_rounds = deal ? deal->rounds : 0;
    if (!deal) {
        return nullptr;
    }
    deal_frame.update(deal->screen);
    return reinterpret_cast<const uint8_t*>(deal_frame.pixels());
}
// The rounds the deck of the last preview gives in all; 0 when it deals none.
int nuerata_deal_rounds() {
    return deal_rounds;
}

}  // extern "C"
