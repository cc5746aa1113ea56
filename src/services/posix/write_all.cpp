#include "services/posix/write_all.hpp"

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>

namespace nuerata {

namespace {

// Calls `write_from(done, piece)` with the bytes after the first `done` until all are written or
// a write fails other than by a signal; gives how many were written.
template <typename WriteFrom>
std::size_t write_each(std::string_view bytes, WriteFrom write_from) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = write_from(done, bytes.substr(done));
        if (put > 0) {
            done += static_cast<std::size_t>(put);
        } else if (put < 0 && errno != EINTR) {
            break;
        }
    }
    return done;
}

}  // namespace

std::size_t write_all(int descriptor, std::string_view bytes) {
    return write_each(bytes, [descriptor](std::size_t, std::string_view piece) {
        return ::write(descriptor, piece.data(), piece.size());
    });
}

std::size_t write_all_at(int descriptor, std::string_view bytes, uint64_t offset) {
    return write_each(bytes, [descriptor, offset](std::size_t done, std::string_view piece) {
        return ::pwrite(descriptor, piece.data(), piece.size(), static_cast<off_t>(offset + done));
    });
}

}  // namespace nuerata
