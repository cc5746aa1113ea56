// The sample decks as the build made them, for tests that load or play them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace nuerata::testing_support {

// The folder the build puts the decks in, and the folder of their sources.
std::filesystem::path built_deck_folder();
std::filesystem::path deck_source_folder();

// The names of the files in `folder` ending in `extension`, sorted.
std::vector<std::string> file_names_in(const std::filesystem::path& folder,
                                       const std::string& extension);
// The built decks' file names, sorted as the data file chooser lists them.
std::vector<std::string> built_decks();

}  // namespace nuerata::testing_support
