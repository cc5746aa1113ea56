// Windows' own text is UTF-16; the program's is UTF-8 (paths, names, messages).  The two meet
// only at the calls into Windows, through these.
#pragma once

#include <string>
#include <string_view>

namespace nuerata {

// UTF-16 of the UTF-8 `text`; a byte that is not UTF-8 becomes U+FFFD.
std::wstring wide_from_utf8(std::string_view text);
// UTF-8 of the UTF-16 `text`; a lone surrogate becomes U+FFFD.
std::string utf8_from_wide(std::wstring_view text);

}  // namespace nuerata
