// Shift-JIS text a whole character at a time, over std::string_view.
//
// A lead byte and a trail byte after it are one two-byte character; every other byte is a
// character of its own, a lead byte that pairs with nothing included.  A character's bytes are
// also its columns on the screen.  Every walk over Shift-JIS text outside this layer goes
// through these, so that all of them agree on where a character ends:
//
//     for (const SjisChar c : SjisChars(text)) { ... c.bytes ... c.offset ... }
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

#include "text/sjis.hpp"

namespace nuerata {

// Whether `lead` and `trail`, in this order, make one two-byte character.
constexpr bool is_sjis_pair(unsigned char lead, unsigned char trail) {
    return is_lead_byte(lead) && is_trail_byte(trail);
}

// The code of a character: a one-byte character's value, or lead * 256 + trail; a two-byte
// code is never below 0x100.
constexpr bool is_two_byte_code(uint16_t code) {
    return code > 0xFF;
}

// One character of a text.
struct SjisChar {
    std::string_view bytes;  // one byte, or a lead and a trail byte
    std::size_t offset;      // where it begins in the text walked

    constexpr bool is_pair() const { return bytes.size() == 2; }
    constexpr unsigned char first() const { return static_cast<unsigned char>(bytes[0]); }
    // A pair's trail byte.
    constexpr unsigned char second() const { return static_cast<unsigned char>(bytes[1]); }
    // A lead byte without a trail byte: at the end, or before a byte that cannot follow it.
    constexpr bool is_lone_lead() const { return !is_pair() && is_lead_byte(first()); }
    constexpr uint16_t code() const {
        return is_pair()
                   ? static_cast<uint16_t>(first() << 8 | static_cast<unsigned char>(bytes[1]))
                   : first();
    }
};

// The bytes of the character at the start of `text`: 2 for a pair, 1 for any other byte, 0 for
// an empty text.
constexpr std::size_t sjis_char_length(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    return text.size() >= 2 && is_sjis_pair(static_cast<unsigned char>(text[0]),
                                            static_cast<unsigned char>(text[1]))
               ? 2
               : 1;
}

// The characters of a text, in order.  It refers to the text, which must outlive it.
class SjisChars {
  public:
    class iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = SjisChar;
        using difference_type = std::ptrdiff_t;
        using reference = SjisChar;
        using pointer = void;

        constexpr iterator() = default;
        constexpr iterator(std::string_view text, std::size_t at) : text_(text), at_(at) {}

        constexpr SjisChar operator*() const {
            return {text_.substr(at_, sjis_char_length(text_.substr(at_))), at_};
        }
        constexpr iterator& operator++() {
            at_ += sjis_char_length(text_.substr(at_));
            return *this;
        }
        constexpr iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }
        constexpr bool operator==(const iterator& other) const { return at_ == other.at_; }

      private:
        std::string_view text_;
        std::size_t at_ = 0;
    };

    constexpr SjisChars() = default;
    constexpr explicit SjisChars(std::string_view text) : text_(text) {}

    constexpr iterator begin() const { return {text_, 0}; }
    constexpr iterator end() const { return {text_, text_.size()}; }

  private:
    std::string_view text_;
};

// The characters of `text`.
std::size_t sjis_char_count(std::string_view text);

// The longest start of `text` that holds at most `max_bytes` bytes (and so columns) without
// cutting a character.
std::string_view whole_chars_prefix(std::string_view text, std::size_t max_bytes);

// The start of `text` holding its first `count` characters, all of it when it has fewer.
std::string_view first_chars(std::string_view text, std::size_t count);

// Joins bytes that arrive one at a time into characters, as the screen takes what is written to
// it and the card file reader what it reads: a lead byte waits for the next byte; when that can
// follow it the two are one character, and when not the lead byte is dropped and the next byte
// goes on as if it came alone.  A lead byte left waiting when the bytes end is dropped too.
class SjisByteJoiner {
  public:
    // The code of the character `byte` completes, or nothing while a lead byte waits.
    constexpr std::optional<uint16_t> take(unsigned char byte) {
        if (waiting_ >= 0) {
            const auto lead = static_cast<unsigned char>(waiting_);
            waiting_ = -1;
            if (is_trail_byte(byte)) {
                return static_cast<uint16_t>(lead << 8 | byte);
            }
        }
        if (is_lead_byte(byte)) {
            waiting_ = byte;
            return std::nullopt;
        }
        return byte;
    }

    constexpr bool holds_lead() const { return waiting_ >= 0; }
    // Forgets a waiting lead byte: the bytes after this start afresh.
    constexpr void drop_lead() { waiting_ = -1; }

  private:
    int waiting_ = -1;  // a lead byte waiting for its trail byte, or -1
};

}  // namespace nuerata
