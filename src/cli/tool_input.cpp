#include "cli/tool_input.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "services/posix/posix_directory.hpp"

namespace nuerata {

namespace {

namespace fs = std::filesystem;

// Why the file at `path`, which the game's folder could not open, cannot be read.
std::string why_unopened(const std::string& path, Language language) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return std::strerror(errno);
    }
    if (S_ISDIR(status.st_mode)) {
        return std::strerror(EISDIR);
    }
    if (!S_ISREG(status.st_mode)) {
        return words(language, "tools.not_a_regular_file");
    }
    return std::strerror(::access(path.c_str(), R_OK) != 0 ? errno : EIO);
}

}  // namespace

std::unique_ptr<ByteFile> open_input(const std::string& path, Language language,
                                     std::string& error) {
    const fs::path file(path);
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::unique_ptr<ByteFile> opened =
        PosixDirectory(folder.string()).open(file.filename().string(), FileAccess::read);
    if (!opened) {
        error = file.has_filename() ? why_unopened(path, language) : std::strerror(EISDIR);
    }
    return opened;
}

std::optional<FilePrefix> read_input(const std::string& path, std::size_t limit, Language language,
                                     std::string& error) {
    const std::unique_ptr<ByteFile> file = open_input(path, language, error);
    if (!file) {
        return std::nullopt;
    }
    std::optional<FilePrefix> prefix = read_prefix(*file, limit);
    if (!prefix) {
        error = std::strerror(EIO);
    }
    return prefix;
}

}  // namespace nuerata
