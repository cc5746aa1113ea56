// The game on a pseudo-terminal, measured as a player meets it: how soon the first screen is
// complete in terminals that answer its start-up queries like xterm, like kitty, only the
// device-attributes query or not at all, beside a minimal ncurses program in C; the CPU time and
// bytes each key costs over a long scripted game; how often the idle game wakes up.
//
//   pty_harness first-frame [runs [other builds]]
//                                      median time to the first screen, and the ratio to the C
//                                      ncurses program; other builds of the game beside
//   pty_harness keys [keys]            CPU time and bytes per key over a scripted game
//   pty_harness idle [seconds]         wake-ups per second while the game waits for a key
//   pty_harness file-list [runs]       median time to the file list with three decks, 1,000
//                                      and 10,000 small files and 30 files of 1 MiB, and the
//                                      ratios
//   pty_harness start-bytes [runs]     bytes and whole-screen draws until the first screen is
//                                      complete, in a terminal answering like kitty, told of
//                                      its 24-bit colour by the environment or not
//
// The harness plays the terminal: it answers the queries it reads in the order they come.  The
// first screen is complete at the last byte written before the program falls quiet (250 ms
// without output).  Run it by hand on a quiet machine; it is not a test.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/files.hpp"
#include "support/pseudo_terminal.hpp"
#include "support/sample_decks.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string BINARY_DIR = NUERATA_BINARY_DIR;

