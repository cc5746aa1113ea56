// ASCII letters in either case: for the names matched so (a file's extension, a locale's
// character set) and for the keywords a deck's author may have typed in capitals.  Only A-Z
// fold; every other byte, a Shift-JIS byte included, stays as it is.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace nuerata {

constexpr char ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string ascii_lowered(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), ascii_lower);
    return lowered;
}

// Whether `text` ends in `suffix`, the letters of either in any case.
constexpr bool ends_with_ascii_folded(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) {
        return false;
    }
    const std::string_view end = text.substr(text.size() - suffix.size());
    return std::equal(end.begin(), end.end(), suffix.begin(),
                      [](char a, char b) { return ascii_lower(a) == ascii_lower(b); });
}

}  // namespace nuerata
