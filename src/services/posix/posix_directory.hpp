// The files of a real folder, for the hosts that run on a real system.
#pragma once

#include <string>

#include "pc98/files.hpp"

namespace nuerata {

class PosixDirectory : public Directory {
  public:
    // The folder `path`; "." is the process's current directory.
    explicit PosixDirectory(std::string path = ".") : path_(std::move(path)) {}

    std::unique_ptr<ByteFile> open(std::string_view name, FileAccess access) override;
    std::vector<std::string> file_names() override;

  private:
    std::string path_;
};

// The folders of the system the program runs on.
using SystemDirectory = PosixDirectory;

}  // namespace nuerata
