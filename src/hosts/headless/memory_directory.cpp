/*
 * Keeps a directory's files as strings in a map by name, with settings that imitate a full disk,
 * an unreadable file or a failing sync. An open file holds no content of its own: it looks its
 * string up in the directory at each call, so a write is visible at once to every other handle of
 * that name. The directory must therefore outlive the files it opened.
 */
#include "hosts/headless/memory_directory.hpp"

#include <algorithm>

namespace nuerata {

class MemoryFile : public ByteFile {
  public:
    MemoryFile(MemoryDirectory& directory, std::string name)
        : directory_(directory), name_(std::move(name)) {}

    std::optional<uint64_t> size() override { return bytes().size(); }

    std::optional<std::size_t> read_at(uint64_t offset, char* buffer, std::size_t length) override {
        const std::string& data = bytes();
        if (offset >= data.size()) {
            return 0;
        }
        // Below the size, so within a size_t on every target.
        const auto rest = static_cast<std::size_t>(data.size() - offset);
        const std::size_t count = std::min(length, rest);
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(offset), count, buffer);
        // Counts only bytes delivered; a read at or past the end returns 0 above and adds nothing.
        directory_.bytes_read[name_] += count;
        return count;
    }

    bool write_at(uint64_t offset, const char* data, std::size_t length) override {
        std::string& file = bytes();
        const uint64_t end = offset + length;
        // Only growth uses up free space: 4 bytes at offset 8 of a 10-byte file end at 12 and cost
        // 2. Overwriting within the file works even with no space left, and a refused write
        // changes nothing.
        const uint64_t growth = end > file.size() ? end - file.size() : 0;
        if (directory_.free_bytes) {
            if (growth > *directory_.free_bytes) {
                return false;
            }
            *directory_.free_bytes -= growth;
        }
        if (end > file.size()) {
            file.resize(static_cast<std::size_t>(end), '\0');
        }
        std::copy_n(data, length, file.begin() + static_cast<std::ptrdiff_t>(offset));
        return true;
    }

    bool truncate(uint64_t new_size) override {
        std::string& file = bytes();
        if (new_size < file.size() && directory_.free_bytes) {
            *directory_.free_bytes += file.size() - new_size;
        }
        file.resize(static_cast<std::size_t>(new_size), '\0');
        return true;
    }

    // The content is already in the directory, so this only reports the result that was set.
    bool sync() override { return !directory_.fail_sync; }
    bool close() override { return true; }

  private:
    std::string& bytes() { return directory_.files_[name_]; }

    MemoryDirectory& directory_;
    std::string name_;
};

std::unique_ptr<ByteFile> MemoryDirectory::open(std::string_view name, FileAccess access) {
    const std::string key(name);
    // Tested before the access mode, so even opening to create fails for such a name.
    if (unreadable_.count(key) != 0) {
        return nullptr;
    }
    if (files_.count(key) == 0) {
        if (access != FileAccess::create) {
            return nullptr;
        }
        // The file exists from here on, empty, even if nothing is ever written to it.
        files_[key] = std::string();
    }
    return std::make_unique<MemoryFile>(*this, key);
}

// Backwards, as a real folder gives its names in an order of its own: whoever needs them
// sorted sorts them.
std::vector<std::string> MemoryDirectory::file_names() {
    std::vector<std::string> names;
    for (auto file = files_.rbegin(); file != files_.rend(); ++file) {
        names.push_back(file->first);
    }
    return names;
}

std::string MemoryDirectory::bytes(const std::string& name) const {
    const auto found = files_.find(name);
    // A missing file and an empty one give the same result.
    return found == files_.end() ? std::string() : found->second;
}

}  // namespace nuerata
