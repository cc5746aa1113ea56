// Games in a window compared with the same games on the headless host: the frame the pixel
// display draws of a headless game given the same keys, and what it saved.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "pc98/keyboard.hpp"
#include "services/pixels/pixel_display.hpp"
#include "support/deck_file.hpp"
#include "support/xvfb.hpp"

namespace nuerata::testing_support {

using Decks = std::map<std::string, DeckFile>;

// What a headless game with `decks` shows after `keys`, drawn by the pixel display, and what it
// saved.
struct HeadlessGame {
    PixelDisplay frame;
    std::string saved_works;
    std::string work, genre;  // the work on the screen and the genre's line, Shift-JIS
};

HeadlessGame play_headless(const Decks& decks, const std::vector<Keystroke>& keys);

// Whether `capture` shows `frame` where the window places it, and black everywhere else.
bool shows_frame(const Capture& capture, const PixelDisplay& frame);

// The capture as a PPM picture, to be looked at.
void write_capture(const Capture& capture, const std::filesystem::path& path);

// The saved works past the date line that opens each game's header.
std::string past_the_date(const std::string& bytes);

}  // namespace nuerata::testing_support