double ms_between(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// How the terminal answers the start-up queries.
enum class Answers { xterm, kitty, da1_only, nothing };

const char* name_of(Answers answers) {
    switch (answers) {
        case Answers::xterm:
            return "like xterm (cursor position, DA1; modifyOtherKeys level, DA1)";
        case Answers::kitty:
            return "like kitty (kitty flags, cursor position, DA1)";
        case Answers::da1_only:
            return "only DA1";
        case Answers::nothing:
            return "nothing";
    }
    return "";
}

// Reads the program's output as a terminal would its input stream, and answers the queries:
// CSI ? u (kitty flags), CSI 6 n (cursor position), CSI ? 4 m (modifyOtherKeys level), CSI c
// (DA1).
class Responder {
  public:
    explicit Responder(Answers answers) : answers_(answers) {}

    // The answers to the queries `bytes` completes.
    std::string answer(std::string_view bytes) {
        std::string replies;
        for (const char byte : bytes) {
            if (!in_sequence_) {
                in_sequence_ = byte == '\x1b';
                sequence_.clear();
                continue;
            }
            sequence_ += byte;
            if (sequence_.size() == 1 && byte != '[') {
                in_sequence_ = false;
            } else if (sequence_.size() > 1 && byte >= 0x40 && byte <= 0x7E) {
                in_sequence_ = false;
                replies += reply_to(sequence_);
            }
        }
        return replies;
    }

  private:
    std::string reply_to(const std::string& sequence) const {
        const bool any = answers_ != Answers::nothing;
        if (sequence == "[c" && any) {
            return "\x1b[?62;22c";
        }
        if (sequence == "[?u" && answers_ == Answers::kitty) {
            return "\x1b[?0u";
        }
        if (sequence == "[?4m" && answers_ == Answers::xterm) {
            return "\x1b[>4;2m";
        }
        if (sequence == "[6n" && (answers_ == Answers::xterm || answers_ == Answers::kitty)) {
            return "\x1b[2;2R";  // the game asks after one narrow character on row 2
        }
        return "";
    }

    Answers answers_;
    bool in_sequence_ = false;
    std::string sequence_;
};

// Puts the card files a program starts with into its folder.
using FolderFiller = std::function<void(const fs::path& folder)>;

// The three sample decks.
void copy_sample_decks(const fs::path& folder) {
    for (const auto& deck : fs::directory_iterator(nuerata::testing_support::built_deck_folder())) {
        if (deck.path().extension() == ".dat") {
            fs::copy_file(deck.path(), folder / deck.path().filename());
        }
    }
}

// A program on its own pseudo-terminal of 80 x 25, in a folder of card files (the sample decks
// unless told).
class Session {
  public:
    Session(const std::vector<std::string>& command, const std::vector<std::string>& environment,
            Answers answers, const FolderFiller& fill = copy_sample_decks)
        : responder_(answers) {
        fill(folder_.path());
        // On the disk before the program starts, as a player's folder is: writing back what was
        // just written would otherwise run beside the start.
        if (const int folder = ::open(folder_.path().c_str(), O_RDONLY | O_DIRECTORY);
            folder >= 0) {
            ::syncfs(folder);
            ::close(folder);
        }
        std::vector<std::string> settings = {"LANG=C.UTF-8"};
        settings.insert(settings.end(), environment.begin(), environment.end());
        started_ = Clock::now();
        terminal_.start(command, folder_.path(), settings);
    }

    pid_t pid() const { return terminal_.program(); }
    Clock::time_point started() const { return started_; }
    Clock::time_point last_output() const { return last_output_; }
    std::size_t bytes_received() const { return received_; }
    const std::string& output() const { return output_; }
    int clears() const { return clears_; }

    // Reads and answers what the program writes until it has been quiet for `quiet_ms`.
    void read_until_quiet(int quiet_ms) {
        while (read_once(quiet_ms)) {
        }
    }

    // Reads and answers what the program writes until it has cleared the screen (for at most
    // five seconds), then until it has been quiet for `quiet_ms`.
    void read_first_screen(int quiet_ms) {
        const Clock::time_point end = Clock::now() + std::chrono::seconds(5);
        while (!cleared_ && Clock::now() < end) {
            read_once(100);
        }
        read_until_quiet(quiet_ms);
    }

    // Waits up to `timeout_ms` for output, then reads on until none has come for `quiet_ms`.
    // Whether any came.
    bool read_response(int timeout_ms, int quiet_ms) {
        if (!read_once(timeout_ms)) {
            return false;
        }
        read_until_quiet(quiet_ms);
        return true;
    }

    void send(std::string_view bytes) { terminal_.send(bytes); }

    // The CPU time the program's threads have used so far.
    double cpu_ms() const {
        double total_ns = 0;
        for (const auto& task : each_task()) {
            std::ifstream in(task / "schedstat");
            double on_cpu_ns = 0;
            in >> on_cpu_ns;
            total_ns += on_cpu_ns;
        }
        return total_ns / 1e6;
    }

    // The times the program's threads have been switched to, so far: its wake-ups.
    long switches() const {
        long total = 0;
        for (const auto& task : each_task()) {
            std::ifstream in(task / "status");
            std::string line;
            while (std::getline(in, line)) {
                if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
                    line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
                    total += std::stol(line.substr(line.find(':') + 1));
                }
            }
        }
        return total;
    }

    int threads() const { return static_cast<int>(each_task().size()); }

  private:
    std::vector<fs::path> each_task() const {
        std::vector<fs::path> tasks;
        std::error_code error;
        for (const auto& task :
             fs::directory_iterator("/proc/" + std::to_string(pid()) + "/task", error)) {
            tasks.push_back(task.path());
        }
        return tasks;
    }

    // Reads what is there within `timeout_ms`, answering queries; whether anything came.
    bool read_once(int timeout_ms) {
        const std::string got = terminal_.read_some(timeout_ms);
        if (got.empty()) {
            return false;
        }
        last_output_ = Clock::now();
        received_ += got.size();
        output_ += got;
        // A clear cut between two reads is missed; both programs write it in one go.
        for (std::size_t at = got.find("\x1b[2J"); at != std::string::npos;
             at = got.find("\x1b[2J", at + 1)) {
            ++clears_;
        }
        cleared_ = clears_ > 0;
        const std::string replies = responder_.answer(got);
        if (!replies.empty()) {
            send(replies);
        }
        return true;
    }

    Responder responder_;
    nuerata::testing_support::TemporaryFolder folder_{"nuerata-harness"};
    nuerata::testing_support::PseudoTerminal terminal_;
    Clock::time_point started_;
    Clock::time_point last_output_;
    std::size_t received_ = 0;
    std::string output_;
    int clears_ = 0;
    bool cleared_ = false;
};

