// Desktop windows for the tests: a private X server (Xvfb) with no window manager, a program
// started in the background on it, and its window, found by the program's process, typed into
// with xdotool (real key presses and releases) and read back pixel by pixel.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace nuerata::testing_support {

// An X server of its own, on the first free display number, with one screen of
// `width` x `height` pixels.  Stopped when this goes.
class VirtualDisplay {
  public:
    VirtualDisplay(int width, int height);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool started() const { return !name_.empty(); }
    // The display's name for DISPLAY (":3").
    const std::string& name() const { return name_; }

  private:
    pid_t pid_ = 0;
    std::string name_;
};

// A program running in the background in `folder`, its standard input /dev/null, its output and
// errors kept in files there, its environment changed as RunOptions::environment has it
// (support/process.hpp).  Killed, if it still runs, when this goes.
class BackgroundProgram {
  public:
    BackgroundProgram(const std::vector<std::string>& arguments,
                      const std::filesystem::path& folder,
                      const std::vector<std::string>& environment);
    ~BackgroundProgram();
    BackgroundProgram(const BackgroundProgram&) = delete;
    BackgroundProgram& operator=(const BackgroundProgram&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // Waits up to `limit` for the program to end: its exit status (128 + the signal that ended
    // it), or none while it runs on.
    std::optional<int> wait(std::chrono::milliseconds limit = std::chrono::seconds(10));
    std::string errors() const;

  private:
    pid_t pid_ = 0;
    std::optional<int> status_;
    std::filesystem::path errors_;
};

// What a window shows: its pixels as 0xRRGGBB, row by row.
struct Capture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    uint32_t at(int x, int y) const { return pixels[y * width + x]; }
};

// The first window of a program on a display.
class ProgramWindow {
  public:
    // Waits up to five seconds for a window of process `pid` to be shown on `display`.
    ProgramWindow(const VirtualDisplay& display, pid_t pid);
    ~ProgramWindow();
    ProgramWindow(const ProgramWindow&) = delete;
    ProgramWindow& operator=(const ProgramWindow&) = delete;

    bool found() const { return window_ != 0; }
    std::string title() const;  // _NET_WM_NAME, UTF-8

    // Gives the window the keyboard (xdotool windowfocus --sync).
    bool focus();
    // Keys pressed and released in turn, by their X names ("Return", "shift+Return", "y").
    void keys(const std::vector<std::string>& names);
    void key_down(const std::string& name);
    void key_up(const std::string& name);
    // The X server's auto-repeat: the first repeat after `delay_ms`, then every `interval_ms`.
    void set_key_repeat(int delay_ms, int interval_ms);
    // Moves the window to the top left corner, resizes it and waits for its new size.
    bool resize(int width, int height);
    // Asks the window to close, as a window manager's close button does (WM_DELETE_WINDOW).
    void request_close();
    // Destroys the window from this connection, as another client may.
    void destroy();

    Capture capture() const;

  private:
    void xdotool(std::vector<std::string> arguments);

    std::string display_name_;
    void* display_ = nullptr;  // the Xlib connection (Display*)
    unsigned long window_ = 0;
};

}  // namespace nuerata::testing_support
