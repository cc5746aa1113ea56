#include "services/posix/posix_directory.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "services/posix/write_all.hpp"

namespace nuerata {

namespace {

class PosixFile : public ByteFile {
  public:
    explicit PosixFile(int descriptor) : descriptor_(descriptor) {}
    ~PosixFile() override {
        // -1 marks a descriptor that close has already given up; its old number may since belong
        // to another open file.
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }

    std::optional<uint64_t> size() override {
        struct stat status {};
        if (::fstat(descriptor_, &status) != 0) {
            return std::nullopt;
        }
        return static_cast<uint64_t>(status.st_size);
    }

    std::optional<std::size_t> read_at(uint64_t offset, char* buffer, std::size_t length) override {
        // A signal can interrupt the read before any byte arrives, so EINTR tries again. The count
        // may be less than `length`, and is 0 at the end of the file.
        for (;;) {
            const ssize_t got = ::pread(descriptor_, buffer, length, static_cast<off_t>(offset));
            if (got >= 0) {
                return static_cast<std::size_t>(got);
            }
            if (errno != EINTR) {
                return std::nullopt;
            }
        }
    }

    bool write_at(uint64_t offset, const char* bytes, std::size_t length) override {
        return write_all_at(descriptor_, std::string_view(bytes, length), offset) == length;
    }

    bool truncate(uint64_t new_size) override {
        return ::ftruncate(descriptor_, static_cast<off_t>(new_size)) == 0;
    }

    // EINVAL means the file does not support syncing, which counts as success here.
    bool sync() override { return ::fsync(descriptor_) == 0 || errno == EINVAL; }

    bool close() override {
        const int descriptor = descriptor_;
        // Cleared before the call, so that the destructor does not close it again even when
        // ::close reports a failure.
        descriptor_ = -1;
        return ::close(descriptor) == 0;
    }

  private:
    int descriptor_;
};

bool is_regular_file(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// Whether the entry `name` of `folder`, of the type `type` (d_type), names a regular file.  The
// entry's own type spares a stat of each file of a large folder; a link, or a file system that
// gives no type, is asked where it leads.
bool is_regular_entry(unsigned char type, std::string_view name, const std::string& folder) {
    if (type == DT_REG) {
        return true;
    }
    return (type == DT_LNK || type == DT_UNKNOWN) &&
           is_regular_file(folder + "/" + std::string(name));
}

}  // namespace

std::unique_ptr<ByteFile> PosixDirectory::open(std::string_view name, FileAccess access) {
    if (!is_plain_file_name(name)) {
        return nullptr;
    }
    const std::string path = path_ + "/" + std::string(name);
    int flags = O_CLOEXEC | O_NOCTTY;
    switch (access) {
        case FileAccess::read:
            flags |= O_RDONLY;
            break;
        case FileAccess::read_write:
            flags |= O_RDWR;
            break;
        case FileAccess::create:
            // Without O_TRUNC, a file that already exists keeps its contents.
            flags |= O_RDWR | O_CREAT;
            break;
    }
    // Only regular files: a fifo or a device named like a data file must not hang the game.
    const int descriptor = ::open(path.c_str(), flags | O_NONBLOCK, 0644);
    if (descriptor < 0) {
        return nullptr;
    }
    struct stat status {};
    // Asks the descriptor, not the path, so the answer is about the very file that was opened.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return nullptr;
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return std::make_unique<PosixFile>(descriptor);
}

void PosixDirectory::for_each_file(const std::function<bool(std::string&&)>& take) {
    DIR* directory = ::opendir(path_.c_str());
    if (directory == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(directory)) {
        std::string name = entry->d_name;
        if (is_plain_file_name(name) && is_regular_entry(entry->d_type, name, path_) &&
            !take(std::move(name))) {
            break;
        }
    }
    ::closedir(directory);
}

std::vector<std::string> PosixDirectory::file_names() {
    std::vector<std::string> names;
    for_each_file([&names](std::string&& name) {
        names.push_back(std::move(name));
        return true;
    });
    return names;
}

#ifdef __linux__
// The folder's entries are read a few at a time (getdents64, a small buffer): a search that ends
// at its first find then costs a little of what a listing does, where readdir's first read
// takes a thousand entries (32 KiB) whatever is wanted.
bool PosixDirectory::holds_file(const std::function<bool(std::string_view)>& wanted) {
    const int folder = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        return false;
    }
    alignas(dirent64) char entries[4096];
    bool found = false;
    ssize_t got = 0;
    while (!found && (got = ::getdents64(folder, entries, sizeof entries)) > 0) {
        for (ssize_t at = 0; at < got && !found;) {
            const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
            at += entry->d_reclen;
            const std::string_view name = entry->d_name;
            found = is_plain_file_name(name) && wanted(name) &&
                    is_regular_entry(entry->d_type, name, path_);
        }
    }
    ::close(folder);
    return found;
}
#else
bool PosixDirectory::holds_file(const std::function<bool(std::string_view)>& wanted) {
    bool found = false;
    for_each_file([&](std::string&& name) {
        found = wanted(name);
        return !found;
    });
    return found;
}
#endif

}  // namespace nuerata
