// The player's own game folder: where the game plays when the folder it was given holds no
// card data file.  It is $XDG_DATA_HOME/nuerata (~/.local/share/nuerata by default), made on
// first use with copies of the sample decks, and it keeps rata.txt too.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace nuerata {

// The game folder by the XDG rules: $XDG_DATA_HOME/nuerata when that is an absolute folder,
// else $HOME/.local/share/nuerata; empty when HOME is not absolute either.
std::filesystem::path game_folder_path(std::string_view xdg_data_home, std::string_view home);

// Whether `folder` holds a card data file (*.dat), as the game lists them.
bool holds_card_data(const std::filesystem::path& folder);

// Makes the game folder when it is missing and, while it holds no card data file, copies the
// sample decks (the *.dat files of `sample_decks`, when that folder exists) into it.  A file
// already there is never replaced, so decks the player changed or removed stay as they are once
// the folder has decks.  Each copy lands whole or not at all; when one fails, the copies made
// before it are removed, so that the next start fills the folder again.  Returns what went
// wrong, or an empty text.
std::string prepare_game_folder(const std::filesystem::path& folder,
                                const std::filesystem::path& sample_decks);

}  // namespace nuerata
