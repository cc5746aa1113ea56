// Files on the real disk for tests: a folder of their own, and files written and read whole.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace nuerata::testing_support {

// A new empty folder in the system's temporary folder, named from `prefix`, removed with all it
// holds when this goes.  Throws when the folder cannot be made.
class TemporaryFolder {
  public:
    explicit TemporaryFolder(const std::string& prefix = "nuerata");
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// The bytes of a file; empty when it is missing.
std::string read_file(const std::filesystem::path& path);

// Makes `path` hold exactly `bytes`.
void write_file(const std::filesystem::path& path, const std::string& bytes);

// The names of what `folder` holds, sorted.
std::vector<std::string> names_in(const std::filesystem::path& folder);

// The repository's folder, and the build folder the tests were built in.
std::filesystem::path source_folder();
std::filesystem::path build_folder();

}  // namespace nuerata::testing_support
