/*
 * Starts a private X server and programs in the background, then finds, drives and reads a
 * program's window. VirtualDisplay yields the display name that ProgramWindow connects to, and the
 * process id that picks out the window can come from BackgroundProgram. Both process owners share
 * the helpers that spawn, poll for and stop a child. Keys, focus and resizing go through xdotool
 * as a separate process, while properties, events and pixels use ProgramWindow's own Xlib
 * connection. Check found() before using the methods that act on the window.
 */
#include "support/xvfb.hpp"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

#include "support/files.hpp"
#include "support/process.hpp"
#include "support/tmux.hpp"

extern char** environ;

namespace nuerata::testing_support {

namespace {

Display* x_display(void* display) {
    return static_cast<Display*>(display);
}

// A window gone (its program ended) is no reason to end the tests, as Xlib's own handler would.
int ignore_x_error(Display*, XErrorEvent*) {
    return 0;
}

// Starts `arguments` with the file actions given, in this process's environment or `environment`.
pid_t spawn(const std::vector<std::string>& arguments, posix_spawn_file_actions_t& actions,
            char* const* environment = environ) {
    // The pointers borrow from `arguments`, which outlives the call; the closing null is how
    // posix_spawnp finds the end of the list.
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environment);
    // 0 stands for a failed start, which is why the owners test pid_ > 0 before they wait for or
    // signal a process.
    return spawned == 0 ? pid : 0;
}

// Waits up to `limit` for process `pid`; its status as run() gives it, or none.
std::optional<int> wait_for_process(pid_t pid, std::chrono::milliseconds limit) {
    std::optional<int> status;
    poll_until(
        [&] {
            int raw = 0;
            // With WNOHANG, waitpid returns 0 while the child runs, and the poll goes on. Success
            // also reaps the child, so its status can be fetched only this once and the caller has
            // to keep it.
            if (::waitpid(pid, &raw, WNOHANG) == pid) {
                // A program that returns 3 gives 3; one ended by SIGTERM (15) gives 128 + 15 =
                // 143.
                status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            }
            return status.has_value();
        },
        limit);
    return status;
}

void stop_process(pid_t pid) {
    ::kill(pid, SIGTERM);
    // The process gets five seconds to end by itself. SIGKILL cannot be caught or ignored, so the
    // blocking waitpid that follows it serves to reap the child and leave no zombie.
    if (!wait_for_process(pid, std::chrono::seconds(5))) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
}

}  // namespace

