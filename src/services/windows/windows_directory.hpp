// The files of a real folder on Windows, for the hosts that run there.
#pragma once

#include <string>

#include "pc98/files.hpp"

namespace nuerata {

class WindowsDirectory : public Directory {
  public:
    // The folder `path`, in UTF-8; "." is the process's current folder.
    explicit WindowsDirectory(std::string path = ".") : path_(std::move(path)) {}

    std::unique_ptr<ByteFile> open(std::string_view name, FileAccess access) override;
    // The names in UTF-8; a name Windows cannot give as UTF-8 (a lone surrogate) is left out,
    // as no file could be opened by it.
    std::vector<std::string> file_names() override;

  private:
    std::string path_;
};

// The folders of the system the program runs on.
using SystemDirectory = WindowsDirectory;

}  // namespace nuerata
