// The browser host: the emulated machine's screen, keyboard and clock in a web page.
//
// The page cannot block, so the game's waits suspend it inside Page::wait until the page has a
// key event or the time is up (in the browser build, by ASYNCIFY).  The screen is presented at
// the start of every wait but a key click's (pc98/host.hpp).  Key events that arrive during a
// wait are translated into keystrokes, in the order they came, when the wait wakes; each keystroke
// goes into the keyboard's type-ahead buffer with the keys held at its moment, and is dropped when
// that buffer is full.
#pragma once

#include "hosts/browser/page.hpp"
#include "hosts/browser/page_keys.hpp"
#include "pc98/files.hpp"
#include "pc98/host.hpp"
#include "pc98/sound_driver.hpp"

namespace nuerata {

class BrowserHost : public Host {
  public:
    BrowserHost(Page& page, Console& console) : page_(page), console_(console) {}

    void wait_for_keystroke() override;
    DateTime local_time() override { return page_.local_time(); }
    int64_t calendar_seconds() override { return page_.calendar_seconds(); }
    void present() override { page_.present(console_.screen); }
    double clock_ms() override { return page_.elapsed_ms(); }
    void wait_until(double deadline_ms) override;

  private:
    // Turns the queued key events into keystrokes.
    void take_key_events();

    Page& page_;
    Console& console_;
    PageKeyTranslator translator_;
};

// Plays `game` (a whole game on the installed machine, returning its exit status) on `page`,
// with the files of `directory` and the tones on `sound`, and leaves its last screen shown.
// Whatever a wait throws (the page starting the game anew) leaves it.
int run_browser(Page& page, Directory& directory, SoundDriver& sound, const Game& game);

}  // namespace nuerata
