#include "services/windows/windows_directory.hpp"

#include <windows.h>

#include <algorithm>

#include "services/windows/wide_text.hpp"

namespace nuerata {

namespace {

// One read or write moves at most this much: ReadFile and WriteFile count in 32 bits.
constexpr std::size_t kLargestTransfer = std::size_t{1} << 30;

OVERLAPPED at_offset(uint64_t offset) {
    OVERLAPPED where{};
    where.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    where.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return where;
}

class WindowsFile : public ByteFile {
  public:
    explicit WindowsFile(HANDLE handle) : handle_(handle) {}
    ~WindowsFile() override {
        if (handle_ != INVALID_HANDLE_VALUE) {
            ::CloseHandle(handle_);
        }
    }

    std::optional<uint64_t> size() override {
        LARGE_INTEGER size{};
        if (!::GetFileSizeEx(handle_, &size)) {
            return std::nullopt;
        }
        return static_cast<uint64_t>(size.QuadPart);
    }

    std::optional<std::size_t> read_at(uint64_t offset, char* buffer, std::size_t length) override {
        OVERLAPPED where = at_offset(offset);
        DWORD got = 0;
        const DWORD wanted = static_cast<DWORD>(std::min(length, kLargestTransfer));
        if (!::ReadFile(handle_, buffer, wanted, &got, &where)) {
            // Reading from past the end of the file is the end, not an error.
            if (::GetLastError() == ERROR_HANDLE_EOF) {
                return 0;
            }
            return std::nullopt;
        }
        return static_cast<std::size_t>(got);
    }

    bool write_at(uint64_t offset, const char* bytes, std::size_t length) override {
        while (length > 0) {
            OVERLAPPED where = at_offset(offset);
            DWORD put = 0;
            const DWORD wanted = static_cast<DWORD>(std::min(length, kLargestTransfer));
            if (!::WriteFile(handle_, bytes, wanted, &put, &where) || put == 0) {
                return false;
            }
            bytes += put;
            length -= put;
            offset += put;
        }
        return true;
    }

    bool truncate(uint64_t new_size) override {
        LARGE_INTEGER end{};
        end.QuadPart = static_cast<LONGLONG>(new_size);
        return ::SetFilePointerEx(handle_, end, nullptr, FILE_BEGIN) && ::SetEndOfFile(handle_);
    }

    bool sync() override { return ::FlushFileBuffers(handle_) != 0; }

    bool close() override {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return ::CloseHandle(handle) != 0;
    }

  private:
    HANDLE handle_;
};

std::wstring wide_path(const std::string& folder, std::string_view name) {
    return wide_from_utf8(folder) + L"\\" + wide_from_utf8(name);
}

// Whether a found entry is a file to list: not a folder, and not a device either (FindFirstFile
// gives no devices, but a reparse point may lead to one; opening it tells).
bool is_file_entry(const WIN32_FIND_DATAW& entry) {
    return (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
           (entry.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) == 0;
}

// Whether `name` came back from UTF-16 whole: a lone surrogate gives U+FFFD.
bool converts_whole(const std::wstring& wide, const std::string& utf8) {
    return wide_from_utf8(utf8) == wide;
}

}  // namespace

std::unique_ptr<ByteFile> WindowsDirectory::open(std::string_view name, FileAccess access) {
    if (!is_plain_file_name(name) || name.find('\\') != std::string_view::npos ||
        name.find(':') != std::string_view::npos) {
        return nullptr;
    }
    DWORD rights = GENERIC_READ;
    DWORD disposition = OPEN_EXISTING;
    switch (access) {
        case FileAccess::read:
            break;
        case FileAccess::read_write:
            rights |= GENERIC_WRITE;
            break;
        case FileAccess::create:
            rights |= GENERIC_WRITE;
            disposition = OPEN_ALWAYS;
            break;
    }
    // Others may read and write the file meanwhile, as on POSIX: an editor holding a deck open
    // must not hide it from the game.
    const HANDLE handle = ::CreateFileW(wide_path(path_, name).c_str(), rights,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    // Only files on a disk: a device or a pipe named like a data file must not hang the game.
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        ::CloseHandle(handle);
        return nullptr;
    }
    return std::make_unique<WindowsFile>(handle);
}

std::vector<std::string> WindowsDirectory::file_names() {
    std::vector<std::string> names;
    WIN32_FIND_DATAW entry{};
    const HANDLE search = ::FindFirstFileW((wide_from_utf8(path_) + L"\\*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        const std::wstring wide = entry.cFileName;
        const std::string name = utf8_from_wide(wide);
        if (is_file_entry(entry) && is_plain_file_name(name) && converts_whole(wide, name)) {
            names.push_back(name);
        }
    } while (::FindNextFileW(search, &entry));
    ::FindClose(search);
    return names;
}

}  // namespace nuerata
