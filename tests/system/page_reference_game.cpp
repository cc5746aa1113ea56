// page_reference_game: plays one game on the headless host and writes what it left, for the page
// tests to compare with the page's (web/tests): the same decks, keys and clock must give the
// same rata.txt, byte for byte, and the same last screen, pixel for pixel.
//
// Usage: page_reference_game DECK_FOLDER SECONDS OUT_FOLDER KEY...
//   DECK_FOLDER  the *.dat files the game finds
//   SECONDS      the calendar clock at the start (since 1970, UTC); the local time is UTC
//   OUT_FOLDER   receives rata.txt as the game left it, and frame.rgba: the last screen as the
//                pixel display draws it, 640 x 400 pixels of red, green, blue and alpha bytes
//   KEY          keys as the page tests name them: Enter, Shift+Enter, Space, Shift+Space,
//                Tab, Escape, ArrowUp/Down/Left/Right, or one character (s, z, y)
// The game runs until it ends; when the keys run out first, the exit status is 3, and when it
// ends with keys left, 4.
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <map>
#include <string>

#include "game/game_driver.hpp"
#include "hosts/headless/headless_host.hpp"
#include "services/pixels/pixel_display.hpp"
#include "support/files.hpp"

namespace {

using nuerata::Keystroke;

// The PC-98 keystroke each key name stands for.
Keystroke keystroke_of(const std::string& name) {
    static const std::map<std::string, Keystroke> named = {
        {"Enter", nuerata::return_key()},
        {"Shift+Enter", nuerata::return_key(true)},
        {"Tab", nuerata::return_key(true)},
        {"Space", nuerata::space_key()},
        {"Shift+Space", nuerata::space_key(true)},
        {"Escape", nuerata::esc_key()},
        {"ArrowUp", nuerata::up_key()},
        {"ArrowDown", nuerata::down_key()},
        {"ArrowLeft", nuerata::left_key()},
        {"ArrowRight", nuerata::right_key()},
        {"s", nuerata::s_key()},
        {"z", nuerata::z_key()},
    };
    if (const auto found = named.find(name); found != named.end()) {
        return found->second;
    }
    if (name.size() == 1) {
        return nuerata::char_key(static_cast<uint8_t>(name[0]));
    }
    throw std::runtime_error("unknown key: " + name);
}

nuerata::DateTime utc_time(int64_t seconds) {
    const time_t time = static_cast<time_t>(seconds);
    tm utc{};
    gmtime_r(&time, &utc);
    return {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: page_reference_game DECK_FOLDER SECONDS OUT_FOLDER KEY...\n", stderr);
        return 2;
    }
    try {
        namespace fs = std::filesystem;
        using nuerata::testing_support::read_file;
        nuerata::HeadlessMachine m;
        for (const fs::directory_entry& entry : fs::directory_iterator(argv[1])) {
            if (entry.is_regular_file()) {
                m.directory.put(entry.path().filename().string(), read_file(entry.path()));
            }
        }
        m.host.clock_seconds = std::strtoll(argv[2], nullptr, 10);
        m.host.clock_time = utc_time(m.host.clock_seconds);
        for (int i = 4; i < argc; ++i) {
            m.host.type(keystroke_of(argv[i]));
        }
        int status = 0;
        try {
            nuerata::run_game();
        } catch (const nuerata::ScriptEnded&) {
            std::fputs("page_reference_game: the keys ran out before the game ended\n", stderr);
            status = 3;
        }
        if (status == 0 && m.host.keys_left() != 0) {
            std::fputs("page_reference_game: the game ended with keys left\n", stderr);
            status = 4;
        }
        const fs::path out = argv[3];
        fs::create_directories(out);
        if (m.directory.exists("rata.txt")) {
            nuerata::testing_support::write_file(out / "rata.txt", m.directory.bytes("rata.txt"));
        }
        nuerata::PixelDisplay display(nuerata::PixelFormat::rgba);
        display.update(m.screen());
        const auto* frame = reinterpret_cast<const char*>(display.pixels());
        nuerata::testing_support::write_file(
            out / "frame.rgba", std::string(frame, nuerata::FRAME_HEIGHT * nuerata::FRAME_PITCH));
        return status;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "page_reference_game: %s\n", error.what());
        return 1;
    }
}
