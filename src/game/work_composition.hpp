// The work (作品): the entries of the WorkEntry table turned into one text, shown in the work
// box and kept in WorkText for saving.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "tables/tables.hpp"

namespace nuerata {

// The longest WorkText kept, in bytes: with the newline of its saved line and a terminator it
// still fits the 200-byte buffer.
inline constexpr int16_t WORK_TEXT_MAX_LENGTH = static_cast<int16_t>(WORK_TEXT_SIZE - 2);

// Room for a phrase's piece: the 30-character copy with its zero fill (two bytes a character)
// and a terminator.  The 30 characters, and the 12 of a continuation, are the original's counts;
// its 42-byte piece did not hold the zero fill of the first.
inline constexpr uint16_t PIECE_CHARS = 30;
inline constexpr std::size_t PIECE_BUFFER_SIZE = 2 * PIECE_CHARS + 1;

// Characters of a phrase's continuation kept after its line-break mark.
inline constexpr uint16_t CONTINUATION_CHARS = 12;

// Redraws the work box with the work and rebuilds WorkText from the entries.
void compose_work();

// The work on the screen, in Shift-JIS, as a host shares it: the text WorkText holds for saving
// and the genre's line of the deck, without the data file's newline.
struct WorkOnScreen {
    std::string text;
    std::string genre;
};

// None while the work box is empty.
std::optional<WorkOnScreen> work_on_screen();

}  // namespace nuerata
