/*
 * Gives the page C strings whose storage is a static string inside each function, so a pointer
 * outlives its call and the page frees nothing.
 */
#include "hosts/browser/page_exports.hpp"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "hosts/browser/page_keys.hpp"
#include "text/sjis_to_utf8.hpp"

extern "C" {

const char* nuerata_game_key_codes() {
    static const std::string codes = nuerata::game_key_codes();
    return codes.c_str();
}

const char* nuerata_page_key_actions() {
    static const std::string names = nuerata::page_key_action_names();
    return names.c_str();
}

// Keeps the last text for the page to read.
const char* nuerata_sjis_to_utf8(const char* bytes, int length) {
    static std::string text;
    // A negative length counts as 0; cast directly, -1 would become a huge size.
    text = nuerata::utf8_from_sjis(
        std::string_view(bytes, static_cast<std::size_t>(std::max(length, 0))),
        nuerata::AS_THE_SCREEN_SHOWS_BY_LINES);
    return text.c_str();
}

}  // extern "C"
