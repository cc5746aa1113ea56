// What the fuzz targets share: failing loudly, splitting an input into its parts, and the checks
// that every text the game shows or saves must pass.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nuerata::fuzzing {

// Reports a broken invariant and aborts, which libFuzzer records as a crash with its input.
[[noreturn]] void fail(const char* what, std::string_view detail = {});

inline void require(bool holds, const char* what, std::string_view detail = {}) {
    if (!holds) {
        fail(what, detail);
    }
}

// The parts of an input, split at every "\n@@\n" (a line holding only "@@").  Seeds stay
// readable: a deck, then the keys, then more.
std::vector<std::string_view> split_parts(const uint8_t* data, std::size_t size);

// Whether `text` is whole Shift-JIS characters: every lead byte followed by a trail byte.
bool is_whole_text(std::string_view text);
// Whether `text` holds a control byte (below 0x20, or 0x7F).
bool has_control(std::string_view text);
// Whether `text` is whole characters, with no control byte, CR LF line ends aside.
bool is_clean_text_with_crlf(std::string_view text);

// The text of a NUL-terminated field of `size` bytes; fails when it has no terminator.
std::string_view field_text(const char* field, std::size_t size, const char* what);

// Bytes for readable messages: printable ASCII as it is, the rest as \xNN.
std::string printable(std::string_view bytes);

}  // namespace nuerata::fuzzing
