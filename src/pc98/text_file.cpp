/*
 * Turns a ByteFile into a stream with DOS line ends. Reading goes through byte_at, which keeps a
 * block of the file in cache_, while write only gathers bytes in pending_. Both sides share
 * position_, so read_char, seek_from_end and close call flush first, which puts the gathered bytes
 * into the file and drops the cache. A failure sets failed_, which stays until clear_error.
 */
#include "pc98/text_file.hpp"

#include <algorithm>

namespace nuerata {

std::optional<FilePrefix> read_prefix(ByteFile& file, std::size_t limit) {
    // One byte past the limit tells whether the file goes on.
    const std::size_t wanted = limit + 1;
    FilePrefix prefix;
    char buffer[65536];
    // A read may bring fewer bytes than asked, so the loop goes on until a read brings none. With
    // a limit of 100, a file of 250 bytes gives 101, cut back to 100 with `cut` set; one of
    // exactly 100 leaves it false.
    while (prefix.bytes.size() < wanted) {
        const std::optional<std::size_t> got = file.read_at(
            prefix.bytes.size(), buffer, std::min(sizeof buffer, wanted - prefix.bytes.size()));
        if (!got) {
            return std::nullopt;
        }
        if (*got == 0) {
            break;
        }
        prefix.bytes.append(buffer, *got);
    }
    if (prefix.bytes.size() > limit) {
        prefix.bytes.resize(limit);
        prefix.cut = true;
    }
    return prefix;
}

std::string_view before_end_mark(std::string_view bytes) {
    return bytes.substr(0, std::min(bytes.find(CTRL_Z), bytes.size()));
}

std::string as_text_mode_reads(std::string_view bytes) {
    const std::string_view read = before_end_mark(bytes);
    std::string text;
    text.reserve(read.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        if (!(read[i] == '\r' && i + 1 < read.size() && read[i + 1] == '\n')) {
            text += read[i];
        }
    }
    return text;
}

std::unique_ptr<TextFile> TextFile::open(Directory& directory, std::string_view name,
                                         TextMode mode) {
    if (!is_plain_file_name(name)) {
        return nullptr;
    }
    const FileAccess access = mode == TextMode::read     ? FileAccess::read
                              : mode == TextMode::update ? FileAccess::read_write
                                                         : FileAccess::create;
    return over(directory.open(name, access), mode);
}

std::unique_ptr<TextFile> TextFile::over(std::unique_ptr<ByteFile> file, TextMode mode) {
    if (!file) {
        return nullptr;
    }
    return std::unique_ptr<TextFile>(new TextFile(std::move(file), mode));
}

TextFile::TextFile(std::unique_ptr<ByteFile> file, TextMode mode)
    : file_(std::move(file)), mode_(mode) {}

TextFile::~TextFile() {
    if (file_) {
        close();
    }
}

int TextFile::byte_at(uint64_t offset) {
    if (offset < cache_offset_ || offset >= cache_offset_ + cache_length_) {
        const std::optional<std::size_t> got = file_->read_at(offset, cache_, CACHE_SIZE);
        cache_offset_ = offset;
        cache_length_ = 0;
        if (!got) {
            failed_ = true;
            return TEXT_EOF;
        }
        cache_length_ = *got;
        if (cache_length_ == 0) {
            return TEXT_EOF;
        }
    }
    // Unsigned, so that byte 0xFF comes back as 255 and not as TEXT_EOF.
    return static_cast<unsigned char>(cache_[offset - cache_offset_]);
}

int TextFile::read_char() {
    // flush also gives false after an earlier failure, so reading stays at TEXT_EOF until
    // clear_error.
    if (!flush()) {
        return TEXT_EOF;
    }
    const int byte = byte_at(position_);
    // position_ stays on the Ctrl-Z, so the next read meets it again, even after clear_error.
    if (byte == TEXT_EOF || byte == CTRL_Z) {
        eof_ = true;
        return TEXT_EOF;
    }
    if (byte == '\r' && byte_at(position_ + 1) == '\n') {
        position_ += 2;
        return '\n';
    }
    ++position_;
    return byte;
}

bool TextFile::read_line(char* buffer, int size) {
    if (size <= 0) {
        return false;
    }
    int length = 0;
    while (length < size - 1) {
        const int c = read_char();
        if (c == TEXT_EOF) {
            break;
        }
        buffer[length++] = static_cast<char>(c);
        if (c == '\n') {
            break;
        }
    }
    if (length == 0 && size > 1) {
        return false;
    }
    buffer[length] = '\0';
    return true;
}

bool TextFile::seek_from_end(int64_t offset) {
    // The pending bytes must be in the file first, or its size would leave them out.
    if (!flush()) {
        return false;
    }
    const std::optional<uint64_t> size = file_->size();
    // With 100 bytes, an offset of -10 gives position 90 and -101 is refused.
    if (!size || static_cast<int64_t>(*size) + offset < 0) {
        return false;
    }
    position_ = static_cast<uint64_t>(static_cast<int64_t>(*size) + offset);
    return true;
}

void TextFile::clear_error() {
    eof_ = false;
    failed_ = false;
}

bool TextFile::write(std::string_view text) {
    if (mode_ == TextMode::read) {
        failed_ = true;
        return false;
    }
    if (pending_.empty()) {
        // Only the first write after a flush looks up the end; later ones join pending_ and follow
        // on from it.
        if (mode_ == TextMode::append) {
            const std::optional<uint64_t> size = file_->size();
            if (!size) {
                failed_ = true;
                return false;
            }
            position_ = *size;
        }
        pending_offset_ = position_;
    }
    for (const char c : text) {
        if (c == '\n') {
            pending_ += '\r';
        }
        pending_ += c;
    }
    // Counts the added CR too: "a" and a newline written at 10 move the position to 13.
    position_ = pending_offset_ + pending_.size();
    return true;
}

// Puts the pending bytes into the file.  On failure the file gets back its old size and the
// bytes the write covered, and the stream remembers the failure.
bool TextFile::flush() {
    if (pending_.empty()) {
        return !failed_;
    }
    // Taken out of pending_ before anything can fail, so a later flush or close does not try the
    // same bytes again.
    const std::string bytes = std::move(pending_);
    pending_.clear();
    invalidate_cache();
    const std::optional<uint64_t> old_size = file_->size();
    if (!old_size) {
        failed_ = true;
        return false;
    }
    std::string covered;
    // Only bytes that already exist need keeping: 30 bytes at offset 90 of a 100-byte file cover
    // 10, and a write at the end covers none.
    if (pending_offset_ < *old_size) {
        covered.resize(static_cast<std::size_t>(
            std::min<uint64_t>(bytes.size(), *old_size - pending_offset_)));
        const std::optional<std::size_t> got =
            file_->read_at(pending_offset_, covered.data(), covered.size());
        if (!got || *got != covered.size()) {
            failed_ = true;
            return false;
        }
    }
    if (file_->write_at(pending_offset_, bytes.data(), bytes.size()) && file_->sync()) {
        return !failed_;
    }
    // Truncating takes off what the write added past the old end; the covered bytes then go back
    // over the rest.
    file_->truncate(*old_size);
    if (!covered.empty()) {
        file_->write_at(pending_offset_, covered.data(), covered.size());
    }
    file_->sync();
    failed_ = true;
    return false;
}

bool TextFile::close() {
    if (!file_) {
        return false;
    }
    const bool flushed = flush();
    const bool closed = file_->close();
    // Without file_, the destructor does not close again and a second close returns false.
    file_.reset();
    return flushed && closed;
}

}  // namespace nuerata
