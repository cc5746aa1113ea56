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

// Gives the file of `descriptor` its permissions and `bytes`, makes them durable and closes it.
std::error_code fill_and_close(int descriptor, std::string_view bytes, fs::perms permissions) {
    std::error_code error;
    if (::fchmod(descriptor, masked(permissions)) != 0 ||
        write_all(descriptor, bytes) != bytes.size() || ::fsync(descriptor) != 0) {
        error = last_error();
    }
    if (::close(descriptor) != 0 && !error) {
        error = last_error();
    }
    return error;
}

}  // namespace

std::error_code replace_file(const fs::path& path, std::string_view bytes, fs::perms permissions) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::string temporary = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) {
        return last_error();
    }
    std::error_code error = fill_and_close(descriptor, bytes, permissions);
    if (!error && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = last_error();
    }
    if (error) {
        ::unlink(temporary.c_str());
    }
    return error;
}

}  // namespace nuerata
