// The files of a directory, read so that a signal that ends the game acts during a long read
// too, not only at the game's next wait.
//
// Before every read, the files ask whether such a signal came (`pending_signal` gives its
// number, or 0) and if so end the game as a wait would, by throwing GameInterrupted.  Writes are
// never cut short, so that a save still lands whole or not at all.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pc98/files.hpp"

namespace nuerata {

class InterruptibleDirectory : public Directory {
  public:
    InterruptibleDirectory(Directory& directory, std::function<int()> pending_signal)
        : directory_(directory), pending_signal_(std::move(pending_signal)) {}

    std::unique_ptr<ByteFile> open(std::string_view name, FileAccess access) override;
    std::vector<std::string> file_names() override { return directory_.file_names(); }

  private:
    Directory& directory_;
    std::function<int()> pending_signal_;
};

}  // namespace nuerata
