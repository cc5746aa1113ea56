/*
 * Turns UTF-8 source text into the bytes of a card data file, or into errors that say where it
 * cannot. Bytes are checked first, and only valid UTF-8 goes on to have its line ends evened out
 * and be converted. CR LF ends are put in last, so the result stays empty whenever an error is
 * reported.
 */
#include "tools/deck_import.hpp"

#include <cstdio>

#include "text/utf8.hpp"
#include "text/utf8_to_sjis.hpp"
#include "tools/terminal_text.hpp"
#include "words/catalogue.hpp"

namespace nuerata {

namespace {

// The line and column (in characters) of byte `offset` of a UTF-8 text.
Finding position_of(std::string_view text, std::size_t offset) {
    Finding finding;
    finding.line = 1;
    finding.column = 1;
    std::size_t at = text.starts_with(UTF8_BOM) ? UTF8_BOM.size() : 0;
    while (at < offset) {
        const Utf8Char c = decode_utf8(text.substr(at));
        if (c.length > 0 && c.code_point == U'\n') {
            ++finding.line;
            finding.column = 1;
        } else {
            ++finding.column;
        }
        at += c.length > 0 ? c.length : 1;
    }
    return finding;
}

// The lines of `text` joined by LF, a CR before a line end left out.
std::string with_lf_line_ends(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A CR without LF after it is kept.
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

ImportedDeck import_deck(std::string_view source, Language language) {
    ImportedDeck deck;
    const Utf8Census census = utf8_census(source);
    if (census.invalid_bytes > 0) {
        Finding finding = position_of(source, census.first_invalid);
        char byte[8];
        std::snprintf(byte, sizeof byte, "0x%02X",
                      static_cast<unsigned char>(source[census.first_invalid]));
        finding.message = words(language, "import.not_utf8", byte);
        deck.errors.push_back(finding);
        return deck;
    }
    std::vector<UnmappedChar> unmapped;
    const std::string sjis = sjis_from_utf8(with_lf_line_ends(source), &unmapped);
    for (const UnmappedChar& c : unmapped) {
        deck.errors.push_back(
            {c.line, c.column, Severity::error,
             words(language, "import.no_shift_jis_code", code_point_label(c.code_point))});
    }
    if (!deck.errors.empty()) {
        return deck;
    }
    // Trail bytes of Shift-JIS start at 0x40, so a byte equal to LF is a real line end.
    for (const char c : sjis) {
        if (c == '\n') {
            deck.card_file += '\r';
        }
        deck.card_file += c;
    }
    if (!deck.card_file.empty() && deck.card_file.back() != '\n') {
        deck.card_file += "\r\n";
    }
    return deck;
}

}  // namespace nuerata