constexpr int QUIET_MS = 250;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The time from starting `command` to the last byte of its first screen, and the CPU time its
// threads have taken by then (a figure a busy machine disturbs less).
struct FirstFrame {
    double ms = 0;
    double cpu_ms = 0;
};

FirstFrame first_frame_of(const std::vector<std::string>& command,
                          const std::vector<std::string>& environment, Answers answers,
                          const FolderFiller& fill = copy_sample_decks) {
    Session session(command, environment, answers, fill);
    session.read_first_screen(QUIET_MS);
    return {ms_between(session.started(), session.last_output()), session.cpu_ms()};
}

struct Program {
    const char* name;
    std::vector<std::string> command;
    std::vector<std::string> environment;
};

// Writes to `file` the bytes the game sends for its first screen in a terminal answering
// `answers`, for the static writer to send as they are.
void record_first_screen(const std::string& game, Answers answers, const fs::path& file) {
    Session session({game, "--mute"}, {}, answers);
    session.read_first_screen(QUIET_MS);
    std::ofstream(file, std::ios::binary) << session.output();
}

// `others`: more builds of the game, each measured muted beside the rest (a build before a
// change, say).
int first_frame(int runs, const std::vector<std::string>& others) {
    const std::string game = BINARY_DIR + "/nuerata";
    const nuerata::testing_support::TemporaryFolder screens("nuerata-harness-screen");
    const fs::path screen = screens.path() / "first-screen";
    // The peer first, then the game's builds and modes, and last the static writer.
    std::vector<Program> programs = {
        {"ncurses (C)", {BINARY_DIR + "/benchmarks/ncurses_peer"}, {}},
        {"nuerata --mute", {game, "--mute"}, {}},
        {"nuerata, no sound device", {game}, {}},
        {"nuerata, dummy sound device", {game}, {"SDL_AUDIODRIVER=dummy"}},
    };
    for (const std::string& other : others) {
        programs.push_back({other.c_str(), {other, "--mute"}, {}});
    }
    programs.push_back(
        {"static writer (C)", {BINARY_DIR + "/benchmarks/static_writer", screen.string()}, {}});
    const std::size_t writer = programs.size() - 1;
    std::printf(
        "first screen, median of %d starts (ms), and the CPU time taken by then (ms); ratios to "
        "the ncurses program, and in brackets to a static C program writing the game's bytes\n",
        runs);
    for (const Answers answers :
         {Answers::xterm, Answers::kitty, Answers::da1_only, Answers::nothing}) {
        std::printf("terminal answering %s\n", name_of(answers));
        record_first_screen(game, answers, screen);
        // The runs of each program alternate, each round starting one program further on, so
        // that a change of the machine's load meets all alike.
        std::vector<std::vector<double>> times(programs.size());
        std::vector<std::vector<double>> cpu_times(programs.size());
        for (int run = 0; run < runs; ++run) {
            for (std::size_t k = 0; k < programs.size(); ++k) {
                const std::size_t p = (k + static_cast<std::size_t>(run)) % programs.size();
                const FirstFrame frame =
                    first_frame_of(programs[p].command, programs[p].environment, answers);
                times[p].push_back(frame.ms);
                cpu_times[p].push_back(frame.cpu_ms);
            }
        }
        const double peer_median = median(times[0]);
        const double peer_cpu = median(cpu_times[0]);
        const double writer_median = median(times[writer]);
        const double writer_cpu = median(cpu_times[writer]);
        std::printf("  %-30s %8.2f            CPU %6.2f\n", programs[0].name, peer_median,
                    peer_cpu);
        for (std::size_t p = 1; p < programs.size(); ++p) {
            const double game_median = median(times[p]);
            const double game_cpu = median(cpu_times[p]);
            std::printf("  %-30s %8.2f   x %.2f (x %.2f)   CPU %6.2f   x %.2f (x %.2f)\n",
                        programs[p].name, game_median, game_median / peer_median,
                        game_median / writer_median, game_cpu, game_cpu / peer_cpu,
                        game_cpu / writer_cpu);
        }
    }
    return 0;
}

