#include "hosts/browser/page_exports.hpp"

#include <string>

#include "services/display/glyphs.hpp"
#include "text/sjis.hpp"
#include "text/utf8.hpp"

namespace {

// A byte of a text that keeps its meaning in the page's text: the line breaks.
bool is_line_break(unsigned char byte) {
    return byte == '\r' || byte == '\n';
}

}  // namespace

extern "C" {

const char* nuerata_game_key_codes() {
    return "Escape Enter ArrowUp ArrowDown ArrowLeft ArrowRight Space";
}

// Keeps the last text for the page to read.
const char* nuerata_sjis_to_utf8(const char* bytes, int length) {
    static std::string text;
    text.clear();
    const auto* data = reinterpret_cast<const unsigned char*>(bytes);
    for (int i = 0; i < length; ++i) {
        const unsigned char byte = data[i];
        if (is_line_break(byte)) {
            text += static_cast<char>(byte);
        } else if (nuerata::is_lead_byte(byte) && i + 1 < length &&
                   nuerata::is_trail_byte(data[i + 1])) {
            text += nuerata::utf8(nuerata::double_byte_char(byte, data[i + 1]));
            ++i;
        } else {
            text += nuerata::utf8(nuerata::single_byte_char(byte));
        }
    }
    return text.c_str();
}

}  // extern "C"
