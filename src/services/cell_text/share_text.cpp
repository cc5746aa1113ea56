#include "services/cell_text/share_text.hpp"

#include "text/sjis_to_utf8.hpp"

namespace nuerata {

namespace {

// The text without the blanks at its end: the space a "？" brings into the work, say.
std::string without_trailing_blanks(std::string text) {
    for (;;) {
        if (text.ends_with(' ')) {
            text.pop_back();
        } else if (text.ends_with("　")) {
            text.resize(text.size() - std::string_view("　").size());
        } else {
            return text;
        }
    }
}

}  // namespace

std::string share_text(std::string_view work, std::string_view genre) {
    std::string text =
        "「" + without_trailing_blanks(utf8_from_sjis(work, AS_THE_SCREEN_SHOWS)) + "」";
    if (!genre.empty()) {
        text += "（" + utf8_from_sjis(genre, AS_THE_SCREEN_SHOWS) + "）";
    }
    return text;
}

}  // namespace nuerata
