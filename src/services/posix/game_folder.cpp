#include "services/posix/game_folder.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "services/posix/posix_directory.hpp"

namespace nuerata {

namespace fs = std::filesystem;

namespace {

// Writes all of `bytes` to `descriptor`; false with errno set when that fails.
bool write_all(int descriptor, const char* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t put = ::write(descriptor, bytes, length);
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes += put;
        length -= static_cast<std::size_t>(put);
    }
    return true;
}

// Copies the bytes and the permissions of `source` to `descriptor` and makes them durable; errno
// tells what failed.  The player may edit the copy, even of a deck installed read-only.
bool copy_bytes(const fs::path& source, int descriptor) {
    const int input = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (input < 0) {
        return false;
    }
    // The sample's permissions as a new file gets them, and the owner may always write.
    struct stat status {};
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fstat(input, &status) != 0 ||
        ::fchmod(descriptor, ((status.st_mode & 0777) | S_IRUSR | S_IWUSR) & ~mask) != 0) {
        const int error = errno;
        ::close(input);
        errno = error;
        return false;
    }
    std::vector<char> buffer(std::size_t{1} << 16);
    bool copied = true;
    for (;;) {
        const ssize_t got = ::read(input, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            copied = got == 0;
            break;
        }
        if (!write_all(descriptor, buffer.data(), static_cast<std::size_t>(got))) {
            copied = false;
            break;
        }
    }
    const int error = errno;
    ::close(input);
    errno = error;
    return copied && ::fsync(descriptor) == 0;
}

// Copies the sample deck `source` to `copy` whole or not at all: the bytes go to a temporary
// file of the same folder, reach the disk, and only then take the deck's name.  Returns what went
// wrong, or an empty text.
std::string copy_whole(const fs::path& source, const fs::path& copy) {
    std::string temporary = (copy.parent_path() / ("." + copy.filename().string() + ".XXXXXX"));
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) {
        return std::strerror(errno);
    }
    bool done = copy_bytes(source, descriptor);
    int error = errno;
    if (::close(descriptor) != 0 && done) {
        done = false;
        error = errno;
    }
    if (done && ::rename(temporary.c_str(), copy.c_str()) != 0) {
        done = false;
        error = errno;
    }
    if (!done) {
        ::unlink(temporary.c_str());
        return std::strerror(error);
    }
    return "";
}

// Makes the folder's new entries durable.
void sync_folder(const fs::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

}  // namespace

fs::path game_folder_path(std::string_view xdg_data_home, std::string_view home) {
    const fs::path data_home(xdg_data_home);
    if (data_home.is_absolute()) {
        return data_home / "nuerata";
    }
    const fs::path home_folder(home);
    if (home_folder.is_absolute()) {
        return home_folder / ".local" / "share" / "nuerata";
    }
    return {};
}

bool holds_card_data(const fs::path& folder) {
    PosixDirectory directory(folder.string());
    return !find_data_files(directory).empty();
}

std::string prepare_game_folder(const fs::path& folder, const fs::path& sample_decks) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        return error.message();
    }
    if (holds_card_data(folder)) {
        return "";
    }
    PosixDirectory decks(sample_decks.string());
    std::vector<fs::path> copied;
    for (const std::string& name : find_data_files(decks)) {
        const fs::path copy = folder / name;
        // Never over a file that is there, whatever it holds.
        if (fs::exists(fs::symlink_status(copy, error))) {
            continue;
        }
        const std::string problem = copy_whole(sample_decks / name, copy);
        if (!problem.empty()) {
            // A folder with some of the decks would hold card data from then on, and the rest
            // would never be copied: it is left as it was, to be filled at the next start.
            for (const fs::path& made : copied) {
                fs::remove(made, error);
            }
            return "the sample deck " + name + " could not be copied: " + problem;
        }
        copied.push_back(copy);
    }
    sync_folder(folder);
    return "";
}

}  // namespace nuerata
