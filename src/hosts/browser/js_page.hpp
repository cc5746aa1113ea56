// The page's script as the game's Page and PageFiles (hosts/browser/page.hpp): each call goes to
// the page object of web/src/page.js, and the waits suspend the game (ASYNCIFY) until the page's
// promise resolves.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/browser/page.hpp"
#include "hosts/browser/screen_reader_text.hpp"
#include "pc98/sound_driver.hpp"
#include "services/pixels/pixel_display.hpp"

namespace nuerata {

// Thrown from a wait when the page starts the game anew (decks were added before the game had
// any key, so that its list shows them).
struct GameRestart : std::runtime_error {
    GameRestart() : std::runtime_error("the game starts anew") {}
};

class JsPage : public Page, public PageFiles {
  public:
    // Draws in the palette the page chose last (nuerata_set_palette).  One page at a time.
    JsPage();
    ~JsPage() override;
    JsPage(const JsPage&) = delete;
    JsPage& operator=(const JsPage&) = delete;

    // Draws in `palette` from now on, and shows the frame recoloured at once.
    void set_palette(const Palette& palette);

    void present(const TextScreen& screen) override;
    void wait(int timeout_ms) override;
    std::optional<PageKeyEvent> take_key_event() override;
    double elapsed_ms() override;
    void run_ahead_to(double ms) override;
    DateTime local_time() override;
    int64_t calendar_seconds() override;

    std::vector<std::string> names() override;
    std::optional<std::string> read(std::string_view name) override;
    bool store(std::string_view name, std::string_view bytes,
               std::optional<std::string_view> base) override;

    // Tells the page that the game has ended, and blocks until the player asks for a new one.
    void wait_for_new_game();
    // Tells the page that the game stopped on an error it could not handle.
    void report_failure(const char* what);

  private:
    void show_frame(const PixelRect& area);

    PixelDisplay display_;
    ScreenReader reader_;  // the screen's text for screen readers
    bool asking_ = false;  // whether the screen last shown asks a yes-or-no question
};

// The beeper as the page's WebAudio oscillator.
class JsSound : public SoundDriver {
  public:
    void tone_on(int hertz) override;
    void tone_off() override;
};

}  // namespace nuerata

extern "C" {
// The page's choice of colours, "pc98" or "bright" (services/pixels/palette.hpp): the game draws
// in it from now on, also a game that starts later.  Any other name changes nothing.
void nuerata_set_palette(const char* name);
}
