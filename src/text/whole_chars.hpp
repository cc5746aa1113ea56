// How much of a Shift-JIS text fits a number of bytes without splitting a character.
#pragma once

#include <cstddef>

namespace nuerata {

// Bytes of the longest run of whole characters at the start of `text` that fits in
// `max_bytes`.  It stops at the terminator and before a lead byte left dangling at the end; it
// reads no byte at or beyond `max_bytes`, so it also bounds a field that may lack a terminator.
std::size_t whole_chars_length(const char* text, std::size_t max_bytes);

// Bytes of the whole characters of `text`: its length without a dangling lead byte at the end,
// which would otherwise pair on screen with whatever is written next.
std::size_t whole_chars_length(const char* text);

}  // namespace nuerata
