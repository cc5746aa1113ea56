// Files written whole on Windows, as services/posix/whole_file.hpp writes them on POSIX: the
// bytes go to a temporary file of the same folder, reach the disk (FlushFileBuffers), and only
// then take the file's name (MoveFileExW, written through), so that a failure at any point
// leaves what the name held as it was.  (Windows' rename() cannot replace a file that is there.)
#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace nuerata {

// The permissions a new file asks for, as on POSIX; Windows' files take the folder's rights.
constexpr std::filesystem::perms NEW_FILE_PERMISSIONS =
    std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
    std::filesystem::perms::group_read | std::filesystem::perms::group_write |
    std::filesystem::perms::others_read | std::filesystem::perms::others_write;

// Writes `bytes` as the file at `path`, replacing what the name holds.  Gives what went wrong,
// with the temporary file gone.  Without owner_write in `permissions` the file is read-only.
std::error_code replace_file(const std::filesystem::path& path, std::string_view bytes,
                             std::filesystem::perms permissions = NEW_FILE_PERMISSIONS);

// Writes `bytes` as a new file at `path`: file_exists, and nothing written, when the name holds
// anything.  The bytes are on the disk before it returns; when writing fails, nothing is left.
std::error_code create_file(const std::filesystem::path& path, std::string_view bytes,
                            std::filesystem::perms permissions = NEW_FILE_PERMISSIONS);

// A Windows error code (GetLastError()) as the C library's errno would say it where there is one
// (file_exists, permission_denied, no_space_on_device...), else as Windows' own.
std::error_code windows_error(unsigned long code);

}  // namespace nuerata
