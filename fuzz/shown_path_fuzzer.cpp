// Paths as the program prints them: whatever bytes a path holds, what is shown is UTF-8 with no
// control character, no line or direction mark, and every byte of the path can be read back.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.hpp"
#include "text/shown_path.hpp"
#include "text/utf8.hpp"

namespace nuerata::fuzzing {
namespace {

bool acts_on_a_terminal(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x200E || c == 0x200F ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// The path a shown one stands for: "\\" is a backslash, "\ooo" a byte.
std::string read_back(std::string_view shown) {
    std::string path;
    for (std::size_t at = 0; at < shown.size(); ++at) {
        if (shown[at] != '\\') {
            path += shown[at];
        } else if (at + 1 < shown.size() && shown[at + 1] == '\\') {
            path += '\\';
            ++at;
        } else {
            require(at + 3 < shown.size(), "an escape has three digits", shown);
            const auto digit = [&](std::size_t i) { return shown[at + i] - '0'; };
            path += static_cast<char>(digit(1) * 64 + digit(2) * 8 + digit(3));
            at += 3;
        }
    }
    return path;
}

}  // namespace
}  // namespace nuerata::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace nuerata;
    const std::string_view path(reinterpret_cast<const char*>(data), size);
    const std::string shown = shown_path(path);
    for (std::size_t at = 0; at < shown.size();) {
        const Utf8Char c = decode_utf8(std::string_view(shown).substr(at));
        fuzzing::require(c.length > 0, "what is shown is UTF-8", shown);
        fuzzing::require(!fuzzing::acts_on_a_terminal(c.code_point),
                         "nothing shown acts on a terminal", shown);
        at += c.length;
    }
    fuzzing::require(fuzzing::read_back(shown) == path, "every byte can be read back", shown);
    return 0;
}
