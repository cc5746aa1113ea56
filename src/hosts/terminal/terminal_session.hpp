// The terminal of standard input and output, taken for the game and given back as it was.
//
// Taking it: raw mode (no echo, no line editing, no flow control; Ctrl-C, Ctrl-Z and the quit
// key still raise their signals), the alternate screen, a hidden cursor, and the start-up
// queries (startup_replies.hpp).  Nothing waits for their answers: the game draws at once on
// the defaults, and each answer is acted on when it comes in, between two of the game's waits.
// A kitty answer pushes the kitty keyboard protocol with key releases and every key as an
// escape code; a terminal that answered the first round without it gets xterm's
// modifyOtherKeys level 2 (so that xterm and tmux report SHIFT+RETURN and SHIFT+SPACE), and
// never before, so that a kitty terminal is never sent a mode it does not know.
//
// Giving it back undoes all of that in reverse order: the kitty flags popped with an explicit
// count, modifyOtherKeys reset where it was set, the cursor shown, the normal screen back, the
// termios settings restored.  That happens on every way out: the destructor, a fatal signal
// (restore, then the signal goes on to its previous handler), an exit().
//
// Signals that end the game (every one whose default action ends the process: SIGINT, SIGTERM,
// SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1, SIGALRM, the real-time signals and the like), that suspend
// it (SIGTSTP) and that ask for a redraw (SIGCONT, SIGWINCH) only write their number to a pipe;
// the host reads them there, between two waits, and acts outside any signal handler.  Crashes
// (SIGSEGV, SIGABRT and the like) give the terminal back in the handler and go on.  SIGXFSZ is
// ignored by the whole program (main.cpp), so it never ends the game.
#pragma once

#include <termios.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/terminal/ambiguous_width.hpp"
#include "hosts/terminal/key_decoder.hpp"
#include "hosts/terminal/startup_replies.hpp"

namespace nuerata {

struct TerminalSize {
    int columns = 0;
    int rows = 0;
};

class TerminalSession {
  public:
    // How long a lone ESC waits for the rest of a sequence.
    static constexpr int ESC_TIMEOUT_MS = 100;

    // Whether standard input and standard output are both terminals.
    static bool streams_are_terminals();
    // The first signal that is to end the game, or 0; safe to ask at any time, also between two
    // waits (while a file is read).
    static int termination_requested();

    // Takes the terminal.  Throws std::runtime_error when it cannot be set up.
    TerminalSession();
    // Gives it back.
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // Waits up to `timeout_ms` (-1: without limit) for the terminal's input, and appends the
    // key events it completes; the replies to the start-up queries are taken here.  Returns
    // early, with what it has, as soon as there are events, a reply changed what the session
    // knows of the terminal, or a signal came; returns true when a signal came.  A lone ESC
    // becomes the Esc key once no byte has followed it for ESC_TIMEOUT_MS.
    bool read_events(int timeout_ms, std::vector<InputEvent>& events);
    // The signals that came since the last call, in order.  The terminal hanging up counts as
    // SIGHUP.
    std::vector<int> take_signals();

    // Writes all of `bytes` to the terminal in one go.
    void write(std::string_view bytes);
    TerminalSize size() const;

    // What the terminal's answers told so far; each may change at any read_events.
    bool kitty_keyboard() const { return replies_.kitty_keyboard(); }
    AmbiguousWidth ambiguous_width() const { return replies_.ambiguous_width(); }
    // Whether the terminal answered that it has 24-bit colour.
    bool true_colour() const { return replies_.true_colour(); }
    // Whether the terminal tells SHIFT+RETURN from RETURN; nothing until its answers are in, or
    // a RETURN with Shift came.
    std::optional<bool> shift_return_reported() const { return replies_.shift_return_reported(); }

    // SIGTSTP: gives the terminal back, stops the process and takes the terminal again once
    // it is continued.
    void suspend();
    // SIGCONT: the process was stopped by someone else, and the shell may have changed the
    // terminal's modes meanwhile: sets them again.  The screen is to be drawn again.
    void resume();

  private:
    void take();
    void give_back();
    // Acts on what the replies among `events` tell, and leaves only the keys there.
    void take_replies(std::vector<InputEvent>& events, std::size_t first);
    void set_raw_mode();
    // The bytes that give the terminal back: the kitty flags popped, then the leave sequence.
    std::string restore_sequence() const;
    // Copies them where the signal handlers and the exit hook find them.
    void update_restore_sequence();
    // Waits for input or a signal; returns what is ready.
    struct Ready {
        bool input = false;
        bool hung_up = false;  // the terminal reported a hang-up or an error
        bool signal = false;
    };
    Ready wait_ready(int timeout_ms);
    // Reads what is there without waiting; `hung_up`: what poll said of the terminal.
    void read_input(bool hung_up, std::vector<InputEvent>& events);

    termios saved_{};
    bool active_ = false;
    int kitty_pushed_ = 0;            // entries pushed on the kitty flag stack
    bool modify_other_keys_ = false;  // set, and to be reset when the terminal is given back
    StartupReplies replies_;
    bool answers_changed_ = false;  // since the last read_events returned
    KeyDecoder decoder_;
    std::chrono::steady_clock::time_point last_input_{};
    bool hung_up_ = false;
    int empty_reads_ = 0;  // reads in a row that found nothing where poll said there was input
};

}  // namespace nuerata
