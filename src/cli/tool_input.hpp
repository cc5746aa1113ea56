// The files a tool is given on its command line, opened and read as the game opens and reads a
// card data file: regular files only, and never more than a bound, so that a fifo, a device or a
// huge file can neither hang a tool nor take the machine's memory.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "pc98/files.hpp"
#include "pc98/text_file.hpp"
#include "words/catalogue.hpp"

namespace nuerata {

// Opens the file at `path` for reading; null, with `error` saying why in `language`, when it is
// missing, cannot be read or is no regular file.
std::unique_ptr<ByteFile> open_input(const std::string& path, Language language,
                                     std::string& error);

// The first `limit` bytes of the file at `path` (FilePrefix::cut when it holds more); nothing,
// with `error` saying why, when it cannot be opened or read.
std::optional<FilePrefix> read_input(const std::string& path, std::size_t limit, Language language,
                                     std::string& error);

}  // namespace nuerata
