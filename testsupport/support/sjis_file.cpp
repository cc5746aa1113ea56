/*
 * Converts test texts between UTF-8 and CP932, on the Win32 conversion calls under _WIN32 and on
 * iconv elsewhere. Both versions of sjis() go through the text piece by piece, so that box-drawing
 * characters are worked out by arithmetic before the system converter sees them, and a character
 * without a code can be named in the exception. utf8_of() hands its whole input over in one go.
 * dos_file() builds on whichever sjis() was compiled. No state is kept between calls.
 */
#include "support/sjis_file.hpp"

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <stdexcept>

namespace nuerata::testing_support {

#ifdef _WIN32
namespace {

// Windows' own code page 932, which the tests of the Windows build compare the game with, as
// the native build's compare it with glibc's iconv.
constexpr UINT kCp932 = 932;

// UTF-8 never gives more UTF-16 units than it has bytes (four bytes give at most two), so a buffer
// of text.size() is enough and the returned length trims it.
std::wstring wide_of_utf8(const std::string& text) {
    std::wstring wide(text.size(), L'\0');
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                             wide.data(), static_cast<int>(wide.size()));
    wide.resize(static_cast<std::size_t>(length));
    return wide;
}

}  // namespace

std::string sjis(const std::string& utf8_text) {
    std::string out;
    for (const wchar_t character : wide_of_utf8(utf8_text)) {
        // The NEC box-drawing row, which CP932 does not know: U+2500 + n is 0x86A2 + n.
        if (character >= 0x2500 && character <= 0x254B) {
            // U+2501 has n = 1 and becomes 86 A3; the last one, U+254B, has n = 0x4B and becomes
            // 86 ED.
            out += '\x86';
            out += static_cast<char>(0xA2 + (character - 0x2500));
            continue;
        }
        char bytes[4];
        BOOL unmapped = FALSE;
        // Without WC_NO_BEST_FIT_CHARS a character CP932 lacks could quietly turn into a
        // lookalike; with it, `unmapped` is set and the text is refused.
        const int length = ::WideCharToMultiByte(kCp932, WC_NO_BEST_FIT_CHARS, &character, 1, bytes,
                                                 sizeof bytes, nullptr, &unmapped);
        if (length <= 0 || unmapped) {
            throw std::runtime_error("no Shift-JIS code for U+" +
                                     std::to_string(static_cast<unsigned>(character)));
        }
        out.append(bytes, static_cast<std::size_t>(length));
    }
    return out;
}

std::string utf8_of(const std::string& sjis_bytes) {
    // One or two CP932 bytes make one wide character, so the byte count is room enough.
    std::wstring wide(sjis_bytes.size(), L'\0');
    const int wide_length =
        ::MultiByteToWideChar(kCp932, 0, sjis_bytes.data(), static_cast<int>(sjis_bytes.size()),
                              wide.data(), static_cast<int>(wide.size()));
    // A UTF-16 unit takes at most three bytes in UTF-8, and a surrogate pair four for its two
    // units.
    std::string out(static_cast<std::size_t>(wide_length) * 3, '\0');
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_length, out.data(),
                                             static_cast<int>(out.size()), nullptr, nullptr);
    out.resize(static_cast<std::size_t>(length));
    return out;
}
#else
std::string sjis(const std::string& utf8_text) {
    std::string out;
    iconv_t converter = iconv_open("CP932", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error("no CP932 converter");
    }
    std::size_t i = 0;
    while (i < utf8_text.size()) {
        const unsigned char first = static_cast<unsigned char>(utf8_text[i]);
        // The lead byte alone decides the length, so the text has to be well-formed UTF-8.
        const std::size_t length = first < 0x80 ? 1 : first < 0xE0 ? 2 : first < 0xF0 ? 3 : 4;
        const std::string character = utf8_text.substr(i, length);
        i += length;
        // The NEC box-drawing row, which CP932 does not know: U+2500 + n is 0x86A2 + n.
        if (length == 3 && first == 0xE2 && static_cast<unsigned char>(character[1]) == 0x94) {
            // E2 94 80 to E2 94 BF are U+2500 to U+253F. E2 94 81 gives n = 1, hence 86 A3.
            const int n = static_cast<unsigned char>(character[2]) - 0x80;
            out += '\x86';
            out += static_cast<char>(0xA2 + n);
            continue;
        }
        char in_buffer[4];
        char out_buffer[8];
        character.copy(in_buffer, length);
        // iconv moves the pointers and lowers the counts it is given, so they are set afresh for
        // each character.
        char* in_pointer = in_buffer;
        char* out_pointer = out_buffer;
        std::size_t in_left = length;
        std::size_t out_left = sizeof out_buffer;
        if (iconv(converter, &in_pointer, &in_left, &out_pointer, &out_left) ==
            static_cast<std::size_t>(-1)) {
            // Nothing else closes the converter on this path, so it is closed before the throw.
            iconv_close(converter);
            throw std::runtime_error("no Shift-JIS code for " + character);
        }
        // out_left is the room not used: 6 of 8 left means a two-byte code.
        out.append(out_buffer, sizeof out_buffer - out_left);
    }
    iconv_close(converter);
    return out;
}

std::string utf8_of(const std::string& sjis_bytes) {
    iconv_t converter = iconv_open("UTF-8", "CP932");
    std::string in = sjis_bytes;
    // A half-width katakana grows from one byte to three, the reason for the factor of 3.
    std::string out(in.size() * 3 + 4, '\0');
    char* in_pointer = in.data();
    char* out_pointer = out.data();
    std::size_t in_left = in.size();
    std::size_t out_left = out.size();
    iconv(converter, &in_pointer, &in_left, &out_pointer, &out_left);
    iconv_close(converter);
    out.resize(out.size() - out_left);
    return out;
}
#endif

// The last line gets its CR LF too; no lines at all give an empty file. An exception from sjis()
// passes through to the caller.
std::string dos_file(const std::vector<std::string>& utf8_lines) {
    std::string out;
    for (const std::string& line : utf8_lines) {
        out += sjis(line) + "\r\n";
    }
    return out;
}

}  // namespace nuerata::testing_support
