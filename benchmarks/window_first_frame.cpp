// window_first_frame COMMAND...: the time from starting COMMAND to the first picture it draws on
// the X display named by DISPLAY, in milliseconds, the drawn rectangle, and the CPU time all the
// program's threads took by then (which a busy machine disturbs far less).  The display's root
// window is watched through the DAMAGE extension, which reports every drawing into the root and
// the windows on it: a window whose background is none (SDL's) is drawn first by the program's
// own first present.  The display must show nothing else meanwhile (a private Xvfb).  COMMAND
// is ended once it has drawn.  Used by window-harness.sh; it is not a test.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTimeoutMs = 20000;

// The next DamageNotify of `display`, or false when none came in time.
bool wait_for_damage(Display* display, int damage_event, XDamageNotifyEvent& damage) {
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(kTimeoutMs);
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == damage_event + XDamageNotify) {
                damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
                return true;
            }
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0) {
            return false;
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        ::poll(&connection, 1, static_cast<int>(left));
    }
}

// The CPU time all the threads of `program` have taken, in milliseconds.
double cpu_ms(pid_t program) {
    double ns = 0;
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(program) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        double run_ns = 0;
        if (std::ifstream(task.path() / "schedstat") >> run_ns) {
            ns += run_ns;
        }
    }
    return ns / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: window_first_frame COMMAND...\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "window_first_frame: cannot open the display %s\n",
                     XDisplayName(nullptr));
        return 1;
    }
    int damage_event = 0;
    int damage_error = 0;
    if (!XDamageQueryExtension(display, &damage_event, &damage_error)) {
        std::fputs("window_first_frame: the X display has no DAMAGE extension\n", stderr);
        return 1;
    }
    XDamageCreate(display, DefaultRootWindow(display), XDamageReportRawRectangles);
    XSync(display, False);
    while (XPending(display) > 0) {  // what was drawn before the start does not count
        XEvent event;
        XNextEvent(display, &event);
    }

    const Clock::time_point start = Clock::now();
    pid_t program = 0;
    if (::posix_spawnp(&program, argv[1], nullptr, nullptr, argv + 1, environ) != 0) {
        std::perror("window_first_frame: cannot start the program");
        return 1;
    }
    XDamageNotifyEvent damage{};
    const bool drawn = wait_for_damage(display, damage_event, damage);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const double cpu = cpu_ms(program);
    ::kill(program, SIGTERM);
    ::waitpid(program, nullptr, 0);
    if (!drawn) {
        std::fputs("window_first_frame: the program drew nothing\n", stderr);
        return 1;
    }
    std::printf("%.2f %dx%d %.2f\n", ms, damage.area.width, damage.area.height, cpu);
    return 0;
}
