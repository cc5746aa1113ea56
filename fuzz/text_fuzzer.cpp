// The Shift-JIS text helpers on any bytes: copies and appends never write past the room their
// callers give and never leave half a character, searches and the tokenizer stay on character
// boundaries, the comparison is an order, and the line-break mark stays inside its phrase.
// The input: the first byte is a count, then a source text, "@@", a destination text, "@@", a
// delimiter set (any part may be missing).
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_support.hpp"
#include "text/line_break_mark.hpp"
#include "text/sjis.hpp"
#include "text/whole_chars.hpp"

namespace nuerata::fuzzing {
namespace {

// A text without NUL bytes (a NUL would end it early) in a buffer of exactly its size, so that
// the address sanitizer sees any read past its terminator.
struct ExactText {
    explicit ExactText(std::string_view bytes) {
        std::string text(bytes);
        text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
        length = text.size();
        buffer = std::make_unique<char[]>(length + 1);
        std::memcpy(buffer.get(), text.c_str(), length + 1);
    }
    char* get() const { return buffer.get(); }
    std::unique_ptr<char[]> buffer;
    std::size_t length = 0;
};

// The byte offsets where the characters of `text` start, by the game's reading: a lead byte and
// the byte after it are one character unless that byte is the terminator.
std::vector<std::size_t> character_starts(const char* text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; text[i] != '\0';) {
        starts.push_back(i);
        const bool pair = is_lead_byte(static_cast<unsigned char>(text[i])) && text[i + 1] != '\0';
        i += pair ? 2 : 1;
    }
    return starts;
}

bool starts_a_character(const char* text, std::size_t offset) {
    const std::vector<std::size_t> starts = character_starts(text);
    return std::binary_search(starts.begin(), starts.end(), offset);
}

// No dangling lead byte at the end, as the game reads the text.
bool ends_whole(const char* text) {
    const std::vector<std::size_t> starts = character_starts(text);
    return starts.empty() || !is_lead_byte(static_cast<unsigned char>(text[starts.back()])) ||
           text[starts.back() + 1] != '\0';
}

// What copy_chars writes, byte by byte from the destination's start: each character whole, a
// stop at the terminator or at a lead byte before it (whose place the zero fill then takes),
// then a zero byte for every character the count has left.  Also gives the characters copied.
struct CopyModel {
    std::string written;
    std::size_t copied_bytes = 0;
};

CopyModel copy_model(const char* source, uint16_t count) {
    CopyModel model;
    auto put = [&](std::size_t at, char byte) {
        if (model.written.size() <= at) {
            model.written.resize(at + 1);
        }
        model.written[at] = byte;
    };
    std::size_t at = 0;
    std::size_t from = 0;
    uint16_t left = count;
    while (left > 0) {
        const char byte = source[from];
        if (is_lead_byte(static_cast<unsigned char>(byte))) {
            put(at, byte);
            put(at + 1, source[from + 1]);
            if (source[from + 1] == '\0') {
                break;
            }
            at += 2;
            from += 2;
        } else {
            put(at, byte);
            if (byte == '\0') {
                break;
            }
            ++at;
            ++from;
        }
        --left;
    }
    model.copied_bytes = at;
    for (uint16_t i = 0; i < left; ++i) {
        put(at + i, '\0');
    }
    return model;
}

constexpr char UNTOUCHED = '\x55';

void check_copy(const ExactText& source, uint16_t count) {
    const std::size_t room = 2 * std::size_t{count};
    std::vector<char> dest(room + 8, UNTOUCHED);
    copy_chars(dest.data(), source.get(), count);
    const CopyModel model = copy_model(source.get(), count);
    require(model.written.size() <= room, "copy_chars would need more than twice its count");
    require(std::memcmp(dest.data(), model.written.data(), model.written.size()) == 0,
            "copy_chars writes other bytes", std::string_view(dest.data(), room));
    for (std::size_t i = model.written.size(); i < dest.size(); ++i) {
        require(dest[i] == UNTOUCHED, "copy_chars writes past what it copies");
    }
}

void check_append(const ExactText& dest_text, const ExactText& source, uint16_t count) {
    const std::size_t room = dest_text.length + 2 * std::size_t{count} + 1;
    std::vector<char> dest(room + 8, UNTOUCHED);
    std::memcpy(dest.data(), dest_text.get(), dest_text.length + 1);
    append_chars(dest.data(), source.get(), count);
    std::string expected(dest_text.get(), dest_text.length);
    if (!expected.empty() &&
        char_type_at(dest_text.get(), static_cast<int16_t>(expected.size() - 1)) == 1) {
        expected.pop_back();  // a dangling lead byte is overwritten
    }
    expected.append(source.get(), copy_model(source.get(), count).copied_bytes);
    require(std::strlen(dest.data()) < room, "append_chars leaves no terminator in its room");
    require(std::string(dest.data()) == expected, "append_chars gives another text",
            std::string_view(dest.data()));
    require(ends_whole(dest.data()), "append_chars ends on half a character");
    for (std::size_t i = room; i < dest.size(); ++i) {
        require(dest[i] == UNTOUCHED, "append_chars writes past its room");
    }
}

void check_find(const ExactText& text, uint16_t code) {
    const char* found = find_char(static_cast<const char*>(text.get()), code);
    if (found == nullptr) {
        return;
    }
    const std::size_t offset = static_cast<std::size_t>(found - text.get());
    require(offset < text.length, "find_char points past the text");
    require(starts_a_character(text.get(), offset), "find_char matches half a character");
    const unsigned char first = static_cast<unsigned char>(found[0]);
    const uint16_t found_code =
        is_lead_byte(first) ? static_cast<uint16_t>(first << 8 | static_cast<uint8_t>(found[1]))
                            : first;
    require(found_code == code, "find_char finds another character");
}

void check_compare(const ExactText& a, const ExactText& b) {
    const int16_t ab = compare_text(a.get(), b.get());
    const int16_t ba = compare_text(b.get(), a.get());
    require(ab >= -1 && ab <= 1, "compare_text gives a value beyond -1 to 1");
    require(ab == -ba, "compare_text is not antisymmetric");
    require(compare_text(a.get(), a.get()) == 0, "a text differs from itself");
}

void check_tokens(const ExactText& original, const ExactText& delimiters) {
    ExactText text(std::string_view(original.get(), original.length));
    const char* begin = text.get();
    const char* end = begin + text.length;
    const char* previous_end = begin;
    for (char* token = next_token(text.get(), delimiters.get()); token != nullptr;
         token = next_token(nullptr, delimiters.get())) {
        require(token >= previous_end && token < end, "a token outside its text");
        require(*token != '\0', "an empty token");
        const std::size_t offset = static_cast<std::size_t>(token - begin);
        require(starts_a_character(original.get(), offset), "a token starts inside a character");
        previous_end = token + std::strlen(token);
    }
    reset_next_token();
}

void check_line_break(const ExactText& phrase) {
    const PhraseLines lines = split_at_line_break(phrase.get());
    const char* begin = phrase.get();
    const char* end = begin + phrase.length;
    require(lines.first == begin && lines.first_length <= phrase.length, "the first line");
    if (lines.continuation != nullptr) {
        require(lines.continuation >= begin && lines.continuation <= end &&
                    lines.continuation + lines.continuation_length <= end,
                "the continuation leaves the phrase");
        require(lines.indent >= 0 && lines.indent <= 9, "the indent");
        require(is_whole_text(std::string_view(lines.continuation, lines.continuation_length)) ||
                    !is_whole_text(std::string_view(begin, phrase.length)),
                "the continuation holds half a character");
    }
}

}  // namespace
}  // namespace nuerata::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace nuerata;
    using namespace nuerata::fuzzing;
    if (size == 0) {
        return 0;
    }
    const uint16_t count = data[0];
    const std::vector<std::string_view> parts = split_parts(data + 1, size - 1);
    const ExactText source(parts[0]);
    const ExactText dest(parts.size() > 1 ? parts[1] : std::string_view());
    const ExactText delimiters(parts.size() > 2 ? parts[2] : std::string_view(","));

    check_copy(source, count);
    check_append(dest, source, count);
    for (std::size_t i = 0; i + 1 < source.length && i < 64; ++i) {
        const auto first = static_cast<unsigned char>(source.get()[i]);
        const auto second = static_cast<unsigned char>(source.get()[i + 1]);
        check_find(source, first);
        check_find(dest, static_cast<uint16_t>(first << 8 | second));
    }
    check_compare(source, dest);
    check_tokens(source, delimiters);
    check_line_break(source);
    for (int16_t index = -1;
         index <= static_cast<int16_t>(std::min<std::size_t>(source.length, 80)); ++index) {
        const int16_t role = char_type_at(source.get(), index);
        require(role >= -1 && role <= 2, "char_type_at gives an unknown role");
    }
    return 0;
}
