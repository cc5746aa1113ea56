// The browser host: the emulated machine's screen, keyboard and clock in a web page.
//
// The page cannot block, so the game's waits suspend it inside Page::wait until the page has a
// key event or the time is up (in the browser build, by ASYNCIFY).  The screen is presented at
// the start of every wait but a key click's (pc98/host.hpp).  A pause no longer than a key click
// that would end within CLICK_MS is not waited for: the game's clock moves on to its end at once
// and runs ahead of the page's until the page's gets there, the click's tones heard at their
// time.  Waking the game once more for the end of every click cost the page more than all the
// rest of a key.  What the game draws and sounds, and the keystrokes it takes, are the same; a
// key typed during such a pause is taken as it comes, when the game's clock is at the pause's
// end already, where the PC-98 held it in the keyboard's buffer till then.  Key events that
// arrive during a wait are translated into keystrokes, in the order they came, when the wait
// wakes; each keystroke goes into the keyboard's type-ahead buffer with the keys held at its
// moment, and is dropped when that buffer is full.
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
    double clock_ms() override;
    void wait_until(double deadline_ms) override;

  private:
    // Turns the queued key events into keystrokes.
    void take_key_events();

    Page& page_;
    Console& console_;
    PageKeyTranslator translator_;
    double ahead_to_ms_ = 0;  // the end of the last pause passed over, on the page's clock
};

// Plays `game` (a whole game on the installed machine, returning its exit status) on `page`,
// with the files of `directory` and the tones on `sound`, and leaves its last screen shown.
// Whatever a wait throws (the page starting the game anew) leaves it.
int run_browser(Page& page, Directory& directory, SoundDriver& sound, const Game& game);

}  // namespace nuerata
