#include "hosts/terminal/terminal_session.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "hosts/terminal/startup_replies.hpp"
#include "pc98/text_screen.hpp"
#include "services/posix/write_all.hpp"

namespace nuerata {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int INPUT = STDIN_FILENO;
constexpr int OUTPUT = STDOUT_FILENO;

// Alternate screen, hidden cursor, no autowrap: a character drawn wider than the renderer
// counted (ambiguous ones, before the terminal said it draws them wide) is cut at the right
// edge instead of wrapping, so that the rows stay where they are and the screen never scrolls.
constexpr std::string_view ENTER_SEQUENCE = "\x1b[?1049h\x1b[?25l\x1b[?7l";
// modifyOtherKeys level 2, and its reset.
constexpr std::string_view MODIFY_OTHER_KEYS_ON = "\x1b[>4;2m";
constexpr std::string_view MODIFY_OTHER_KEYS_OFF = "\x1b[>4m";
// Kitty keyboard flags: 1 disambiguate, 2 report event types, 8 report all keys as escape codes.
constexpr std::string_view KITTY_PUSH = "\x1b[>11u";
// Pops one entry of the kitty flag stack: the count is given, never left to a default.
constexpr std::string_view KITTY_POP = "\x1b[<1u";
// Style reset, autowrap, cursor shown, normal screen.
constexpr std::string_view LEAVE_SEQUENCE = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";
// The first round: the kitty flags query; an ambiguous-width character (─) on row 2 and a
// cursor position request, whose reply tells how wide it was drawn (row 2, because a reply for
// row 1, CSI 1;2R, would look like Shift+F3); last DA1, which every terminal answers.
constexpr std::string_view FIRST_ROUND = "\x1b[?u\x1b[2;1H\xe2\x94\x80\x1b[6n\x1b[c";
// The second round, only for a terminal without the kitty protocol (kitty logs a parse error for
// every capability name it lacks), after modifyOtherKeys was set: its level (XTQMODKEYS);
// XTGETTCAP for Tc and for RGB (hex-coded names), each in a request of its own, since a terminal
// stops at the first name it lacks; then DA1.
constexpr std::string_view SECOND_ROUND = "\x1b[?4m\x1bP+q5463\x1b\\\x1bP+q524742\x1b\\\x1b[c";

// Signals that suspend the game or ask for a redraw.
constexpr int REDRAW_SIGNALS[] = {SIGTSTP, SIGCONT, SIGWINCH};
// Signals whose default action ends the process and that come from outside (a key, kill, a
// timer, a limit): the game ends at its next wait, or its next read of a file, and the process
// then ends by the signal.  The real-time signals, which end it too, are added at run time.
constexpr int TERMINATING_SIGNALS[] = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGPIPE,
                                       SIGUSR1, SIGUSR2, SIGALRM,   SIGXCPU, SIGVTALRM,
                                       SIGPROF, SIGIO,   SIGSTKFLT, SIGPWR};
// Crashes: the terminal is given back in the handler itself.
constexpr int FATAL_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

// State the signal handlers reach.  Only one session exists at a time.
int signal_pipe[2] = {-1, -1};
volatile sig_atomic_t restore_armed = 0;
volatile sig_atomic_t termination_signal = 0;  // the first terminating signal that came
char restore_bytes[64];
std::size_t restore_length = 0;
termios restore_termios{};
struct sigaction previous_actions[NSIG];

// Every forwarded signal but these ends the game.
bool is_redraw_signal(int signal_number) {
    return signal_number == SIGTSTP || signal_number == SIGCONT || signal_number == SIGWINCH;
}

// Every signal that is passed to the host through the pipe.
std::vector<int> forwarded_signals() {
    std::vector<int> signals(std::begin(REDRAW_SIGNALS), std::end(REDRAW_SIGNALS));
    signals.insert(signals.end(), std::begin(TERMINATING_SIGNALS), std::end(TERMINATING_SIGNALS));
    for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) {
        signals.push_back(signal_number);
    }
    return signals;
}

// Gives the terminal back; async-signal-safe (only write and tcsetattr).
void restore_terminal_now() {
    if (restore_armed == 0) {
        return;
    }
    restore_armed = 0;
    write_all(OUTPUT, std::string_view(restore_bytes, restore_length));
    ::tcsetattr(INPUT, TCSAFLUSH, &restore_termios);
}

void forward_signal(int signal_number) {
    const int saved_errno = errno;
    if (!is_redraw_signal(signal_number) && termination_signal == 0) {
        termination_signal = signal_number;
    }
    const unsigned char byte = static_cast<unsigned char>(signal_number);
    [[maybe_unused]] const ssize_t ignored = ::write(signal_pipe[1], &byte, 1);
    errno = saved_errno;
}

// A crash: the terminal is given back first, then the signal goes on to whoever handled it
// before (the default action, or a sanitizer's report).
void on_fatal_signal(int signal_number) {
    restore_terminal_now();
    ::sigaction(signal_number, &previous_actions[signal_number], nullptr);
    ::raise(signal_number);
}

