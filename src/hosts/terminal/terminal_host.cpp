/*
 * Runs a game in a terminal: it draws the console's screen, turns input into keystrokes, waits on
 * a clock and reacts to signals. Both waits loop over step(), which reads input, takes over what
 * the session has learned of the terminal, handles the events, then the signals, and last a redraw
 * that has come due. present() sends the screen through the view and the renderer, or writes a
 * message when the terminal is too small. Leaving by key or signal travels as an exception up to
 * run_terminal().
 */
#include "hosts/terminal/terminal_host.hpp"

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "hosts/terminal/interruptible_directory.hpp"
#include "pc98/machine.hpp"
#include "services/clock/system_clock.hpp"
#include "text/utf8.hpp"

namespace nuerata {

namespace {

using Clock = std::chrono::steady_clock;

// `letter` must be a lower-case ASCII letter, since the upper-case form is worked out from it:
// U'c' also matches U'C'. A repeat counts, a release does not.
bool is_ctrl_key(const InputEvent& event, char32_t letter) {
    return event.kind == InputKind::key && event.key == Key::character &&
           event.action != KeyAction::release && (event.modifiers & MOD_CTRL) != 0 &&
           (event.character == letter || event.character == letter - U'a' + U'A');
}

// ESC or q (in either case), pressed without Ctrl or Alt: what ends the game from a terminal too
// small to show it.
bool leaves_small_terminal(const InputEvent& event) {
    if (event.kind != InputKind::key || event.action != KeyAction::press ||
        (event.modifiers & (MOD_CTRL | MOD_ALT)) != 0) {
        return false;
    }
    return event.key == Key::escape ||
           (event.key == Key::character && (event.character == U'q' || event.character == U'Q'));
}

// `text` cut to `columns`: an ASCII byte takes one column, every other character two (the
// message holds only ASCII and Japanese).
std::string cut_to_columns(const std::string& text, int columns) {
    std::string out;
    int used = 0;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char first = static_cast<unsigned char>(text[i]);
        const std::size_t length = std::max<std::size_t>(utf8_sequence_length(first), 1);
        const int width = first < 0x80 ? 1 : 2;
        // A two-column character is left out whole, not split: in 3 columns, "端末" stops after the
        // first, as 2 + 2 > 3.
        if (used + width > columns) {
            break;
        }
        out.append(text, i, length);
        used += width;
        i += length;
    }
    return out;
}

}  // namespace

std::string small_terminal_message(TerminalSize size) {
    const std::string lines[] = {
        "端末を 80x24 以上に広げてください",
        "Please make the terminal at least 80x24",
        "(now " + std::to_string(size.columns) + "x" + std::to_string(size.rows) + ")",
        "ESC か q で終わります",
        "ESC or q quits",
    };
    // Attributes are reset before the clear, so that the cleared screen does not take the last
    // frame's colours. Each line is then placed by its own cursor move, not a newline, so nothing
    // scrolls.
    std::string out = "\x1b[0m\x1b[H\x1b[2J";
    int row = 1;
    for (const std::string& line : lines) {
        if (row > size.rows) {
            break;
        }
        out += "\x1b[" + std::to_string(row) + ";1H" + cut_to_columns(line, size.columns);
        ++row;
    }
    return out;
}

// wanted_colours() runs while the members are being initialised and reads session_ and colours_,
// so the class must declare both before renderer_.
TerminalHost::TerminalHost(TerminalSession& session, Console& console, TerminalColours colours)
    : session_(session),
      console_(console),
      colours_(colours),
      renderer_(session.ambiguous_width(), wanted_colours()),
      translator_(session.kitty_keyboard()),
      size_(session.size()) {
    if (size_.rows == SCREEN_ROWS - 1 && size_.columns >= SCREEN_COLUMNS) {
        // Some terminals grow when asked (xterm only with allowWindowOps); a resize that comes
        // is drawn as any other.
        session_.write("\x1b[8;" + std::to_string(SCREEN_ROWS) + ";" +
                       std::to_string(size_.columns) + "t");
    }
}

