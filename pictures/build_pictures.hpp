// The pictures the build draws with the pixel display, for what comes with the game: the
// screenshot software centres show, and the web page's icons, favicon and link preview.  The
// pixels are only repeated, never blended: the glyphs stay as sharp as the game shows them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "services/pixels/work_picture.hpp"

namespace nuerata {

// A card data file the pictured games find: its name and bytes.
struct DeckFile {
    std::string name;
    std::string bytes;
};

// What a picture is drawn from.
struct PictureSources {
    std::vector<DeckFile> decks;  // the sample decks
};

// One file of the build's pictures.
struct PictureFile {
    std::string_view name;  // the file's name, which says what it is
    Picture (*draw)(const PictureSources&);
    bool as_icon_file;  // the PNG within an ICO file (a favicon), else a PNG file
};

// Every picture the build needs:
//   round.png          a game's first moves, twice the PC-9801's 640 x 400 as the window shows it
//   icon-192.png, icon-512.png   the window's icon on black, grown by whole factors
//   icon-maskable.png  512 px, the icon's drawing inside the central circle every mask keeps
//   favicon.ico        the icon at its own size
//   og-image.png       the chooser listing the decks, twice its size
std::span<const PictureFile> picture_files();
const PictureFile* find_picture_file(std::string_view name);

// Each pixel as a square of factor x factor pixels.
Picture enlarged(const Picture& picture, int factor);
// The picture in the middle of a black square of `size` pixels (no smaller than the picture).
Picture centred(const Picture& picture, int size);
// The window's icon, ICON_SIZE pixels square.
Picture icon_picture();
// The icon grown by the largest whole factor that keeps its lit (not black) pixels inside the
// circle of 80 % of the width, centred in `size`: what a launcher's mask leaves whole.
Picture maskable_icon(int size);

// The file's bytes: the picture encoded as PNG (services/png), within an ICO file when the
// file is one; nothing when the encoder refuses the picture.
std::optional<std::vector<uint8_t>> picture_file_bytes(const PictureFile& file,
                                                       const PictureSources& sources);

// An ICO file of one PNG image of `size` pixels square, as browsers and Windows read them.
std::vector<uint8_t> ico_holding_png(const std::vector<uint8_t>& png, int size);

}  // namespace nuerata