void install_handler(int signal_number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a wait ends at once when a signal comes
    ::sigaction(signal_number, &action, &previous_actions[signal_number]);
}

void uninstall_handler(int signal_number) {
    ::sigaction(signal_number, &previous_actions[signal_number], nullptr);
}

// Writes all of `bytes`, waiting for room when the descriptor does not block.
bool write_fully(int descriptor, std::string_view bytes) {
    for (;;) {
        bytes.remove_prefix(write_all(descriptor, bytes));
        if (bytes.empty()) {
            return true;
        }
        if (errno != EAGAIN) {
            return false;
        }
        pollfd ready{descriptor, POLLOUT, 0};
        ::poll(&ready, 1, -1);
    }
}

// Empty reads in a row, where poll said there was input, after which the terminal counts as gone.
constexpr int MAX_EMPTY_READS = 16;

int milliseconds_since(Clock::time_point start) {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

}  // namespace

int TerminalSession::termination_requested() {
    return termination_signal;
}

bool TerminalSession::streams_are_terminals() {
    return ::isatty(INPUT) == 1 && ::isatty(OUTPUT) == 1;
}

TerminalSession::TerminalSession() {
    if (!streams_are_terminals()) {
        throw std::runtime_error("standard input and output are not a terminal");
    }
    if (::tcgetattr(INPUT, &saved_) != 0) {
        throw std::runtime_error(std::string("cannot read the terminal's settings: ") +
                                 std::strerror(errno));
    }
    if (::pipe2(signal_pipe, O_NONBLOCK | O_CLOEXEC) != 0) {
        throw std::runtime_error(std::string("cannot create a pipe: ") + std::strerror(errno));
    }
    static const bool exit_hook = std::atexit(restore_terminal_now) == 0;
    (void)exit_hook;
    termination_signal = 0;
    for (const int signal_number : forwarded_signals()) {
        install_handler(signal_number, forward_signal);
    }
    for (const int signal_number : FATAL_SIGNALS) {
        install_handler(signal_number, on_fatal_signal);
    }
    take();
    write(FIRST_ROUND);
}

TerminalSession::~TerminalSession() {
    give_back();
    for (const int signal_number : FATAL_SIGNALS) {
        uninstall_handler(signal_number);
    }
    for (const int signal_number : forwarded_signals()) {
        uninstall_handler(signal_number);
    }
    ::close(signal_pipe[0]);
    ::close(signal_pipe[1]);
    signal_pipe[0] = signal_pipe[1] = -1;
}

void TerminalSession::set_raw_mode() {
    termios raw = saved_;
    // No break-to-SIGINT, CR kept as CR (so RETURN is 0x0D), no parity check, no eighth-bit
    // stripping, no XON/XOFF flow control (Ctrl-S and Ctrl-Q are keys like the others).
    raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON);
    raw.c_cflag |= CS8;
    // No echo, no line editing, no Ctrl-V.  ISIG stays: Ctrl-C, Ctrl-Z and the quit key raise
    // their signals, which end or suspend the game cleanly.
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN);
    // A read returns at once with what is there, even nothing: the waiting is done by poll().
    // A read that waited could wait for ever: Ctrl-C drops the input poll saw (no NOFLSH), and
    // its signal may come before the read begins, so nothing would interrupt it.
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(INPUT, TCSAFLUSH, &raw);
}

std::string TerminalSession::restore_sequence() const {
    std::string bytes;
    for (int i = 0; i < kitty_pushed_; ++i) {
        bytes += KITTY_POP;
    }
    if (modify_other_keys_) {
        bytes += MODIFY_OTHER_KEYS_OFF;
    }
    bytes += LEAVE_SEQUENCE;
    return bytes;
}

void TerminalSession::update_restore_sequence() {
    restore_armed = 0;
    const std::string bytes = restore_sequence();
    restore_length = std::min(bytes.size(), sizeof restore_bytes);
    std::memcpy(restore_bytes, bytes.data(), restore_length);
    restore_termios = saved_;
    restore_armed = active_ ? 1 : 0;
}

void TerminalSession::take() {
    set_raw_mode();
    active_ = true;
    write(ENTER_SEQUENCE);
    if (kitty_keyboard()) {
        write(KITTY_PUSH);
        kitty_pushed_ = 1;
    }
    if (modify_other_keys_) {
        write(MODIFY_OTHER_KEYS_ON);
    }
    update_restore_sequence();
}

void TerminalSession::give_back() {
    if (!active_) {
        return;
    }
    restore_armed = 0;
    write(restore_sequence());
    // Flushing drops input not read yet, such as key releases the shell would not understand.
    ::tcsetattr(INPUT, TCSAFLUSH, &saved_);
    kitty_pushed_ = 0;
    active_ = false;
}

