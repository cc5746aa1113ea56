#include "services/windows/game_folder.hpp"

#include <windows.h>
// After windows.h, which it needs.
#include <knownfolders.h>
#include <shlobj.h>

#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "services/paths/utf8_path.hpp"
#include "services/windows/whole_file.hpp"
#include "services/windows/wide_text.hpp"
#include "services/windows/windows_directory.hpp"

namespace nuerata {

namespace fs = std::filesystem;

namespace {

// Copies the sample deck `source` to `copy`, which must not be there, whole or not at all.
// Returns what went wrong, or an empty text.
std::string copy_whole(const fs::path& source, const fs::path& copy) {
    std::ifstream input(source, std::ios::binary);
    if (!input.is_open()) {
        return std::make_error_code(std::errc::permission_denied).message();
    }
    const std::string bytes{std::istreambuf_iterator<char>(input),
                            std::istreambuf_iterator<char>()};
    if (input.bad()) {
        return std::make_error_code(std::errc::io_error).message();
    }
    const std::error_code error = create_file(copy, bytes);
    return error ? error.message() : "";
}

}  // namespace

fs::path game_folder_path() {
    wchar_t* roaming = nullptr;
    fs::path folder;
    if (::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &roaming) ==
        S_OK) {
        folder = fs::path(roaming) / L"nuerata";
    }
    ::CoTaskMemFree(roaming);
    return folder;
}

bool holds_card_data(const fs::path& folder) {
    WindowsDirectory directory(utf8_from_path(folder));
    return !find_data_files(directory).empty();
}

std::string prepare_game_folder(const fs::path& folder, const fs::path& sample_decks) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        return error.message();
    }
    if (holds_card_data(folder)) {
        return "";
    }
    WindowsDirectory decks(utf8_from_path(sample_decks));
    std::vector<fs::path> copied;
    for (const std::string& name : find_data_files(decks)) {
        const fs::path copy = folder / path_from_utf8(name);
        if (fs::exists(fs::symlink_status(copy, error))) {
            continue;
        }
        const std::string problem = copy_whole(sample_decks / path_from_utf8(name), copy);
        if (!problem.empty()) {
            // A folder with some of the decks would hold card data from then on, and the rest
            // would never be copied: it is left as it was, to be filled at the next start.
            for (const fs::path& made : copied) {
                fs::remove(made, error);
            }
            return "the sample deck " + name + " could not be copied: " + problem;
        }
        copied.push_back(copy);
    }
    return "";
}

}  // namespace nuerata
