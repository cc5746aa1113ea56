// A directory held in memory, for tests: files are byte strings, and a test can make the disk
// "full" to see that nothing written is lost or half-written.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "pc98/files.hpp"

namespace nuerata {

class MemoryDirectory : public Directory {
  public:
    std::unique_ptr<ByteFile> open(std::string_view name, FileAccess access) override;
    std::vector<std::string> file_names() override;

    void put(const std::string& name, std::string bytes) { files_[name] = std::move(bytes); }
    bool exists(const std::string& name) const { return files_.count(name) != 0; }
    // The bytes of a file; empty when it does not exist.
    std::string bytes(const std::string& name) const;
    void erase(const std::string& name) { files_.erase(name); }
    // Files that exist but cannot be opened.
    void make_unreadable(const std::string& name) { unreadable_[name] = true; }

    // Room left on the disk for new bytes; no limit when empty.  A write that needs more fails
    // with nothing written.
    std::optional<uint64_t> free_bytes;
    // When set, every sync fails (a disk that reports errors late).
    bool fail_sync = false;
    // Bytes read so far from each file, for tests of how much a reader takes.
    std::map<std::string, uint64_t> bytes_read;

  private:
    friend class MemoryFile;
    std::map<std::string, std::string> files_;
    std::map<std::string, bool> unreadable_;
};

}  // namespace nuerata