void TerminalSession::take_replies(std::vector<InputEvent>& events, std::size_t first) {
    std::size_t kept = first;
    for (std::size_t i = first; i < events.size(); ++i) {
        switch (replies_.take(events[i])) {
            case StartupReplies::News::key:
                events[kept++] = events[i];
                break;
            case StartupReplies::News::kitty_keyboard:
                write(KITTY_PUSH);
                kitty_pushed_ = 1;
                update_restore_sequence();
                answers_changed_ = true;
                break;
            case StartupReplies::News::ambiguous_width:
            case StartupReplies::News::true_colour:
            case StartupReplies::News::settled:
                answers_changed_ = true;
                break;
            case StartupReplies::News::first_round_done:
                write(MODIFY_OTHER_KEYS_ON);
                modify_other_keys_ = true;
                update_restore_sequence();
                write(SECOND_ROUND);
                break;
            default:
                break;
        }
    }
    events.resize(kept);
}

TerminalSession::Ready TerminalSession::wait_ready(int timeout_ms) {
    pollfd descriptors[2] = {{INPUT, POLLIN, 0}, {signal_pipe[0], POLLIN, 0}};
    const int ready = ::poll(descriptors, 2, timeout_ms);
    if (ready <= 0) {
        return {};  // timed out, or interrupted by a signal that is now in the pipe
    }
    const short hang_up = POLLHUP | POLLERR | POLLNVAL;
    return {(descriptors[0].revents & (POLLIN | hang_up)) != 0,
            (descriptors[0].revents & hang_up) != 0, (descriptors[1].revents & POLLIN) != 0};
}

void TerminalSession::read_input(bool hung_up, std::vector<InputEvent>& events) {
    char buffer[4096];
    const ssize_t got = ::read(INPUT, buffer, sizeof buffer);
    if (got > 0) {
        empty_reads_ = 0;
        const std::size_t first = events.size();
        decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(got)), events);
        take_replies(events, first);
        last_input_ = Clock::now();
        return;
    }
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
        return;  // a signal came: it is in the pipe for the next wait
    }
    // Nothing there: the input poll saw was dropped, by Ctrl-C or another signal key, or by
    // someone flushing the terminal.  A terminal that keeps saying it is ready and gives
    // nothing is gone: waiting on it again would spin.
    if (got == 0 && !hung_up && ++empty_reads_ < MAX_EMPTY_READS) {
        return;
    }
    hung_up_ = true;  // end of input or an error: the terminal is gone
}

bool TerminalSession::read_events(int timeout_ms, std::vector<InputEvent>& events) {
    const Clock::time_point start = Clock::now();
    const std::size_t first = events.size();
    for (;;) {
        if (hung_up_) {
            return true;
        }
        int wait = timeout_ms < 0 ? -1 : std::max(0, timeout_ms - milliseconds_since(start));
        if (decoder_.pending()) {
            const int esc_left = std::max(0, ESC_TIMEOUT_MS - milliseconds_since(last_input_));
            wait = wait < 0 ? esc_left : std::min(wait, esc_left);
        }
        const Ready ready = wait_ready(wait);
        if (ready.signal) {
            return true;
        }
        if (ready.input) {
            read_input(ready.hung_up, events);
            if (events.size() > first || hung_up_ || answers_changed_) {
                answers_changed_ = false;
                return hung_up_;
            }
            continue;
        }
        if (decoder_.pending() && milliseconds_since(last_input_) >= ESC_TIMEOUT_MS) {
            decoder_.flush(events);
            if (events.size() > first) {
                return false;
            }
        }
        if (timeout_ms >= 0 && milliseconds_since(start) >= timeout_ms) {
            return false;
        }
    }
}

std::vector<int> TerminalSession::take_signals() {
    std::vector<int> signals;
    unsigned char buffer[64];
    for (;;) {
        const ssize_t got = ::read(signal_pipe[0], buffer, sizeof buffer);
        if (got > 0) {
            signals.insert(signals.end(), buffer, buffer + got);
        } else if (!(got < 0 && errno == EINTR)) {
            break;
        }
    }
    if (hung_up_) {
        signals.push_back(SIGHUP);
    }
    return signals;
}

void TerminalSession::write(std::string_view bytes) {
    if (!write_fully(OUTPUT, bytes)) {
        hung_up_ = true;
    }
}

TerminalSize TerminalSession::size() const {
    winsize window{};
    if (::ioctl(OUTPUT, TIOCGWINSZ, &window) != 0 || window.ws_col == 0 || window.ws_row == 0) {
        return {SCREEN_COLUMNS, SCREEN_ROWS};  // unknown: assume it fits
    }
    return {window.ws_col, window.ws_row};
}

void TerminalSession::suspend() {
    give_back();
    struct sigaction mine {};
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    ::sigaction(SIGTSTP, &stop, &mine);
    ::raise(SIGTSTP);  // stops here until continued
    ::sigaction(SIGTSTP, &mine, nullptr);
    take();
}

void TerminalSession::resume() {
    if (!active_) {
        take();
        return;
    }
    set_raw_mode();
    write(ENTER_SEQUENCE);
}

}  // namespace nuerata
