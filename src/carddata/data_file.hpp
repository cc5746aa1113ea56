// Card data files as the game reads them: Shift-JIS text in DOS text mode.
//
// A file written in UTF-8 is converted to Shift-JIS as it is opened (text/utf8_to_sjis.hpp), so
// a deck saved by a modern editor reads as if it had been written in Shift-JIS; every other file
// reads byte for byte as it is.  The text after a Ctrl-Z end-of-file mark, which text mode never
// reads, plays no part in that choice.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "platform/text_file.hpp"

namespace nuerata {

enum class DataFileEncoding { shift_jis, utf8 };

// Bytes of a card data file the game reads at most, and the largest file examined for UTF-8 (a
// larger one is read as it is, up to this bound: data_lines.hpp).  It is about thirty times what
// the text pool holds, so no deck the game can show comes near it, and a huge file is listed and
// loaded at once.
inline constexpr std::size_t DATA_READ_LIMIT = std::size_t{1} << 20;

// Opens the card data file `name` of the current directory for reading in text mode, or gives
// null when it cannot be opened.  `encoding`, when given, learns how the file is read.
std::unique_ptr<TextFile> open_data_file(std::string_view name,
                                         DataFileEncoding* encoding = nullptr);

}  // namespace nuerata
