// The terminal host: the emulated machine's screen, keyboard and clock in a real terminal.
//
// The screen is sent at the moments the game waits (for a key, or a pause longer than a key
// click's), as the cells that changed since the last frame, in one write.  Waiting blocks in
// poll(): no CPU is spent.  Keystrokes typed during a delay are kept in the keyboard's
// type-ahead buffer, as the PC-98 keeps them.  Ctrl-C and every signal that ends a process
// (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1 and the like) end the game at the next
// wait, or the next read of a file, by throwing GameInterrupted; Ctrl-Z and SIGTSTP suspend it;
// a resize redraws everything, once for a burst of resizes.
//
// It never waits for the terminal's answers to the start-up queries: the first frame is drawn
// at once, on the answers already in by then (a terminal that answers while the game reads its
// files) and on the defaults for the others (narrow ambiguous characters, SHIFT+RETURN told from
// RETURN, 16 colours); it is drawn again when an answer changes how it looks (ambiguous
// characters drawn wide, 24-bit colour, a terminal that cannot tell SHIFT+RETURN and whose key
// help then reads TAB, until a RETURN with Shift arrives and shows that it can).
//
// A terminal of 24 rows is first asked to become one of 25; while it stays at 24 the game plays
// in it with the key help shown in place of row 24 (terminal_view.hpp): at first, until the first
// key the game takes while it is shown, and then whenever ? or F1 toggles it.  A smaller one
// shows a message instead of the game, which takes no keys then: ESC or q there ends the game,
// as the message says.
//
// Colours are the terminal's 16 until the environment (COLORTERM) or the terminal's answer says
// it has 24-bit colour; then the palette's own (renderer.hpp).  Told to use none (NO_COLOR), it
// sends none, whatever the terminal has.
//
// The beeper's tones go to the sound driver given to run_terminal.
#pragma once

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>

#include "hosts/terminal/keystroke_translator.hpp"
#include "hosts/terminal/renderer.hpp"
#include "hosts/terminal/terminal_session.hpp"
#include "hosts/terminal/terminal_view.hpp"
#include "pc98/files.hpp"
#include "pc98/host.hpp"
#include "pc98/sound_driver.hpp"

namespace nuerata {

// Thrown from a wait when the game is to end at once; `signal` is what ended it (SIGINT for
// Ctrl-C).
struct GameInterrupted : std::runtime_error {
    explicit GameInterrupted(int signal_number)
        : std::runtime_error("interrupted by a signal"), signal(signal_number) {}
    int signal;
};

// Thrown from a wait when the player ends the game from a terminal too small to show it (ESC or
// q, as the message there says): the game ends as when the player quits.
struct GameLeft : std::runtime_error {
    GameLeft() : std::runtime_error("the game was left in a terminal too small for it") {}
};

class TerminalHost : public Host {
  public:
    // How long after a resize the screen is drawn again; the resizes that come meanwhile are
    // drawn with it.
    static constexpr int RESIZE_SETTLE_MS = 40;

    // Shows `console`'s screen in the session's terminal in `colours` (24-bit too once the
    // terminal says it has them) and gives its keyboard the keystrokes, from those typed while
    // the session measured the terminal on.
    TerminalHost(TerminalSession& session, Console& console, TerminalColours colours = {});

    void wait_for_keystroke() override;
    DateTime local_time() override;
    int64_t calendar_seconds() override;
    void present() override;
    double clock_ms() override;
    void wait_until(double deadline_ms) override;

  private:
    // Follows what the terminal's answers told so far.
    void follow_answers();
    // Before the first frame: takes the answers (and keys) already in, without waiting.
    void take_answers_before_the_first_frame();
    // Whether `event` is the key that shows or hides the key help in a terminal of 24 rows.
    bool toggles_help(const InputEvent& event) const;
    // Waits up to `timeout_ms` (-1: without limit) for keys or signals and handles them.
    void step(int timeout_ms);
    void handle(const InputEvent& event);
    void handle_signals();
    // The terminal was given back for a while (suspended): it is drawn whole again, with its
    // size read anew.
    void after_leaving_the_terminal();
    void redraw_everything();
    bool too_small() const;

    // The colours to draw in, as far as the terminal's answers told.
    TerminalColours wanted_colours() const;

    TerminalSession& session_;
    Console& console_;
    TerminalColours colours_;  // as given
    Renderer renderer_;
    KeystrokeTranslator translator_;
    TerminalView view_;
    bool first_frame_due_ = true;
    bool help_shown_ = true;  // in a terminal of 24 rows
    bool help_first_shown_ = false;
    TerminalSize size_;
    bool small_message_shown_ = false;
    std::optional<std::chrono::steady_clock::time_point> redraw_due_;  // after a resize
    std::string output_;
};

// The text shown instead of the game while the terminal is smaller than 80 x 24: a short
// message in Japanese and English, with the keys that end the game, cut to the terminal's size.
std::string small_terminal_message(TerminalSize size);

// Plays `game` (a whole game on the installed machine, returning its exit status) in the
// terminal of standard input and output, in `colours`, with the files of `directory` and the
// tones on `sound`, and gives the terminal back as it was.  Left from a terminal too small for it,
// the game ends with status 0, as a quit does.  When a signal (or Ctrl-C) ended the
// game, the process then ends by that signal, as the shell expects; SIGQUIT ends it with status 131
// and no core dump.
int run_terminal(Directory& directory, SoundDriver& sound, const Game& game,
                 TerminalColours colours = {});

}  // namespace nuerata
