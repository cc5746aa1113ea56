// page_pictures: draws the web page's pictures with the pixel display, at build time: the game's
// icon (the window's) and the chooser screen as the game first shows it with the sample decks.
// cmake/page-pictures.py makes the page's icons and its preview image of them.
//
// Usage: page_pictures DECK_FOLDER OUT_FOLDER
//   DECK_FOLDER  the sample decks (*.dat) the chooser lists
//   OUT_FOLDER   receives icon.rgba (ICON_SIZE x ICON_SIZE) and chooser.rgba (640 x 400):
//                pixels of red, green, blue and alpha bytes, row by row from the top left
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/game_driver.hpp"
#include "hosts/headless/headless_host.hpp"
#include "hosts/window/icon.hpp"
#include "services/pixels/pixel_display.hpp"

namespace {

namespace fs = std::filesystem;

std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return bytes;
}

void write_bytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// The icon's 0xAARRGGBB words as red, green, blue and alpha bytes.
std::string icon_rgba() {
    std::string bytes;
    for (const uint32_t pixel : nuerata::icon_pixels()) {
        for (const int shift : {16, 8, 0, 24}) {
            bytes += static_cast<char>((pixel >> shift) & 0xFF);
        }
    }
    return bytes;
}

// The screen on which the game waits for its first key: the chooser, listing the decks.
std::string chooser_rgba(const fs::path& decks) {
    nuerata::HeadlessMachine m;
    for (const fs::directory_entry& entry : fs::directory_iterator(decks)) {
        if (entry.is_regular_file() && entry.path().extension() == ".dat") {
            m.directory.put(entry.path().filename().string(), read_bytes(entry.path()));
        }
    }
    try {
        nuerata::run_game();
        throw std::runtime_error("the game ended without asking for a key");
    } catch (const nuerata::ScriptEnded&) {
        // it waits for the first key
    }
    nuerata::PixelDisplay display(nuerata::PixelFormat::rgba);
    display.update(m.screen());
    const auto* frame = reinterpret_cast<const char*>(display.pixels());
    return {frame, static_cast<std::size_t>(nuerata::FRAME_HEIGHT * nuerata::FRAME_PITCH)};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: page_pictures DECK_FOLDER OUT_FOLDER\n", stderr);
        return 2;
    }
    try {
        const fs::path out = argv[2];
        fs::create_directories(out);
        write_bytes(out / "icon.rgba", icon_rgba());
        write_bytes(out / "chooser.rgba", chooser_rgba(argv[1]));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "page_pictures: %s\n", error.what());
        return 1;
    }
}
