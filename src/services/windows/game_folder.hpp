// The player's own game folder on Windows: where the game plays when the folder it was given
// holds no card data file.  It is %APPDATA%\nuerata (the roaming application data of the user),
// made on first use with copies of the sample decks, and it keeps rata.txt too.
#pragma once

#include <filesystem>
#include <string>

namespace nuerata {

// %APPDATA%\nuerata as the shell names it; empty when it names none.
std::filesystem::path game_folder_path();

// Whether `folder` holds a card data file (*.dat), as the game lists them.
bool holds_card_data(const std::filesystem::path& folder);

// Makes the game folder when it is missing and, while it holds no card data file, copies the
// sample decks (the *.dat files of `sample_decks`, when that folder exists) into it, as on
// POSIX: a file there is never replaced, each copy lands whole or not at all, and when one
// fails the copies made before it are removed.  Returns what went wrong, or an empty text.
std::string prepare_game_folder(const std::filesystem::path& folder,
                                const std::filesystem::path& sample_decks);

}  // namespace nuerata
