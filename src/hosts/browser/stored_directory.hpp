// The game's current directory in a web page: the files the page keeps (page.hpp).
//
// An open file is a copy in memory; a sync hands its whole content to the page to store, with
// the content it was made from, and succeeds only once the browser has stored it.  So a save that
// the browser refuses (its storage full) fails as a full disk fails, and the game shows no work as
// saved that is not.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/browser/page.hpp"
#include "pc98/files.hpp"

namespace nuerata {

class StoredDirectory : public Directory {
  public:
    explicit StoredDirectory(PageFiles& files) : files_(files) {}

    std::unique_ptr<ByteFile> open(std::string_view name, FileAccess access) override;
    std::vector<std::string> file_names() override { return files_.names(); }

  private:
    PageFiles& files_;
};

}  // namespace nuerata
