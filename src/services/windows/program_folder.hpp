// Where the running program is, on Windows: what comes with it (SDL2.dll, the sample decks) is
// beside it.
#pragma once

#include <filesystem>

namespace nuerata {

// The folder of the running program (nuerata.exe); empty when Windows does not tell it.
std::filesystem::path program_folder();

}  // namespace nuerata
