/*
 * Each conversion calls Windows twice: first without a buffer, to learn the length, then to fill a
 * string of that size.
 */
#include "services/windows/wide_text.hpp"

#include <windows.h>

namespace nuerata {

std::wstring wide_from_utf8(std::string_view text) {
    // Windows' call fails on a length of zero, so empty text is answered here.
    if (text.empty()) {
        return {};
    }
    const int length = static_cast<int>(text.size());
    const int wide_length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wide_length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), wide_length);
    return wide;
}

std::string utf8_from_wide(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    const int length = static_cast<int>(text.size());
    // With the length given, no terminating null is counted: "冒" is one UTF-16 unit and gives 3.
    const int utf8_length =
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(utf8_length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), length, utf8.data(), utf8_length, nullptr,
                          nullptr);
    return utf8;
}

}  // namespace nuerata
