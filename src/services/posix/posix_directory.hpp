// The files of a real folder, for the hosts that run on a real system.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "pc98/files.hpp"

namespace nuerata {

class PosixDirectory : public Directory {
  public:
    // The folder `path`; "." is the process's current directory.
    explicit PosixDirectory(std::string path = ".") : path_(std::move(path)) {}

    std::unique_ptr<ByteFile> open(std::string_view name, FileAccess access) override;
    std::vector<std::string> file_names() override;
    // Whether a regular file of this folder has a name that `wanted` accepts: the folder is read
    // only as far as the first.
    bool holds_file(const std::function<bool(std::string_view)>& wanted);

  private:
    // Calls `take` with the name of each regular file until it returns false.
    void for_each_file(const std::function<bool(std::string&&)>& take);

    std::string path_;
};

// The folders of the system the program runs on.
using SystemDirectory = PosixDirectory;

}  // namespace nuerata
