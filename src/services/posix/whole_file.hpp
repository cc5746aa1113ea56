// Files written whole: a file replaced gets its bytes on the disk before it takes its name, so a
// failure at any point (a full disk, a size limit, the process killed) leaves what the name held
// as it was; a new file is made only where the name holds nothing.
#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace nuerata {

// The permissions a new file asks for, of which the process's umask takes its bits off.
constexpr std::filesystem::perms NEW_FILE_PERMISSIONS =
    std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
    std::filesystem::perms::group_read | std::filesystem::perms::group_write |
    std::filesystem::perms::others_read | std::filesystem::perms::others_write;

// Writes `bytes` as the file at `path`, replacing what the name holds: through a temporary file
// of the same folder that this call alone made (so nothing planted there, a link or a file, is
// written through or destroyed), renamed to `path` once it is on the disk.  A link at `path` is
// itself replaced, its target left alone.  Gives what went wrong, with the temporary file gone.
std::error_code replace_file(const std::filesystem::path& path, std::string_view bytes,
                             std::filesystem::perms permissions = NEW_FILE_PERMISSIONS);

// Writes `bytes` as a new file at `path`: file_exists, and nothing written, when the name holds
// anything, a link too, even one that leads nowhere, so that the name is never a way elsewhere.
// The bytes are on the disk before it returns; when writing fails, the file it made is removed.
std::error_code create_file(const std::filesystem::path& path, std::string_view bytes,
                            std::filesystem::perms permissions = NEW_FILE_PERMISSIONS);

}  // namespace nuerata
