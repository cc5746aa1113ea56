// Shift-JIS text helpers.
//
// Every text the game handles is Shift-JIS: one-byte characters mixed with two-byte characters.
// These operations treat a two-byte character as one character: a copy never splits one, a
// limit counts characters, a search never matches half of one and the tokenizer never cuts
// inside one.  Texts are NUL-terminated byte strings.  None of the operations checks the room of
// its destination; the callers size their buffers (see each operation).
#pragma once

#include <cstdint>

namespace nuerata {

// A byte that can open a two-byte character: 0x81-0x9F and 0xE0-0xFC.
constexpr bool is_lead_byte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// A byte that can close a two-byte character: 0x40-0x7E and 0x80-0xFC.
constexpr bool is_trail_byte(unsigned char byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// Role of the byte at `index`: 0 one-byte character, 1 lead byte, 2 second byte of a two-byte
// character, -1 none of these (a second byte that is no trail byte, the terminator or beyond it,
// a negative index).
int16_t char_type_at(const char* text, int16_t index);

// Copies at most `count` characters of `src` and fills the rest of the count with zero bytes.
// Writes at most 2 * count bytes; leaves `dest` unterminated when `src` has `count` or more
// characters.  A lead byte directly before the terminator is dropped.
char* copy_chars(char* dest, const char* src, uint16_t count);

// Appends at most `count` characters of `src` to the text in `dest` and terminates it; a lead
// byte left dangling at the end of `dest` is overwritten first.  Needs room for the old length
// + 2 * count + 1 bytes.
char* append_chars(char* dest, const char* src, uint16_t count);

// The first character of `text` whose code is `code` (one-byte: its value; two-byte: lead *
// 256 + second byte), or null.  A search for 0 gives null.
char* find_char(char* text, uint16_t code);
const char* find_char(const char* text, uint16_t code);

// -1, 0 or +1 by the character codes of the two texts; a dangling lead byte ends a text.
int16_t compare_text(const char* a, const char* b);

// Splits a text in place at the characters of `delimiters` (two-byte delimiters match only as
// whole characters).  A non-null `text` starts a new text; null continues the last one.
// Returns the next token, or null when there is none.
char* next_token(char* text, const char* delimiters);

// Forgets the text `next_token` is splitting, as at program start.
void reset_next_token();

}  // namespace nuerata
