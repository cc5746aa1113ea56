// A work as the text a player shares: 「the work」（the genre） in UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace nuerata {

// The Shift-JIS work and genre as the share text, e.g. 「えおかきが？」（テスト札）.  Each
// character shows as the screen shows it (box codes as box drawing, half-width katakana as
// themselves, a byte that opens no character as a placeholder, a control byte as a blank); the
// blanks that end the work are left out.  Without a genre the text is the work in its brackets.
std::string share_text(std::string_view work, std::string_view genre);

}  // namespace nuerata
