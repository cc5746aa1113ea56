#include "services/posix/game_folder.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "services/posix/posix_directory.hpp"
#include "services/posix/whole_file.hpp"

namespace nuerata {

namespace fs = std::filesystem;

namespace {

// The bytes of `source` and the permissions its copy gets: the sample's, as a new file gets them,
// and the owner may always write, for the player may edit the copy, even of a deck installed
// read-only.  False, with errno set, when it cannot be read.
bool read_sample(const fs::path& source, std::string& bytes, fs::perms& permissions) {
    const int input = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (input < 0) {
        return false;
    }
    struct stat status {};
    bool read = ::fstat(input, &status) == 0;
    permissions = fs::perms(status.st_mode & 0777) | fs::perms::owner_read | fs::perms::owner_write;
    std::vector<char> buffer(std::size_t{1} << 16);
    while (read) {
        const ssize_t got = ::read(input, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            read = got == 0;
            break;
        }
        bytes.append(buffer.data(), static_cast<std::size_t>(got));
    }
    const int error = errno;
    ::close(input);
    errno = error;
    return read;
}

// Copies the sample deck `source` to `copy` whole or not at all.  Returns what went wrong, or an
// empty text.
std::string copy_whole(const fs::path& source, const fs::path& copy) {
    std::string bytes;
    fs::perms permissions{};
    if (!read_sample(source, bytes, permissions)) {
        return std::strerror(errno);
    }
    const std::error_code error = replace_file(copy, bytes, permissions);
    return error ? error.message() : "";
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
    return directory.holds_file(
        [](std::string_view name) { return has_data_extension(name) && is_plain_file_name(name); });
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
