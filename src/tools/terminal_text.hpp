// Pieces of the messages the tools print to a terminal.  A file's Shift-JIS text is quoted in
// them through the text layer's conversion, every fault as 〓 (text/sjis_to_utf8.hpp).
#pragma once

#include <cstdint>
#include <string>

namespace nuerata {

// A code point named for a message: 「X」 (U+XXXX), or only (U+XXXX) when the character itself
// would act on a terminal.
std::string code_point_label(char32_t code_point);

// "34,464": a number with its thousands marked, as the messages name the game's limits.
std::string grouped(uint64_t number);

}  // namespace nuerata