// `count` Shift-JIS decks of `bytes` each (a small one holds its few lines), genre first.
FolderFiller decks(int count, std::size_t bytes) {
    return [count, bytes](const fs::path& folder) {
        for (int i = 0; i < count; ++i) {
            std::string deck = "genr\r\n\x82\xa0\x82\xa2 " + std::to_string(i) + "\r\ncard\r\n";
            while (deck.size() + 64 <= bytes) {
                deck += "\x82\xa0\x82\xa2\x82\xa4,\x82\xa6\x82\xa8 a phrase of the card\r\n";
            }
            deck += "\x82\xa0,\x82\xa2\r\n";
            char name[16];
            std::snprintf(name, sizeof name, "d%04d.dat", i);
            std::ofstream(folder / name, std::ios::binary) << deck;
        }
    };
}

// The file list's first screen as the folder grows, beside the three sample decks.
int file_list(int runs) {
    const std::vector<std::string> game = {BINARY_DIR + "/nuerata", "--mute"};
    const struct {
        const char* name;
        FolderFiller fill;
    } folders[] = {
        {"three decks", copy_sample_decks},
        {"1,000 small files", decks(1000, 200)},
        {"10,000 small files", decks(10000, 200)},
        {"30 files of 1 MiB", decks(30, std::size_t{1} << 20)},
    };
    std::printf(
        "file list's first screen, median of %d starts (ms), and the CPU time taken by then (ms); "
        "ratios to three decks\n",
        runs);
    constexpr std::size_t count = std::size(folders);
    std::vector<std::vector<double>> times(count);
    std::vector<std::vector<double>> cpu_times(count);
    for (int run = 0; run < runs; ++run) {
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t f = (k + static_cast<std::size_t>(run)) % count;
            const FirstFrame frame = first_frame_of(game, {}, Answers::xterm, folders[f].fill);
            times[f].push_back(frame.ms);
            cpu_times[f].push_back(frame.cpu_ms);
        }
    }
    const double base = median(times[0]);
    const double base_cpu = median(cpu_times[0]);
    for (std::size_t f = 0; f < count; ++f) {
        std::printf("  %-20s %8.2f   x %.2f   CPU %6.2f   x %.2f\n", folders[f].name,
                    median(times[f]), median(times[f]) / base, median(cpu_times[f]),
                    median(cpu_times[f]) / base_cpu);
    }
    return 0;
}

// What the game sends before its first screen is complete in a terminal that answers like
// kitty: with nothing in the environment to say it has 24-bit colour (the colours then come
// with its answer, before the first frame only when the start takes longer than the answer),
// with kitty's TERM (as ssh and sudo pass it on) and with COLORTERM.
int start_bytes(int runs) {
    const struct {
        const char* name;
        std::vector<std::string> environment;
        FolderFiller fill;
    } cases[] = {
        {"no COLORTERM, TERM=xterm-256color", {"COLORTERM="}, copy_sample_decks},
        {"the same, 2,000 small decks", {"COLORTERM="}, decks(2000, 200)},
        {"no COLORTERM, TERM=xterm-kitty", {"COLORTERM=", "TERM=xterm-kitty"}, copy_sample_decks},
        {"COLORTERM=truecolor", {"COLORTERM=truecolor"}, copy_sample_decks},
    };
    std::printf("bytes to the first screen, median of %d starts, terminal answering like kitty\n",
                runs);
    std::vector<std::vector<double>> bytes(std::size(cases));
    std::vector<std::vector<double>> clears(std::size(cases));
    for (int run = 0; run < runs; ++run) {
        for (std::size_t c = 0; c < std::size(cases); ++c) {
            Session session({BINARY_DIR + "/nuerata", "--mute"}, cases[c].environment,
                            Answers::kitty, cases[c].fill);
            session.read_first_screen(QUIET_MS);
            bytes[c].push_back(static_cast<double>(session.bytes_received()));
            clears[c].push_back(session.clears());
        }
    }
    for (std::size_t c = 0; c < std::size(cases); ++c) {
        std::printf("  %-36s %6.0f bytes  %.0f whole-screen draws\n", cases[c].name,
                    median(bytes[c]), median(clears[c]));
    }
    return 0;
}