// One row short is still enough: 80 x 24 passes, while 79 x 30 and 80 x 23 do not.
bool TerminalHost::too_small() const {
    return size_.columns < SCREEN_COLUMNS || size_.rows < SCREEN_ROWS - 1;
}

void TerminalHost::take_answers_before_the_first_frame() {
    if (!first_frame_due_) {
        return;
    }
    // Cleared before step(), which may call present() and so come back here. The timeout of 0
    // takes in answers already there without holding up the first frame.
    first_frame_due_ = false;
    step(0);
}

void TerminalHost::present() {
    take_answers_before_the_first_frame();
    if (too_small()) {
        if (!small_message_shown_) {
            session_.write(small_terminal_message(size_));
            small_message_shown_ = true;
            renderer_.invalidate();
        }
        return;
    }
    small_message_shown_ = false;
    const int rows = std::min(size_.rows, SCREEN_ROWS);
    // Compared with the last settings given to the view, so this must come before view_.set()
    // replaces them.
    if (rows != view_.settings().rows) {
        renderer_.set_rows(rows);
    }
    // An answer not yet known does not count as false: nullopt == false is itself false, so the
    // setting goes on only once SHIFT+RETURN is known not to be reported.
    view_.set({rows, help_shown_, session_.shift_return_reported() == false});
    output_.clear();
    renderer_.render(view_.update(console_.screen), output_);
    if (!output_.empty()) {
        session_.write(output_);
    }
}

void TerminalHost::wait_for_keystroke() {
    present();
    // Keys pressed while the terminal is too small are not pushed, so the wait goes on until it
    // has been enlarged.
    while (!console_.keyboard.has_keystroke()) {
        step(-1);
    }
}

double TerminalHost::clock_ms() {
    return system_steady_ms();
}

void TerminalHost::wait_until(double deadline_ms) {
    for (;;) {
        const double left = deadline_ms - clock_ms();
        if (left <= 0) {
            break;
        }
        // Rounded up, since 0.4 ms cut to 0 would make the loop spin until the deadline. A step
        // may end early on input, so the time left is worked out anew.
        step(static_cast<int>(std::ceil(left)));
    }
}

namespace {

// `wait` (-1: without limit) cut short to end at `due`.
int cut_to_end_at(int wait, Clock::time_point due) {
    // With `due` 120 ms away, a wait of 500 or -1 becomes 120 and one of 50 stays; a time already
    // past gives 0.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - Clock::now());
    const int until_due = static_cast<int>(std::max<int64_t>(0, left.count()));
    return wait < 0 ? until_due : std::min(wait, until_due);
}

}  // namespace

void TerminalHost::step(int timeout_ms) {
    int wait = timeout_ms;
    if (redraw_due_) {
        wait = cut_to_end_at(wait, *redraw_due_);
    }
    std::vector<InputEvent> events;
    const bool signalled = session_.read_events(wait, events);
    // Comes before the events, so that keys read in this call are translated by the setting for
    // releases that fits the latest answers.
    follow_answers();
    for (const InputEvent& event : events) {
        handle(event);
    }
    if (signalled) {
        handle_signals();
    }
    if (redraw_due_ && Clock::now() >= *redraw_due_) {
        redraw_everything();
    }
}

TerminalColours TerminalHost::wanted_colours() const {
    if (colours_.none) {
        return colours_;  // what the terminal has changes nothing
    }
    return {colours_.palette, colours_.true_colour || session_.true_colour()};
}

void TerminalHost::follow_answers() {
    if (translator_.releases_reported() != session_.kitty_keyboard()) {
        translator_.set_releases_reported(session_.kitty_keyboard());
    }
    bool redraw = false;
    if (renderer_.ambiguous_width() != session_.ambiguous_width()) {
        renderer_.set_ambiguous_width(session_.ambiguous_width());
        redraw = true;
    }
    if (renderer_.colours() != wanted_colours()) {
        renderer_.set_colours(wanted_colours());
        redraw = true;
    }
    if (view_.settings().tab_for_shift_return != (session_.shift_return_reported() == false)) {
        redraw = true;
    }
    if (redraw) {
        present();
    }
}

