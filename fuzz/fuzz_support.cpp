/*
 * Cuts fuzz inputs into parts and checks raw Shift-JIS bytes. The parts are views into the
 * fuzzer's own buffer, so they must not outlive the run. The text checks only return a bool, which
 * callers hand to require, while field_text calls require itself. A failed requirement ends in
 * fail, which prints the detail escaped and aborts.
 */
#include "fuzz_support.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "text/sjis.hpp"

namespace nuerata::fuzzing {

void fail(const char* what, std::string_view detail) {
    std::fprintf(stderr, "broken invariant: %s\n", what);
    if (!detail.empty()) {
        std::fprintf(stderr, "  %s\n", printable(detail).c_str());
    }
    std::abort();
}

std::vector<std::string_view> split_parts(const uint8_t* data, std::size_t size) {
    constexpr std::string_view separator = "\n@@\n";
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> parts;
    for (std::size_t at; (at = rest.find(separator)) != std::string_view::npos;) {
        parts.push_back(rest.substr(0, at));
        rest.remove_prefix(at + separator.size());
    }
    // What follows the last separator is added even when empty, so "a\n@@\n" gives "a" and "".
    parts.push_back(rest);
    return parts;
}

bool is_whole_text(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (is_lead_byte(static_cast<unsigned char>(text[i]))) {
            if (i + 1 >= text.size() || !is_trail_byte(static_cast<unsigned char>(text[i + 1]))) {
                return false;
            }
            // Steps over the trail byte, which may itself lie in the lead range and would
            // otherwise be taken for a new character.
            ++i;
        }
    }
    return true;
}

bool has_control(std::string_view text) {
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            return true;
        }
    }
    return false;
}

bool is_clean_text_with_crlf(std::string_view text) {
    std::size_t line_start = 0;
    // Runs one step past the last byte so that a final line without CR LF is checked too. In
    // "ab\r\ncd" the lines end at 2 and 6. A lone LF stays inside its line and fails as a control.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const bool line_end = i == text.size() || text[i] == '\r';
        if (!line_end) {
            continue;
        }
        const std::string_view line = text.substr(line_start, i - line_start);
        if (!is_whole_text(line) || has_control(line)) {
            return false;
        }
        if (i < text.size()) {
            if (i + 1 >= text.size() || text[i + 1] != '\n') {
                return false;  // a CR without its LF
            }
            ++i;
        }
        line_start = i + 1;
    }
    return true;
}

std::string_view field_text(const char* field, std::size_t size, const char* what) {
    const void* end = std::memchr(field, '\0', size);
    require(end != nullptr, what, "no terminator in its field");
    return std::string_view(field, static_cast<std::size_t>(static_cast<const char*>(end) - field));
}

std::string printable(std::string_view bytes) {
    std::string out;
    for (const char c : bytes) {
        const unsigned char byte = static_cast<unsigned char>(c);
        // The backslash is escaped as well, so a literal "\x41" in the input cannot be mistaken
        // for an escaped byte.
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            out += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        }
    }
    return out;
}

}  // namespace nuerata::fuzzing
