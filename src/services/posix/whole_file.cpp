#include "services/posix/whole_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "services/posix/write_all.hpp"

namespace nuerata {

namespace fs = std::filesystem;

namespace {

std::error_code last_error() {
    return {errno, std::system_category()};
}

// `permissions` as the process's umask lets a new file have them.
mode_t masked(fs::perms permissions) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(permissions & fs::perms::all) & ~mask;
}

// Gives the file of `descriptor` its permissions and `bytes` and makes them durable.
std::error_code fill(int descriptor, std::string_view bytes, fs::perms permissions) {
    if (::fchmod(descriptor, masked(permissions)) != 0 ||
        write_all(descriptor, bytes) != bytes.size() || ::fsync(descriptor) != 0) {
        return last_error();
    }
    return {};
}

// Closes `descriptor`, whose writing ended with `error`; the error of either.
std::error_code close_after(int descriptor, std::error_code error) {
    if (::close(descriptor) != 0 && !error) {
        error = last_error();
    }
    return error;
}

// Removes the file at `path` while it is the file `made` still, not one that took the name since.
void remove_if_same(const fs::path& path, const struct stat& made) {
    struct stat now {};
    if (::lstat(path.c_str(), &now) == 0 && now.st_dev == made.st_dev &&
        now.st_ino == made.st_ino) {
        ::unlink(path.c_str());
    }
}

}  // namespace

std::error_code replace_file(const fs::path& path, std::string_view bytes, fs::perms permissions) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::string temporary = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) {
        return last_error();
    }
    std::error_code error = close_after(descriptor, fill(descriptor, bytes, permissions));
    if (!error && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = last_error();
    }
    if (error) {
        ::unlink(temporary.c_str());
    }
    return error;
}

std::error_code create_file(const fs::path& path, std::string_view bytes, fs::perms permissions) {
    const int descriptor =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
               masked(permissions));
    if (descriptor < 0) {
        return last_error();
    }
    struct stat made {};
    std::error_code error =
        ::fstat(descriptor, &made) != 0 ? last_error() : fill(descriptor, bytes, permissions);
    error = close_after(descriptor, error);
    if (error) {
        remove_if_same(path, made);
    }
    return error;
}

}  // namespace nuerata
