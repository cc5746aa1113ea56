// F12 in the window: the picture of the work on the screen (or of the whole screen when there is
// no work) saved as a PNG in the game's folder, and the work's share text on the clipboard.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "hosts/window/window.hpp"
#include "pc98/host.hpp"

namespace nuerata {

// The work on the screen, in Shift-JIS: its text as it would be saved and its deck's genre, one
// line.
struct CurrentWork {
    std::string text;
    std::string genre;
};

// Where F12 saves, and what it asks for the work on the screen (none while there is none).
struct WindowShare {
    std::filesystem::path folder;
    std::function<std::optional<CurrentWork>()> current_work;
};

// Saves and copies as above and gives the title bar's message: where the picture went and
// whether the text was copied, or why nothing was saved.  The picture taken at `now` is a new
// file of `folder`, nuerata-2026-12-20-090501.png, with -2, -3, ... before the extension while
// the name holds anything (a file, or a link, which is never followed): no file is replaced, and
// the picture never lands outside the folder.
std::string share_from_window(Window& window, const std::optional<CurrentWork>& work,
                              const std::filesystem::path& folder, const DateTime& now);

}  // namespace nuerata
