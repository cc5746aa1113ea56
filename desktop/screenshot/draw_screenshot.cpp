// draw_screenshot: plays the first moves of a game on the headless host with the sample decks
// and writes the screen as the pixel display draws it, the picture software centres show.
//
// Usage: draw_screenshot DECK_FOLDER OUT.rgba
//   DECK_FOLDER  the *.dat files the game finds
//   OUT.rgba     FRAME_WIDTH x FRAME_HEIGHT pixels of red, green, blue and alpha bytes
// The moves are fixed and the headless host's dealing and clock are too: the picture is the
// same on every build.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/game_driver.hpp"
#include "hosts/headless/headless_host.hpp"
#include "services/pixels/pixel_display.hpp"

namespace {

namespace fs = std::filesystem;

std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: draw_screenshot DECK_FOLDER OUT.rgba\n", stderr);
        return 2;
    }
    try {
        nuerata::HeadlessMachine m;
        std::vector<fs::path> decks;
        for (const fs::directory_entry& entry : fs::directory_iterator(argv[1])) {
            if (entry.path().extension() == ".dat") {
                decks.push_back(entry.path());
            }
        }
        std::sort(decks.begin(), decks.end());
        for (const fs::path& deck : decks) {
            m.directory.put(deck.filename().string(), read_bytes(deck));
        }
        // The first deck, then a phrase taken from the second card: a work being composed.
        for (const nuerata::Keystroke& key :
             {nuerata::return_key(), nuerata::down_key(), nuerata::return_key()}) {
            m.host.type(key);
        }
        try {
            nuerata::run_game();
        } catch (const nuerata::ScriptEnded&) {
        }
        nuerata::PixelDisplay display(nuerata::PixelFormat::rgba);
        display.update(m.screen());
        std::ofstream out(argv[2], std::ios::binary);
        out.write(reinterpret_cast<const char*>(display.pixels()),
                  nuerata::FRAME_HEIGHT * nuerata::FRAME_PITCH);
        return out.flush() ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "draw_screenshot: %s\n", error.what());
        return 1;
    }
}
