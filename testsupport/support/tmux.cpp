/*
 * Runs commands in a private tmux server and turns what the pane shows into a grid of cells for
 * tests to query. Commands to the server pass through Tmux::tmux, which adds the socket that names
 * it. A PaneScreen is built from two captures laid over the same cells, one for characters and one
 * for styles, and the waits build a new one at each poll. Decoding follows the process's locale,
 * so use_utf8_locale has to succeed before panes with non-ASCII text are read.
 */
#include "support/tmux.hpp"

#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cwchar>
#include <iostream>
#include <sstream>
#include <thread>

#include "support/text_columns.hpp"

namespace nuerata::testing_support {

bool poll_until(const std::function<bool()>& ready, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (ready()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A last try after the deadline: what came true during the final sleep still counts, and a
    // limit of zero still asks once.
    return ready();
}

// The variable reaches programs started later, setlocale this process's own mbrtowc and wcwidth.
// False means the locale could not be set here; the variable stays changed even then.
bool use_utf8_locale() {
    ::setenv("LC_ALL", "C.UTF-8", 1);
    return std::setlocale(LC_ALL, "C.UTF-8") != nullptr;
}

// PaneScreen

namespace {

// The columns tmux gives a character: as glibc's wcwidth says, and one for those it has no
// width for.
int pane_columns(char32_t cp) {
    // wcwidth gives -1 for unprintable characters and 0 for combining ones; both become 1, so
    // parse moves on at least one column for each decoded character.
    return std::max(1, ::wcwidth(static_cast<wchar_t>(cp)));
}

}  // namespace

PaneScreen::PaneScreen(const std::string& plain, const std::string& styled)
    : rows_(25, std::vector<Cell>(80)) {
    parse(plain, false);
    parse(styled, true);
}

std::string PaneScreen::text(int column, int row, int width) const {
    std::string out;
    for (int c = column; c < column + width; ++c) {
        out += cell(c, row).text;
    }
    return out;
}

bool PaneScreen::shows(int column, int row, const std::string& expected) const {
    // Measured in columns, not bytes: two double-width characters ask for four cells, whose texts
    // join to the same two characters because the second cell of each is empty.
    return text(column, row, display_width(expected)) == expected;
}

bool PaneScreen::contains(const std::string& text) const {
    for (int r = 1; r <= 25; ++r) {
        if (row(r).find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string PaneScreen::dump() const {
    std::string out;
    for (int r = 1; r <= 25; ++r) {
        out += row(r) + "\n";
    }
    return out;
}

int PaneScreen::display_width(const std::string& text) {
    return text_columns(text, pane_columns);
}

const PaneScreen::Cell& PaneScreen::cell(int column, int row) const {
    static const Cell blank;
    // Reading past an edge gives spaces: text(79, 1, 4) is two real cells and two blanks.
    if (row < 1 || row > 25 || column < 1 || column > 80) {
        return blank;
    }
    return rows_[row - 1][column - 1];
}

// tmux sends a style only where it changes, so the style carries on across lines.
void PaneScreen::apply_style(const std::string& parameters) {
    std::istringstream fields(parameters);
    std::string field;
    // An empty parameter list means reset, and getline would yield no field for it.
    if (parameters.empty()) {
        style_ = {};
    }
    while (std::getline(fields, field, ';')) {
        const int code = field.empty() ? 0 : std::stoi(field);
        if (code == 0) {
            style_ = {};
        } else if (code == 7) {
            style_.reverse = true;
        } else if (code == 27) {
            style_.reverse = false;
        } else if ((code >= 30 && code <= 37) || (code >= 90 && code <= 97)) {
            style_.foreground = code;
        } else if (code == 39) {
            style_.foreground = 0;
        }
    }
}

void PaneScreen::parse(const std::string& capture, bool styled) {
    std::istringstream lines(capture);
    std::string line;
    style_ = {};
    for (int row = 0; row < 25 && std::getline(lines, line); ++row) {
        std::vector<Cell>& cells = rows_[row];
        int column = 0;
        std::mbstate_t state{};
        for (std::size_t i = 0; i < line.size() && column < 80;) {
            if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
                // For ESC[0;97m, end is the index of the m and the parameters are "0;97".
                // Sequences with another final byte are skipped, and neither kind takes up a
                // column.
                const std::size_t end = line.find_first_not_of("0123456789;:", i + 2);
                if (end == std::string::npos) {
                    break;
                }
                if (line[end] == 'm') {
                    apply_style(line.substr(i + 2, end - i - 2));
                }
                i = end + 1;
                continue;
            }
            wchar_t wide = 0;
            const std::size_t length =
                std::mbrtowc(&wide, line.data() + i, line.size() - i, &state);
            // 0 is a NUL byte; the error results (size_t)-1 and -2 are huge, so one test catches
            // both. The byte is dropped without taking a column, and the state is cleared because
            // an error leaves it unspecified.
            if (length == 0 || length > 4) {
                state = {};
                ++i;
                continue;
            }
            const int width = pane_columns(static_cast<char32_t>(wide));
            for (int c = column; c < std::min(column + width, 80); ++c) {
                if (styled) {
                    cells[c].reverse = style_.reverse;
                    cells[c].foreground = style_.foreground;
                } else {
                    cells[c].text = c == column ? line.substr(i, length) : "";
                }
            }
            column += width;
            i += length;
        }
        if (styled) {  // blanks trimmed at the end of the line keep the last style
            for (int c = column; c < 80; ++c) {
                cells[c].reverse = style_.reverse;
                cells[c].foreground = style_.foreground;
            }
        }
    }
}

// Tmux

namespace {

int next_server_id() {
    static int id = 0;
    return ++id;
}

}  // namespace

// All setup goes in one tmux call, its commands split by ";" arguments. new-session comes last, so
// the options already hold when the command starts: with remain-on-exit set, even one that ends at
// once leaves its pane to read. The socket name joins process id, counter and clock, which keeps
// the servers of parallel or successive tests apart.
Tmux::Tmux(const std::filesystem::path& folder, const std::string& command,
           const std::vector<std::vector<std::string>>& options)
    : socket_("nuerata-test-" + std::to_string(::getpid()) + "-" +
              std::to_string(next_server_id()) + "-" +
              std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())) {
    std::vector<std::string> arguments = {
        "start-server",   ";", "set", "-g", "status", "off", ";", "set", "-g",
        "remain-on-exit", "on"};
    for (const std::vector<std::string>& option : options) {
        arguments.insert(arguments.end(), {";", "set"});
        arguments.insert(arguments.end(), option.begin(), option.end());
    }
    arguments.insert(arguments.end(), {";", "new-session", "-d", "-x", "80", "-y", "25", "-c",
                                       folder.string(), command});
    started_ = tmux(arguments).status == 0;
}

Tmux::~Tmux() {
    tmux({"kill-server"});
}

void Tmux::keys(const std::vector<std::string>& names) {
    std::vector<std::string> arguments = {"send-keys"};
    arguments.insert(arguments.end(), names.begin(), names.end());
    tmux(arguments);
}

PaneScreen Tmux::screen() {
    return PaneScreen(tmux({"capture-pane", "-p"}).output,
                      tmux({"capture-pane", "-p", "-e"}).output);
}

bool Tmux::history_contains(const std::string& text) {
    return tmux({"capture-pane", "-p", "-S", "-"}).output.find(text) != std::string::npos;
}

std::string Tmux::format(const std::string& text) {
    std::string out = tmux({"display-message", "-p", text}).output;
    while (!out.empty() && out.back() == '\n') {
        out.pop_back();
    }
    return out;
}

std::string Tmux::attach_command() const {
    return "tmux -u -L " + socket_ + " -f /dev/null attach";
}

// PaneScreen keeps to 80 x 25 whatever the new size: cells beyond that are not read, and those a
// smaller pane lacks stay blank.
void Tmux::resize(int columns, int rows) {
    tmux({"resize-window", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

bool Tmux::wait_for(const std::function<bool(const PaneScreen&)>& ready) {
    return poll_until([&] { return ready(screen()); });
}

bool Tmux::wait_for_text(int column, int row, const std::string& text) {
    return wait_for([&](const PaneScreen& s) { return s.shows(column, row, text); });
}

bool Tmux::wait_for_anywhere(const std::string& text) {
    return wait_for([&](const PaneScreen& s) { return s.contains(text); });
}

CommandResult Tmux::tmux(std::vector<std::string> arguments) {
    // These flags must precede the tmux command. -L selects this server rather than the user's
    // own, and /dev/null keeps the user's configuration out.
    arguments.insert(arguments.begin(), {"tmux", "-u", "-L", socket_, "-f", "/dev/null"});
    CommandResult result = run(arguments);
    std::cerr << result.errors;  // tmux's complaints, where a failing test shows them
    return result;
}

}  // namespace nuerata::testing_support
