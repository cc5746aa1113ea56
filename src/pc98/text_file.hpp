// MS-DOS text-mode streams over the files of a Directory.
//
// Reading: CR LF arrives as LF, and a Ctrl-Z byte (0x1A) reads as the end of the file.
// Writing: every newline is written as CR LF.  What is written is kept until the stream is
// closed or moved, and then goes to the file in one piece; when that fails the file is put back
// as it was, so a write lands whole or not at all and never damages what the file held.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "pc98/files.hpp"

namespace nuerata {

enum class TextMode {
    read,    // "r": an existing file, from its start
    update,  // "r+": an existing file, reading and writing from its start
    append,  // "a": every write goes to the end; the file is created when missing
};

inline constexpr int TEXT_EOF = -1;
inline constexpr char CTRL_Z = 0x1A;

// The first bytes of a file, read from its start: at most the limit asked, and whether the file
// holds more than that.
struct FilePrefix {
    std::string bytes;
    bool cut = false;  // the file goes on past `bytes`
};

// Reads at most `limit` bytes of `file` from its start, so that no file, however large, takes
// more memory or time than that bound; nothing on a read error.
std::optional<FilePrefix> read_prefix(ByteFile& file, std::size_t limit);

// The part of `bytes` that text mode reads: the bytes before the first Ctrl-Z mark.
std::string_view before_end_mark(std::string_view bytes);
// `bytes` as text mode reads them: up to the first Ctrl-Z mark, CR LF arriving as LF.
std::string as_text_mode_reads(std::string_view bytes);

class TextFile {
  public:
    // Null when the file cannot be opened in that mode (missing, for read and update).
    static std::unique_ptr<TextFile> open(Directory& directory, std::string_view name,
                                          TextMode mode);
    // A stream over a file that is already open.
    static std::unique_ptr<TextFile> over(std::unique_ptr<ByteFile> file, TextMode mode);
    ~TextFile();

    // Reads a line of at most `size` - 1 bytes, newline included, and terminates it.  False
    // when the file had ended before any byte was read (the buffer is then unchanged).
    bool read_line(char* buffer, int size);
    // The next character, or TEXT_EOF at the end of the file or at a Ctrl-Z.
    int read_char();
    // Moves to `offset` bytes from the end; false when that is impossible.
    bool seek_from_end(int64_t offset);
    // Clears the end-of-file and error indications.
    void clear_error();
    bool at_eof() const { return eof_; }
    // Whether a read or a write failed (as opposed to reaching the end of the file).
    bool failed() const { return failed_; }

    bool write(std::string_view text);
    // Writes what is pending and closes; false when anything written did not reach the file.
    bool close();

  private:
    TextFile(std::unique_ptr<ByteFile> file, TextMode mode);
    int byte_at(uint64_t offset);
    bool flush();
    void invalidate_cache() { cache_length_ = 0; }

    std::unique_ptr<ByteFile> file_;
    TextMode mode_;
    uint64_t position_ = 0;
    bool eof_ = false;
    bool failed_ = false;

    std::string pending_;  // bytes written and not yet in the file
    uint64_t pending_offset_ = 0;

    static constexpr std::size_t CACHE_SIZE = 4096;
    char cache_[CACHE_SIZE];
    uint64_t cache_offset_ = 0;
    std::size_t cache_length_ = 0;
};

}  // namespace nuerata
