// Card data files as the game reads them: Shift-JIS text in DOS text mode.
//
// A file written in UTF-8 is converted to Shift-JIS as it is opened (text/utf8_to_sjis.hpp), so
// a deck saved by a modern editor reads as if it had been written in Shift-JIS; every other file
// reads byte for byte as it is.  The text after a Ctrl-Z end-of-file mark, which text mode never
// reads, plays no part in that choice.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "pc98/text_file.hpp"

namespace nuerata {

class DataLineReader;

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

// Reads what it looks for from the lines at the start of a data file: what it found, or nothing.
using StartReader = std::function<std::optional<std::string>(DataLineReader& lines)>;

// What `reader` finds in the data file `name`, read as open_data_file reads it, while taking
// no more of the file than the reader needs.  The start of the file is read in growing steps
// until what the reader made of it cannot change with the bytes after it.  A start that is no
// UTF-8 settles the encoding at once; a start that is, leaves it open until the whole file is
// read, unless both readings of the start give the same finding.  Nothing when the file cannot
// be opened or read, or the reader finds nothing.
std::optional<std::string> find_in_data_file(std::string_view name, const StartReader& reader);

}  // namespace nuerata
