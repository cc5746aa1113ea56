// The game's Shift-JIS texts as Unicode, for the places where a host or a tool shows them.
//
// The conversion is CP932 (text/cp932_table.hpp), with the NEC box-drawing row 0x86A2-0x86ED,
// where the game's frames are, mapped to U+2500-U+254B.  A character converts to a code point
// only where that is a character to show: never to a control character, never to the private
// use area (CP932 puts its user-defined codes there, which show nothing useful anywhere).  What
// the other bytes become is the caller's choice, named once as a placeholder policy, so that all
// text of one kind reads alike.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nuerata {

inline constexpr char32_t GETA_CHAR = U'\u3013';  // 〓, the geta mark

// The code point of a two-byte character, or 0 when it has none to show.
char32_t sjis_pair_to_unicode(uint8_t lead, uint8_t trail);

// The code point of the character of `code` (SjisChar::code), or 0 when it has none to show: a
// control byte (below 0x20, and 0x7F), a byte that is no one-byte character (0x80, 0xA0,
// 0xFD-0xFF, a lead byte alone), a pair without a character.
char32_t sjis_code_to_unicode(uint16_t code);

// What a conversion writes for the characters that have no code point to show.
struct SjisPlaceholders {
    char32_t control;        // a control byte
    char32_t byte;           // a byte that is no one-byte character, a lone lead byte among them
    char32_t pair;           // a pair without a character
    bool keeps_line_breaks;  // LF and CR go through as themselves, not as control bytes
};

// As the screen shows each character: a control byte as a blank, "?" for a byte and 〓 for a
// pair without a character, the widths kept.
inline constexpr SjisPlaceholders AS_THE_SCREEN_SHOWS = {U' ', U'?', GETA_CHAR, false};
// The same for a file's text, its line breaks kept.
inline constexpr SjisPlaceholders AS_THE_SCREEN_SHOWS_BY_LINES = {U' ', U'?', GETA_CHAR, true};
// Every byte or pair that is no character as 〓: a file's text quoted in a message, where a
// blank would hide that something is there.  Nothing written can act on a terminal.
inline constexpr SjisPlaceholders EVERY_FAULT_AS_GETA = {GETA_CHAR, GETA_CHAR, GETA_CHAR, false};

// The code point shown for the character of `code`, placeholders included.
char32_t shown_code_point(uint16_t code, const SjisPlaceholders& placeholders);

// The UTF-8 of a Shift-JIS text, character by character.
std::string utf8_from_sjis(std::string_view sjis, const SjisPlaceholders& placeholders);

// Whether every character of `text` is one to show: no control byte, no byte or pair without a
// character, no lone lead byte.
bool is_shown_sjis(std::string_view text);

}  // namespace nuerata
