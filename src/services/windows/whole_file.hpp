// Files written whole or not at all on Windows: the bytes go to a temporary file of the same
// folder, reach the disk (FlushFileBuffers), and only then take the file's name
// (MoveFileExW, written through).  Windows' rename() cannot replace a file that is there.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace nuerata {

// Makes the file at `path` hold `bytes`, replacing what is there.  Returns what went wrong, or
// an empty text; on a failure the file is as it was.
std::string write_whole_file(const std::filesystem::path& path, std::string_view bytes);

// Copies the file `source` to `copy`, which must not be there: never over a file, whatever it
// holds.  Returns what went wrong, or an empty text; on a failure there is no `copy`.
std::string copy_whole_file(const std::filesystem::path& source, const std::filesystem::path& copy);

}  // namespace nuerata