// The keys of a long game in the legacy encoding: the first file is chosen, then the round is
// browsed card by card and phrase by phrase, phrases and connectors are chosen and taken back.
std::vector<std::string> key_script(int keys) {
    const std::string up = "\x1b[A", down = "\x1b[B", right = "\x1b[C", left = "\x1b[D";
    const std::vector<std::string> cycle = {
        down, down,   right, down, up,   right, down, left,   "\r",   down, down,
        up,   "\x1b", right, down, "\r", "\r",  down, "\x1b", "\x1b", left, up,
    };
    std::vector<std::string> script = {"\r"};
    while (static_cast<int>(script.size()) < keys + 1) {
        script.push_back(cycle[(script.size() - 1) % cycle.size()]);
    }
    return script;
}

int keys(int count) {
    Session session({BINARY_DIR + "/nuerata", "--mute"}, {}, Answers::xterm);
    session.read_first_screen(QUIET_MS);
    const std::vector<std::string> script = key_script(count);
    session.send(script[0]);  // the file chooser: the deal follows a half-second pause
    session.read_until_quiet(QUIET_MS * 4);
    const double cpu_before = session.cpu_ms();
    const std::size_t bytes_before = session.bytes_received();
    int answered = 0;
    for (std::size_t i = 1; i < script.size(); ++i) {
        session.send(script[i]);
        // A click is 20 ms; a lone ESC waits 100 ms to be told from a sequence.
        answered += session.read_response(200, 5) ? 1 : 0;
    }
    session.read_until_quiet(QUIET_MS);
    const double cpu = session.cpu_ms() - cpu_before;
    const double bytes = static_cast<double>(session.bytes_received() - bytes_before);
    std::printf("%d keys (%d drew something): %.1f us CPU per key, %.1f bytes per key\n", count,
                answered, 1000 * cpu / count, bytes / count);
    return 0;
}

int idle(int seconds) {
    std::printf("wake-ups per second while the game waits for a key, over %d s\n", seconds);
    const Program programs[] = {
        {"--mute", {BINARY_DIR + "/nuerata", "--mute"}, {}},
        {"no sound device", {BINARY_DIR + "/nuerata"}, {}},
        {"SDL dummy driver", {BINARY_DIR + "/nuerata"}, {"SDL_AUDIODRIVER=dummy"}},
        {"SDL ALSA driver, ALSA null device",
         {BINARY_DIR + "/nuerata"},
         {"SDL_AUDIODRIVER=alsa", "AUDIODEV=null"}},
    };
    for (const Program& program : programs) {
        Session session(program.command, program.environment, Answers::xterm);
        session.read_first_screen(QUIET_MS);
        session.send("\x1b[B");  // a click: the sound device has played
        session.read_until_quiet(QUIET_MS);
        ::usleep(2'000'000);  // the stream's last silence played out
        const long switches_before = session.switches();
        const double cpu_before = session.cpu_ms();
        ::usleep(static_cast<useconds_t>(seconds) * 1'000'000);
        const double per_second =
            static_cast<double>(session.switches() - switches_before) / seconds;
        const double cpu_percent = (session.cpu_ms() - cpu_before) / (10.0 * seconds);
        std::printf("  %-36s %7.1f wake-ups/s  %6.3f %% CPU  %d threads\n", program.name,
                    per_second, cpu_percent, session.threads());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    const int number = argc > 2 ? std::atoi(argv[2]) : 0;
    if (what == "first-frame") {
        return first_frame(number > 0 ? number : 21,
                           std::vector<std::string>(argv + std::min(argc, 3), argv + argc));
    }
    if (what == "keys") {
        return keys(number > 0 ? number : 1000);
    }
    if (what == "idle") {
        return idle(number > 0 ? number : 5);
    }
    if (what == "file-list") {
        return file_list(number > 0 ? number : 21);
    }
    if (what == "start-bytes") {
        return start_bytes(number > 0 ? number : 21);
    }
    std::fputs(
        "usage: pty_harness first-frame [runs [builds]] | keys [keys] | idle [seconds]\n"
        "                 | file-list [runs] | start-bytes [runs]\n",
        stderr);
    return 2;
}
