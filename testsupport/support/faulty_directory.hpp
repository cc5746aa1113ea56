// A folder in memory whose files fail as disks do, beside the memory folder's own faults (a full
// disk, syncs that fail, files that cannot be opened): writes cut short at a size limit, as
// write() is past ulimit -f, and first reads that fail, as a sector that reads only on a retry.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/headless/memory_directory.hpp"

namespace nuerata::testing_support {

class FaultyDirectory : public Directory {
  public:
    std::unique_ptr<ByteFile> open(std::string_view name, FileAccess access) override;
    std::vector<std::string> file_names() override { return memory.file_names(); }

    MemoryDirectory memory;
    // The size no file grows past: a write across it writes the bytes below it, then fails.  No
    // limit when empty.  A change holds for the files already open too.
    std::optional<uint64_t> write_limit;
    // When set, the first read of every file opened from now on fails.
    bool first_read_fails = false;
};

}  // namespace nuerata::testing_support
