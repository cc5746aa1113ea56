#include "services/posix/game_folder.hpp"

#include <system_error>

#include "services/posix/posix_directory.hpp"

namespace nuerata {

namespace fs = std::filesystem;

fs::path game_folder_path(std::string_view xdg_data_home, std::string_view home) {
    const fs::path data_home(xdg_data_home);
    if (data_home.is_absolute()) {
        return data_home / "nuerata";
    }
    const fs::path home_folder(home);
    if (home_folder.is_absolute()) {
        return home_folder / ".local" / "share" / "nuerata";
    }
    return {};
}

bool holds_card_data(const fs::path& folder) {
    PosixDirectory directory(folder.string());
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
    PosixDirectory decks(sample_decks.string());
    for (const std::string& name : find_data_files(decks)) {
        const fs::path copy = folder / name;
        // Never over a file that is there, whatever it holds.
        if (!fs::copy_file(sample_decks / name, copy, fs::copy_options::skip_existing, error) &&
            error) {
            return error.message();
        }
        // The player may edit a copy, even of a deck installed read-only.
        fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add,
                        error);
    }
    return "";
}

}  // namespace nuerata
