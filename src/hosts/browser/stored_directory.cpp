/*
 * Lets the game work on a file as a string in memory, which reaches the page only on sync or
 * close. Opening reads the whole content from the page files; reads, writes and truncation then
 * touch just that copy. Beside it stays the content last known to be stored, which tells a sync
 * whether anything changed and what the new content was made from. The page files are held by
 * reference, so they must outlive the directory and its open files.
 */
#include "hosts/browser/stored_directory.hpp"

#include <algorithm>
#include <optional>

namespace nuerata {

namespace {

class StoredFile : public ByteFile {
  public:
    // `stored` is the content the page holds, nothing for a file it does not hold yet.
    StoredFile(PageFiles& files, std::string name, std::optional<std::string> stored)
        : files_(files), name_(std::move(name)), content_(stored.value_or("")), stored_(stored) {}

    std::optional<uint64_t> size() override { return content_.size(); }

    std::optional<std::size_t> read_at(uint64_t offset, char* buffer, std::size_t length) override {
        if (offset >= content_.size()) {
            return 0;
        }
        const auto count =
            static_cast<std::size_t>(std::min<uint64_t>(length, content_.size() - offset));
        std::copy_n(content_.begin() + static_cast<std::ptrdiff_t>(offset), count, buffer);
        return count;
    }

    bool write_at(uint64_t offset, const char* bytes, std::size_t length) override {
        const uint64_t end = offset + length;
        if (end > content_.max_size()) {
            return false;
        }
        if (end > content_.size()) {
            // A write past the end fills the gap with zero bytes: 4 bytes at offset 10 of a 6-byte
            // file make it 14 long, with bytes 6 to 9 zero.
            content_.resize(static_cast<std::size_t>(end), '\0');
        }
        std::copy_n(bytes, length, content_.begin() + static_cast<std::ptrdiff_t>(offset));
        return true;
    }

    bool truncate(uint64_t size) override {
        if (size > content_.max_size()) {
            return false;
        }
        content_.resize(static_cast<std::size_t>(size), '\0');
        return true;
    }

    // Stores the content unless the page holds it already (a failed write put back as it was
    // needs no store), made from what was stored before.
    bool sync() override {
        // A file the page does not hold yet has no stored content, so its first sync stores it
        // even when it is empty.
        if (stored_ && *stored_ == content_) {
            return true;
        }
        const std::optional<std::string_view> base =
            stored_ ? std::optional<std::string_view>(*stored_) : std::nullopt;
        if (!files_.store(name_, content_, base)) {
            return false;
        }
        // Updated only after the store succeeded, so a sync after a failed one tries again from
        // the same base.
        stored_ = content_;
        return true;
    }

    bool close() override { return sync(); }

  private:
    PageFiles& files_;
    std::string name_;
    std::string content_;
    std::optional<std::string> stored_;
};

}  // namespace

std::unique_ptr<ByteFile> StoredDirectory::open(std::string_view name, FileAccess access) {
    std::optional<std::string> stored = files_.read(name);
    if (!stored && access != FileAccess::create) {
        return nullptr;
    }
    return std::make_unique<StoredFile>(files_, std::string(name), std::move(stored));
}

}  // namespace nuerata
