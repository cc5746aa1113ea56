// The file services the game needs from MS-DOS: files of the current directory, opened by name,
// and the search for data files.  Hosts provide the bytes (a real folder, or memory in tests);
// text mode is built on top of them (text_file.hpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nuerata {

// An open file as a row of bytes.
class ByteFile {
  public:
    virtual ~ByteFile() = default;
    virtual std::optional<uint64_t> size() = 0;
    // Reads up to `length` bytes at `offset`; returns the number read (0 at the end), or
    // nothing on a read error.
    virtual std::optional<std::size_t> read_at(uint64_t offset, char* buffer,
                                               std::size_t length) = 0;
    // Writes all `length` bytes at `offset`, or reports failure.
    virtual bool write_at(uint64_t offset, const char* bytes, std::size_t length) = 0;
    virtual bool truncate(uint64_t size) = 0;
    // Makes what was written durable; false when that failed.
    virtual bool sync() = 0;
    // Closes the file; false when that failed.
    virtual bool close() = 0;
};

enum class FileAccess {
    read,        // an existing file, for reading
    read_write,  // an existing file, for reading and writing
    create,      // reading and writing; the file is created when missing
};

// The current directory.
class Directory {
  public:
    virtual ~Directory() = default;
    // Opens the file `name` of this directory (a plain name, never a path); null on failure.
    virtual std::unique_ptr<ByteFile> open(std::string_view name, FileAccess access) = 0;
    // The names of the regular files of this directory, in no particular order.
    virtual std::vector<std::string> file_names() = 0;
};

// The extension of the card data files, which the directory search matches in any case.
inline constexpr std::string_view DATA_EXTENSION = ".dat";

// Whether `name` is a card data file's: it ends in ".dat", in any case, after at least one
// other byte.
bool has_data_extension(std::string_view name);

// The names matching "*.dat", the extension in any case, in the directory's order.
std::vector<std::string> data_file_names(Directory& directory);
// The same in sorted order.
std::vector<std::string> find_data_files(Directory& directory);

// A file that reads `bytes` and cannot be written: a file's text as the game is to see it.
std::unique_ptr<ByteFile> read_only_bytes_file(std::string bytes);

// Whether `name` is a plain file name: not empty, no directory part.
bool is_plain_file_name(std::string_view name);

}  // namespace nuerata
