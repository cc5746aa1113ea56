/*
 * Finds the deck folders under the build and source trees and lists deck files by extension,
 * built_decks being that listing for ".dat" in the build's folder.
 */
#include "support/sample_decks.hpp"

#include <algorithm>

#include "support/files.hpp"

namespace nuerata::testing_support {

std::filesystem::path built_deck_folder() {
    return build_folder() / "decks";
}

std::filesystem::path deck_source_folder() {
    return source_folder() / "decks";
}

std::vector<std::string> file_names_in(const std::filesystem::path& folder,
                                       const std::string& extension) {
    std::vector<std::string> names;
    // A missing folder gives an empty list instead of an exception from the iterator.
    if (std::filesystem::is_directory(folder)) {
        for (const std::filesystem::directory_entry& entry :
             std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() == extension) {
                names.push_back(entry.path().filename().string());
            }
        }
    }
    // directory_iterator promises no order.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> built_decks() {
    return file_names_in(built_deck_folder(), ".dat");
}

}  // namespace nuerata::testing_support
