// Real terminals for the tests: a private tmux server runs a command in an 80 x 25 pane, the
// tests type with send-keys and read the pane, cell by cell, with capture-pane.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/process.hpp"

namespace nuerata::testing_support {

// Asks `ready` every 20 ms until it holds, for at most `limit`: a limit that only ends a test
// that would hang, far above what a loaded machine takes.  Whether it held.
bool poll_until(const std::function<bool()>& ready,
                std::chrono::milliseconds limit = std::chrono::seconds(30));

// Makes this process and the programs it starts use UTF-8 (tmux, and the reading of panes).
bool use_utf8_locale();

// A captured pane, cell by cell: what tmux shows in each column (empty in the second column of
// a two-column character), whether it is in reverse video and its foreground colour.
class PaneScreen {
  public:
    PaneScreen(const std::string& plain, const std::string& styled);

    // The text of `width` columns from (column, row), 1-based.
    std::string text(int column, int row, int width) const;
    // Whether `text` is shown from (column, row).
    bool shows(int column, int row, const std::string& expected) const;
    std::string row(int row) const { return text(1, row, 80); }
    bool contains(const std::string& text) const;
    bool reversed(int column, int row) const { return cell(column, row).reverse; }
    // The SGR code of the foreground colour (97 bright white, 34 blue), 0 for the default.
    int foreground(int column, int row) const { return cell(column, row).foreground; }
    std::string dump() const;

    // Columns of a UTF-8 text as tmux shows it.
    static int display_width(const std::string& text);

  private:
    struct Style {
        bool reverse = false;
        int foreground = 0;
    };
    struct Cell {
        std::string text = " ";
        bool reverse = false;
        int foreground = 0;
    };
    const Cell& cell(int column, int row) const;
    void apply_style(const std::string& parameters);
    void parse(const std::string& capture, bool styled);

    std::vector<std::vector<Cell>> rows_;
    Style style_;
};

// A private tmux server with one 80 x 25 pane and no status line; the pane stays when its
// command ends.
class Tmux {
  public:
    // `options`: the arguments of `set` commands run before the pane starts, such as
    // {"-s", "extended-keys", "on"}.
    Tmux(const std::filesystem::path& folder, const std::string& command,
         const std::vector<std::vector<std::string>>& options = {});
    ~Tmux();
    Tmux(const Tmux&) = delete;
    Tmux& operator=(const Tmux&) = delete;

    bool started() const { return started_; }

    // Keys by tmux's names ("Enter", "S-Enter", "Down", "C-c") or as text.
    void keys(const std::vector<std::string>& names);

    PaneScreen screen();
    // Whether the pane's normal screen or its scrollback holds `text`.
    bool history_contains(const std::string& text);
    // A pane variable such as #{alternate_on}.
    std::string format(const std::string& text);
    void resize(int columns, int rows);
    // The command that attaches a client to this server's pane, for a terminal to run (another
    // Tmux: its keys then reach this pane through a client, as a user's terminal sends them).
    std::string attach_command() const;

    // Polls the pane until `ready` holds (poll_until's limit).
    bool wait_for(const std::function<bool(const PaneScreen&)>& ready);
    bool wait_for_text(int column, int row, const std::string& text);
    bool wait_for_anywhere(const std::string& text);

  private:
    CommandResult tmux(std::vector<std::string> arguments);

    std::string socket_;
    bool started_ = false;
};

}  // namespace nuerata::testing_support
