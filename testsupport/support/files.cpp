/*
 * Gives tests a scratch folder on the real disk, and whole-file reads and writes. A
 * TemporaryFolder makes its folder on construction, with mkdtemp or, on Windows, by trying names
 * until one is free, and removes it on destruction. Files are opened in binary mode, so CR LF and
 * other bytes come back as they were written.
 */
#include "support/files.hpp"

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <iterator>
#include <system_error>

namespace nuerata::testing_support {

#ifdef _WIN32
// Windows' C library has no mkdtemp: a new folder by a name not yet taken.
TemporaryFolder::TemporaryFolder(const std::string& prefix) {
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    static unsigned made = 0;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        // With the prefix "nuerata", a clock count of 1234567 and `made` at 0: 1234567 ^ 9 is
        // 1234574, so the name is "nuerata-234574-0". The counter keeps names apart within one
        // process.
        path_ = base / (prefix + "-" + std::to_string((now ^ (now >> 17)) % 1000000) + "-" +
                        std::to_string(made++));
        // False means the folder was there already, so the next name is tried.
        if (std::filesystem::create_directory(path_)) {
            return;
        }
    }
    throw std::filesystem::filesystem_error("no temporary folder", base,
                                            std::make_error_code(std::errc::file_exists));
}
#else
TemporaryFolder::TemporaryFolder(const std::string& prefix) {
    // mkdtemp overwrites the six X's in place, so it needs a buffer of its own.
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::filesystem::filesystem_error("no temporary folder", pattern,
                                                std::error_code(errno, std::generic_category()));
    }
    path_ = pattern;
}
#endif

TemporaryFolder::~TemporaryFolder() {
    // With an error code remove_all reports failure without throwing, which in a destructor would
    // end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> names_in(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::filesystem::path source_folder() {
    return NUERATA_SOURCE_DIR;
}

std::filesystem::path build_folder() {
    return NUERATA_BINARY_DIR;
}

}  // namespace nuerata::testing_support
