// What a web page does for the game: the C++ side of the page's script.
//
// The page shows the screen, collects the player's key events in a queue, keeps time and keeps
// the game's files in the browser's storage.  The browser host (browser_host.hpp) and the stored
// directory (stored_directory.hpp) work through this interface alone, so that they run the same
// in the browser and in a test.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/browser/page_keys.hpp"
#include "pc98/host.hpp"
#include "pc98/text_screen.hpp"

namespace nuerata {

class Page {
  public:
    virtual ~Page() = default;

    // Shows `screen` as it is now.
    virtual void present(const TextScreen& screen) = 0;
    // Blocks until a key event is queued or `timeout_ms` milliseconds have passed (negative:
    // without limit).  Returns at once while an event is queued.
    virtual void wait(int timeout_ms) = 0;
    // Takes the oldest queued key event.
    virtual std::optional<PageKeyEvent> take_key_event() = 0;

    // Milliseconds of a clock that never goes back, for timing delays.
    virtual double elapsed_ms() = 0;
    // The game's clock is at `ms`, ahead of the page's: it passed over a key click's pause
    // without waiting.  The tones it sounds until the page's clock gets there are heard at
    // their time on the game's clock.
    virtual void run_ahead_to(double ms) = 0;
    virtual DateTime local_time() = 0;
    // Seconds of the calendar clock (since 1970).
    virtual int64_t calendar_seconds() = 0;
};

// The files the page keeps for the game: the sample decks it came with, the decks the player
// added, and the saved works.
class PageFiles {
  public:
    virtual ~PageFiles() = default;

    // Waits, the first time, until the page has loaded the files: the game starts while they
    // load, and lists them before it reads any.
    virtual std::vector<std::string> names() = 0;
    // The whole content of the file `name`; nothing when there is no such file.
    virtual std::optional<std::string> read(std::string_view name) = 0;
    // Keeps `bytes` as the whole content of the file `name` (creating it), durably: true only
    // once the browser has stored them.  False when it refused (its storage is full, say); the
    // file then keeps its content from before.  `base` is the content the bytes were made from
    // (nothing: the file was new).  Another tab of the page may have changed the file since:
    // then what the bytes add at the end of the base's text is added at the end of the file's
    // text as it is now (the game's saves change nothing else), and other bytes replace it.
    virtual bool store(std::string_view name, std::string_view bytes,
                       std::optional<std::string_view> base) = 0;
};

}  // namespace nuerata
