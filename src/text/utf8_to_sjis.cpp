/*
 * Judges whether bytes are UTF-8 by counting well-formed and broken characters, and converts UTF-8
 * to Shift-JIS one code point at a time. The conversion looks each character up, box drawing by
 * offset and the rest in the CP932 table, and keeps line and column as it goes so that a character
 * without a code can be located.
 */
#include "text/utf8_to_sjis.hpp"

#include "text/cp932_table.hpp"
#include "text/utf8.hpp"

namespace nuerata {

namespace {

// The PC-98's box-drawing row: U+2500 + n is 0x86A2 + n.
constexpr char32_t FIRST_BOX_CHAR = 0x2500;
constexpr char32_t LAST_BOX_CHAR = 0x254B;
constexpr uint16_t FIRST_BOX_CODE = 0x86A2;
constexpr char32_t PRIVATE_USE_FIRST = 0xE000;
constexpr char32_t PRIVATE_USE_LAST = 0xF8FF;

void append_code(std::string& out, uint16_t code) {
    if (code > 0xFF) {
        out += static_cast<char>(code >> 8);
    }
    out += static_cast<char>(code & 0xFF);
}

}  // namespace

Utf8Census utf8_census(std::string_view bytes) {
    Utf8Census census;
    for (std::size_t at = 0; at < bytes.size();) {
        const Utf8Char c = decode_utf8(bytes.substr(at));
        if (c.length == 0) {
            // The first bad byte sets the offset and later ones only add to the count. Skipping
            // one byte at a time counts every stray byte: the Shift-JIS pair 0x82 0xA0 adds two.
            if (census.invalid_bytes++ == 0) {
                census.first_invalid = at;
            }
            ++at;
            continue;
        }
        if (c.length > 1) {
            ++census.multibyte_chars;
        }
        at += c.length;
    }
    return census;
}

bool is_utf8_text(std::string_view bytes) {
    const Utf8Census census = utf8_census(bytes);
    return census.invalid_bytes == 0 && (census.multibyte_chars > 0 || bytes.starts_with(UTF8_BOM));
}

std::optional<uint16_t> sjis_code_of(char32_t code_point) {
    if (code_point >= FIRST_BOX_CHAR && code_point <= LAST_BOX_CHAR) {
        // U+2501 is one past the start of the row, so it gives 0x86A3.
        return static_cast<uint16_t>(FIRST_BOX_CODE + (code_point - FIRST_BOX_CHAR));
    }
    // CP932 puts the private use area on its user-defined codes, which show no character on the
    // PC-98's screen or any other.
    if (code_point > 0xFFFF ||
        (code_point >= PRIVATE_USE_FIRST && code_point <= PRIVATE_USE_LAST)) {
        return std::nullopt;
    }
    return cp932_from_unicode(code_point);
}

std::string sjis_from_utf8(std::string_view utf8, std::vector<UnmappedChar>* unmapped) {
    std::string out;
    out.reserve(utf8.size());
    // The mark is skipped before counting starts, so the first visible character is at column 1.
    std::size_t at = utf8.starts_with(UTF8_BOM) ? UTF8_BOM.size() : 0;
    std::size_t line = 1;
    std::size_t column = 1;
    while (at < utf8.size()) {
        const Utf8Char c = decode_utf8(utf8.substr(at));
        if (c.length == 0) {
            // A broken byte takes a column but is not listed in `unmapped`, which holds decoded
            // characters.
            append_code(out, GETA_MARK);
            ++at;
            ++column;
            continue;
        }
        at += c.length;
        const std::optional<uint16_t> code = sjis_code_of(c.code_point);
        if (code) {
            append_code(out, *code);
        } else {
            append_code(out, GETA_MARK);
            if (unmapped != nullptr) {
                unmapped->push_back({line, column, c.code_point});
            }
        }
        if (c.code_point == U'\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return out;
}

}  // namespace nuerata
