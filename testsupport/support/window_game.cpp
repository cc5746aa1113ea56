/*
 * Plays a game on the headless machine and keeps its frame, texts and saved file as the reference
 * for a window run. shows_frame then holds a window's capture against that frame, and
 * past_the_date takes the date line off saved bytes so that they can be compared. write_capture
 * puts a capture in a file for a person.
 */
#include "support/window_game.hpp"

#include <algorithm>
#include <fstream>

#include "game/game_driver.hpp"
#include "hosts/headless/headless_host.hpp"
#include "hosts/window/frame_layout.hpp"
#include "services/pixels/palette.hpp"
#include "support/placed_frame.hpp"
#include "tables/tables.hpp"

namespace nuerata::testing_support {

namespace fs = std::filesystem;

HeadlessGame play_headless(const Decks& decks, const std::vector<Keystroke>& keys) {
    HeadlessGame game;
    reset_tables();
    {
        // The block ends the machine before the tables are reset again, so whatever the result
        // needs is copied out inside it.
        HeadlessMachine m;
        for (const auto& [name, deck] : decks) {
            m.directory.put(name, deck.bytes());
        }
        for (const Keystroke& keystroke : keys) {
            m.host.type(keystroke);
        }
        m.host.check([&] {
            game.frame.update(m.screen());
            game.work.assign(WorkText.text, static_cast<std::size_t>(WorkText.work_text_length));
            game.genre = GameSettings.genre_name;
            // Cuts at the first line break; without one, find_first_of gives npos and min keeps
            // the full length.
            game.genre.resize(std::min(game.genre.find_first_of("\r\n"), game.genre.size()));
        });
        try {
            run_game();
        } catch (const ScriptEnded&) {
        }
        game.saved_works = m.directory.bytes("rata.txt");
    }
    reset_tables();
    return game;
}

bool shows_frame(const Capture& capture, const PixelDisplay& frame) {
    if (capture.width == 0) {
        return false;
    }
    const SDL_Rect place = frame_placement(capture.width, capture.height);
    return !first_misplaced_pixel(capture.pixels, capture.width, capture.height, frame,
                                  {place.x, place.y, place.w, place.h});
}

void write_capture(const Capture& capture, const fs::path& path) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << capture.width << ' ' << capture.height << "\n255\n";
    for (const uint32_t pixel : capture.pixels) {
        out.put(static_cast<char>(pixel >> 16))
            .put(static_cast<char>(pixel >> 8))
            .put(static_cast<char>(pixel));
    }
}

std::string past_the_date(const std::string& bytes) {
    // The search starts at 2 to pass the opening line break: "\r\nDATE\r\nREST" gives "\r\nREST".
    // Bytes without such a header come back whole behind a marker.
    const std::size_t date_end = bytes.find("\r\n", 2);
    return bytes.rfind("\r\n", 0) == 0 && date_end != std::string::npos ? bytes.substr(date_end)
                                                                        : "(no header) " + bytes;
}

}  // namespace nuerata::testing_support
