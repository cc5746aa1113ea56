#include "services/windows/whole_file.hpp"

#include <windows.h>

#include <atomic>
#include <optional>
#include <vector>

#include "services/windows/wide_text.hpp"

namespace nuerata {

namespace fs = std::filesystem;

namespace {

// A handle closed when this goes.
class Handle {
  public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() { close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }
    bool close() {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return handle == INVALID_HANDLE_VALUE || ::CloseHandle(handle) != 0;
    }

  private:
    HANDLE handle_;
};

std::string last_error() {
    return windows_error_text(::GetLastError());
}

bool write_all(HANDLE file, const char* bytes, std::size_t length) {
    while (length > 0) {
        DWORD put = 0;
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(length, 1u << 30));
        if (!::WriteFile(file, bytes, wanted, &put, nullptr) || put == 0) {
            return false;
        }
        bytes += put;
        length -= put;
    }
    return true;
}

// A new file of `folder` that this call alone made, named from `name` ("rata.txt" gives
// ".rata.txt.1a2b3c4d"); its path in `temporary`.
std::optional<HANDLE> make_temporary(const fs::path& folder, const fs::path& name,
                                     fs::path& temporary) {
    static std::atomic<unsigned> made{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        const unsigned long long mark =
            ::GetTickCount64() * 7919u + ::GetCurrentProcessId() * 131u + made.fetch_add(1);
        wchar_t suffix[20];
        ::swprintf(suffix, 20, L".%08llx", mark & 0xFFFFFFFFull);
        temporary = folder / (L"." + name.native() + suffix);
        const HANDLE file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            return file;
        }
        if (::GetLastError() != ERROR_FILE_EXISTS && ::GetLastError() != ERROR_ALREADY_EXISTS) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Writes what `fill` puts into a temporary file beside `path`, makes it durable and moves it to
// `path` with `move_flags`.  Returns what went wrong, or an empty text.
template <typename Fill>
std::string write_through_temporary(const fs::path& path, DWORD move_flags, Fill fill) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(L".");
    fs::path temporary;
    const std::optional<HANDLE> made = make_temporary(folder, path.filename(), temporary);
    if (!made) {
        return last_error();
    }
    Handle file(*made);
    std::string problem = fill(file.get());
    if (problem.empty() && !::FlushFileBuffers(file.get())) {
        problem = last_error();
    }
    if (!file.close() && problem.empty()) {
        problem = last_error();
    }
    if (problem.empty() &&
        ::MoveFileExW(temporary.c_str(), path.c_str(), move_flags | MOVEFILE_WRITE_THROUGH)) {
        return "";
    }
    if (problem.empty()) {
        problem = last_error();
    }
    ::DeleteFileW(temporary.c_str());
    return problem;
}

}  // namespace

std::string write_whole_file(const fs::path& path, std::string_view bytes) {
    return write_through_temporary(
        path, MOVEFILE_REPLACE_EXISTING, [bytes](HANDLE file) -> std::string {
            return write_all(file, bytes.data(), bytes.size()) ? "" : last_error();
        });
}

std::string copy_whole_file(const fs::path& source, const fs::path& copy) {
    Handle input(::CreateFileW(source.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!input.valid()) {
        return last_error();
    }
    // No MOVEFILE_REPLACE_EXISTING: a file that appeared meanwhile stays.
    return write_through_temporary(copy, 0, [&input](HANDLE file) -> std::string {
        std::vector<char> buffer(std::size_t{1} << 16);
        for (;;) {
            DWORD got = 0;
            if (!::ReadFile(input.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &got,
                            nullptr)) {
                return last_error();
            }
            if (got == 0) {
                return "";
            }
            if (!write_all(file, buffer.data(), got)) {
                return last_error();
            }
        }
    });
}

}  // namespace nuerata
