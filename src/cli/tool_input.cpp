/*
 * Opens a file named on the command line through the folder class and, when that fails, finds a
 * reason to show. The reason comes from a second look at the path in why_unopened, not from the
 * failed open itself. read_input builds on open_input and passes its error on unchanged.
 */
#include "cli/tool_input.hpp"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "services/paths/utf8_path.hpp"
#ifdef _WIN32
#include "services/windows/windows_directory.hpp"
#else
#include "services/posix/posix_directory.hpp"
#endif

namespace nuerata {

namespace {

namespace fs = std::filesystem;

// Why the file at `path`, which the game's folder could not open, cannot be read.
#ifdef _WIN32
std::string why_unopened(const std::string& path, Language language) {
    std::error_code error;
    const fs::file_status status = fs::status(path_from_utf8(path), error);
    // A status that could not be determined also counts as not existing, so it too is reported as
    // a missing file.
    if (!fs::exists(status)) {
        return std::strerror(ENOENT);
    }
    if (fs::is_directory(status)) {
        return std::strerror(EISDIR);
    }
    return fs::is_regular_file(status) ? std::strerror(EACCES)
                                       : words(language, "tools.not_a_regular_file");
}
#else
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
    // A regular file that access() finds readable but that still did not open is reported as an
    // I/O error.
    return std::strerror(::access(path.c_str(), R_OK) != 0 ? errno : EIO);
}
#endif

}  // namespace

std::unique_ptr<ByteFile> open_input(const std::string& path, Language language,
                                     std::string& error) {
    const fs::path file = path_from_utf8(path);
    // A bare name such as cards.dat has no parent path, so it is looked up in the current folder.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::unique_ptr<ByteFile> opened = SystemDirectory(utf8_from_path(folder))
                                           .open(utf8_from_path(file.filename()), FileAccess::read);
    if (!opened) {
        // A path that ends in a separator, such as cards/, has no file name and is reported as a
        // directory.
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
