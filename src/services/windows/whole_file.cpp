/*
 * Both replace_file and create_file run through write_through_temporary and differ only in the
 * move flag they pass. The first failure is the one reported: later steps are skipped, except
 * closing the handle, and the temporary file is deleted. Windows' codes pass through windows_error
 * on the way out.
 */
#include "services/windows/whole_file.hpp"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cwchar>

namespace nuerata {

namespace fs = std::filesystem;

namespace {

std::error_code last_error() {
    return windows_error(::GetLastError());
}

// WriteFile counts in 32 bits and may put fewer bytes than asked, so each turn goes on after what
// was put: 2.5 GiB takes at least three writes. A write that puts nothing ends the loop, which
// would otherwise never finish.
bool write_all(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD put = 0;
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        if (!::WriteFile(file, bytes.data(), wanted, &put, nullptr) || put == 0) {
            return false;
        }
        bytes.remove_prefix(put);
    }
    return true;
}

// A new file of `folder` that this call alone made, named from `name` ("rata.txt" gives
// ".rata.txt.1a2b3c4d"), open for writing; its path in `temporary`.
HANDLE make_temporary(const fs::path& folder, const fs::path& name, fs::path& temporary) {
    static std::atomic<unsigned> made{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The counter tells calls of one process apart; the ticks and process id make clashes with
        // others unlikely. CREATE_NEW is what makes the file this call's own.
        const unsigned long long mark =
            ::GetTickCount64() * 7919u + ::GetCurrentProcessId() * 131u + made.fetch_add(1);
        wchar_t suffix[20];
        std::swprintf(suffix, 20, L".%08llx", mark & 0xFFFFFFFFull);
        temporary = folder / (L"." + name.native() + suffix);
        const HANDLE file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        // Only a taken name is worth another try. Other failures return at once, with
        // GetLastError() still set for the caller.
        if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) {
            return file;
        }
    }
    return INVALID_HANDLE_VALUE;
}

// Writes `bytes` to a temporary file beside `path`, makes it durable and moves it to `path` with
// `move_flags`.
std::error_code write_through_temporary(const fs::path& path, std::string_view bytes,
                                        fs::perms permissions, DWORD move_flags) {
    // A bare "rata.txt" has no parent, so its temporary file goes in the current folder.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(L".");
    fs::path temporary;
    const HANDLE file = make_temporary(folder, path.filename(), temporary);
    if (file == INVALID_HANDLE_VALUE) {
        return last_error();
    }
    std::error_code error;
    if (!write_all(file, bytes) || !::FlushFileBuffers(file)) {
        error = last_error();
    }
    // Closed even after a failed write, and before the move: the handle shares nothing, so the
    // file could not be renamed or deleted while it is open.
    if (!::CloseHandle(file) && !error) {
        error = last_error();
    }
    // Set before the move, so the file is already read-only when it takes its name. Only
    // owner_write counts here.
    if (!error && (permissions & fs::perms::owner_write) == fs::perms::none &&
        !::SetFileAttributesW(temporary.c_str(), FILE_ATTRIBUTE_READONLY)) {
        error = last_error();
    }
    if (!error &&
        !::MoveFileExW(temporary.c_str(), path.c_str(), move_flags | MOVEFILE_WRITE_THROUGH)) {
        error = last_error();
    }
    // The read-only attribute is cleared first, as DeleteFileW refuses a read-only file.
    if (error) {
        ::SetFileAttributesW(temporary.c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileW(temporary.c_str());
    }
    return error;
}

}  // namespace

std::error_code windows_error(unsigned long code) {
    switch (code) {
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return std::make_error_code(std::errc::file_exists);
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
            return std::make_error_code(std::errc::no_such_file_or_directory);
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return std::make_error_code(std::errc::permission_denied);
        case ERROR_WRITE_PROTECT:
            return std::make_error_code(std::errc::read_only_file_system);
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return std::make_error_code(std::errc::no_space_on_device);
        case ERROR_FILENAME_EXCED_RANGE:
            return std::make_error_code(std::errc::filename_too_long);
        default:
            // Codes without a case above keep their number and Windows' own message.
            return {static_cast<int>(code), std::system_category()};
    }
}

std::error_code replace_file(const fs::path& path, std::string_view bytes, fs::perms permissions) {
    return write_through_temporary(path, bytes, permissions, MOVEFILE_REPLACE_EXISTING);
}

std::error_code create_file(const fs::path& path, std::string_view bytes, fs::perms permissions) {
    // Without MOVEFILE_REPLACE_EXISTING the move itself refuses a name that holds anything, a file
    // that appeared meanwhile too.
    return write_through_temporary(path, bytes, permissions, 0);
}

}  // namespace nuerata