VirtualDisplay::VirtualDisplay(int width, int height) {
    int number[2];
    // Close-on-exec keeps the pipe's own descriptors out of started programs; the duplicate made
    // on descriptor 3 does not inherit the flag and stays open for Xvfb.
    if (::pipe2(number, O_CLOEXEC) != 0) {
        return;
    }
    // Xvfb picks a free display number and writes it to descriptor 3.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, number[1], 3);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    pid_ = spawn({"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp"}, actions);
    posix_spawn_file_actions_destroy(&actions);
    ::close(number[1]);
    std::string text;
    pollfd readable{number[0], POLLIN, 0};
    // The parent's write end is closed by now, so if Xvfb exits early, read returns 0 and the loop
    // ends. Each wait for data lasts at most 10 seconds. On every failure name_ stays empty, and
    // started() is false.
    while (pid_ > 0 && ::poll(&readable, 1, 10000) > 0) {
        char buffer[32];
        const ssize_t got = ::read(number[0], buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
        // A read may bring only part of the number, so the name is formed once the newline has
        // come: "12\n" gives ":12".
        if (text.find('\n') != std::string::npos) {
            name_ = ":" + text.substr(0, text.find('\n'));
            break;
        }
    }
    ::close(number[0]);
}

VirtualDisplay::~VirtualDisplay() {
    if (pid_ > 0) {
        stop_process(pid_);
    }
}

BackgroundProgram::BackgroundProgram(const std::vector<std::string>& arguments,
                                     const std::filesystem::path& folder,
                                     const std::vector<std::string>& environment)
    : errors_(folder / "errors.txt") {
    // envp points into these strings, so `variables` must stay alive and unchanged until the spawn
    // below has returned.
    std::vector<std::string> variables = environment_with(environment);
    std::vector<char*> envp;
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The change of folder happens in the child alone; the tests' own working directory stays as
    // it is.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, (folder / "output.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errors_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_ = spawn(arguments, actions, envp.data());
    posix_spawn_file_actions_destroy(&actions);
}

BackgroundProgram::~BackgroundProgram() {
    // A known status means the child has been reaped and its process id may belong to another
    // process by now, so it must not be signalled.
    if (pid_ > 0 && !status_) {
        stop_process(pid_);
    }
}

std::optional<int> BackgroundProgram::wait(std::chrono::milliseconds limit) {
    // Once a status is known, later calls return it without another waitpid, which would find no
    // such child.
    if (pid_ > 0 && !status_) {
        status_ = wait_for_process(pid_, limit);
    }
    return status_;
}

std::string BackgroundProgram::errors() const {
    return read_file(errors_);
}

ProgramWindow::ProgramWindow(const VirtualDisplay& display, pid_t pid)
    : display_name_(display.name()), display_(XOpenDisplay(display.name().c_str())) {
    if (display_ == nullptr) {
        return;
    }
    // Xlib has one error handler for the whole process, so this one also serves every other
    // connection the tests open.
    XSetErrorHandler(ignore_x_error);
    poll_until([&] {
        const CommandResult found = run({"env", "DISPLAY=" + display_name_, "xdotool", "search",
                                         "--onlyvisible", "--pid", std::to_string(pid)});
        // xdotool prints one window id per line and the first is taken. While it prints none,
        // window_ stays 0 and the search is run again.
        std::istringstream(found.output) >> window_;
        return window_ != 0;
    });
}

ProgramWindow::~ProgramWindow() {
    if (display_ != nullptr) {
        XCloseDisplay(x_display(display_));
    }
}

std::string ProgramWindow::title() const {
    Display* display = x_display(display_);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The length of 1024 counts 32-bit units, so up to 4096 bytes of title are read. Xlib puts a
    // zero byte after the data, which lets it be used as a C string below.
    XGetWindowProperty(display, window_, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024,
                       False, XInternAtom(display, "UTF8_STRING", False), &type, &format, &count,
                       &after, &data);
    std::string title = data != nullptr ? reinterpret_cast<const char*>(data) : "";
    XFree(data);
    return title;
}

void ProgramWindow::xdotool(std::vector<std::string> arguments) {
    // Setting DISPLAY through env points only xdotool at the private server and leaves this
    // process's environment alone.
    arguments.insert(arguments.begin(), {"env", "DISPLAY=" + display_name_, "xdotool"});
    run(arguments);
}

bool ProgramWindow::focus() {
    xdotool({"windowfocus", "--sync", std::to_string(window_)});
    Window focused = 0;
    int revert = 0;
    // Asks the server who holds the focus instead of relying on xdotool's result, which xdotool()
    // drops.
    XGetInputFocus(x_display(display_), &focused, &revert);
    return focused == window_;
}

void ProgramWindow::keys(const std::vector<std::string>& names) {
    std::vector<std::string> arguments = {"key", "--delay", "30"};
    arguments.insert(arguments.end(), names.begin(), names.end());
    xdotool(arguments);
}

void ProgramWindow::key_down(const std::string& name) {
    xdotool({"keydown", name});
}

void ProgramWindow::key_up(const std::string& name) {
    xdotool({"keyup", name});
}

void ProgramWindow::set_key_repeat(int delay_ms, int interval_ms) {
    XkbSetAutoRepeatRate(x_display(display_), XkbUseCoreKbd, static_cast<unsigned>(delay_ms),
                         static_cast<unsigned>(interval_ms));
    // Xlib buffers requests; XSync sends them and waits until the server has handled them, so the
    // new rate holds when this returns.
    XSync(x_display(display_), False);
}

bool ProgramWindow::resize(int width, int height) {
    // The window must lie on the screen whole to be read back.
    xdotool({"windowmove", "--sync", std::to_string(window_), "0", "0"});
    xdotool({"windowsize", "--sync", std::to_string(window_), std::to_string(width),
             std::to_string(height)});
    // The size is read back from the server until it matches exactly; a program that settles on
    // another size makes this false after poll_until's limit.
    return poll_until([&] {
        XWindowAttributes attributes{};
        XGetWindowAttributes(x_display(display_), window_, &attributes);
        return attributes.width == width && attributes.height == height;
    });
}

void ProgramWindow::request_close() {
    Display* display = x_display(display_);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window_;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server sends the event to the client that created the window,
    // so the program itself decides whether to close.
    XSendEvent(display, window_, False, NoEventMask, &event);
    XSync(display, False);
}

void ProgramWindow::destroy() {
    Display* display = x_display(display_);
    // Unlike request_close(), this leaves the program no choice: the server removes the window at
    // once.
    XDestroyWindow(display, window_);
    XSync(display, False);
}

Capture ProgramWindow::capture() const {
    Display* display = x_display(display_);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window_, &attributes);
    Capture capture;
    XImage* image = XGetImage(display, window_, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    // XGetImage fails if, for example, the window is gone or partly off the screen. With the error
    // handler ignoring that, the caller gets an empty capture of 0 x 0.
    if (image == nullptr) {
        return capture;
    }
    capture.width = attributes.width;
    capture.height = attributes.height;
    capture.pixels.reserve(static_cast<std::size_t>(capture.width * capture.height));
    for (int y = 0; y < capture.height; ++y) {
        for (int x = 0; x < capture.width; ++x) {
            // The mask keeps the 24 colour bits. Pixels go in row by row, the order Capture::at
            // counts on: at width 100, pixel (3, 2) is entry 2 * 100 + 3 = 203.
            capture.pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
        }
    }
    XDestroyImage(image);
    return capture;
}

}  // namespace nuerata::testing_support
