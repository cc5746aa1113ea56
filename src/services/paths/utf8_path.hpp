// Paths from the program's UTF-8 text and back.  A std::filesystem::path made from a narrow
// string takes its bytes as the C library's locale has them: on Windows that is not UTF-8, and
// a folder named 冒険 would not be found.  Through these the bytes are UTF-8 on every system
// (on POSIX they stay the bytes they are).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace nuerata {

std::filesystem::path path_from_utf8(std::string_view text);
std::string utf8_from_path(const std::filesystem::path& path);

}  // namespace nuerata