bool TerminalHost::toggles_help(const InputEvent& event) const {
    if (view_.settings().rows == SCREEN_ROWS || event.kind != InputKind::key ||
        event.action != KeyAction::press) {
        return false;
    }
    // Under the kitty protocol ? comes as Shift and the key it is on.
    return event.key == Key::f1 || (event.key == Key::character && event.character == U'?') ||
           (event.key == Key::character && event.character == U'/' &&
            (event.modifiers & MOD_SHIFT) != 0);
}

void TerminalHost::handle(const InputEvent& event) {
    if (is_ctrl_key(event, U'c')) {
        throw GameInterrupted(SIGINT);  // the kitty protocol sends Ctrl-C as a key
    }
    if (is_ctrl_key(event, U'z')) {
        session_.suspend();  // the kitty protocol sends Ctrl-Z as a key
        after_leaving_the_terminal();
        return;
    }
    if (too_small() && leaves_small_terminal(event)) {
        throw GameLeft();
    }
    if (toggles_help(event)) {
        help_shown_ = !help_shown_;
        help_first_shown_ = true;
        present();
        return;
    }
    // Translated even when the result is then dropped, so that the translator still follows which
    // keys are held while the terminal is too small.
    const std::optional<Keystroke> keystroke = translator_.translate(event);
    // While the game cannot be seen, keys are not given to it.
    if (keystroke && !too_small()) {
        console_.keyboard.push(*keystroke);
        // The help shown at first goes with the first key the game takes while it is seen.
        if (!help_first_shown_ && view_.showing_help_in_row_24()) {
            help_first_shown_ = true;
            help_shown_ = false;
        }
    }
}

void TerminalHost::handle_signals() {
    for (const int signal_number : session_.take_signals()) {
        switch (signal_number) {
            case SIGTSTP:
                session_.suspend();
                after_leaving_the_terminal();
                break;
            case SIGCONT:
                session_.resume();
                after_leaving_the_terminal();
                break;
            case SIGWINCH:
                // A burst of resizes is drawn once, a moment after the first of them.
                if (!redraw_due_) {
                    // step() shortens its wait to this time, even a wait without limit.
                    redraw_due_ = Clock::now() + std::chrono::milliseconds(RESIZE_SETTLE_MS);
                }
                break;
            default:
                throw GameInterrupted(signal_number);
        }
    }
}

void TerminalHost::after_leaving_the_terminal() {
    translator_.forget_held_keys();  // releases made meanwhile were not seen
    redraw_everything();
}

void TerminalHost::redraw_everything() {
    redraw_due_.reset();
    size_ = session_.size();
    renderer_.invalidate();
    // The message names the size, so it must be written again even if the terminal is still too
    // small.
    small_message_shown_ = false;
    present();
}

DateTime TerminalHost::local_time() {
    return system_local_time();
}

int64_t TerminalHost::calendar_seconds() {
    return system_calendar_seconds();
}

int run_terminal(Directory& directory, SoundDriver& sound, const Game& game,
                 TerminalColours colours) {
    int status = 0;
    int interrupted_by = 0;
    {
        // Declared first, so destroyed last, after the host and the machine built on it. The block
        // must end before the signal is raised below, which would otherwise end the process with
        // the terminal not given back.
        TerminalSession session;
        Console console;
        TerminalHost host(session, console, colours);
        InterruptibleDirectory files(directory, TerminalSession::termination_requested);
        Machine machine(console, host, sound, files);
        MachineScope scope(machine);
        try {
            status = game();
        } catch (const GameInterrupted& interruption) {
            interrupted_by = interruption.signal;
        } catch (const GameLeft&) {
            status = 0;
        }
    }  // the terminal is given back here
    // Not raised again, as the default action of SIGQUIT ends the process with a core dump; the
    // status alone tells of it, 128 + 3 = 131.
    if (interrupted_by == SIGQUIT) {
        return 128 + SIGQUIT;
    }
    if (interrupted_by != 0) {
        ::signal(interrupted_by, SIG_DFL);
        ::raise(interrupted_by);
        return 128 + interrupted_by;
    }
    return status;
}

}  // namespace nuerata
