// A pseudo-terminal of 80 x 25 whose far side this process holds, and the program started on
// it: the game as a player meets it, for the tests and the start-up harness.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nuerata::testing_support {

class PseudoTerminal {
  public:
    // Opens the pair.  Its program's side is held open here too, so that this side reads no
    // hang-up before a program opens its own.
    PseudoTerminal();
    // Ends the program with SIGKILL when it still runs.
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool opened() const { return slave_ >= 0; }
    // This process's side, and the program's.
    int master() const { return master_; }
    int slave() const { return slave_; }

    // Starts `command` (its first word a path) in `folder` with this terminal as its controlling
    // terminal and standard streams, TERM=xterm-256color, and `environment` ("NAME=value")
    // set.  Whether it was started.
    bool start(const std::vector<std::string>& command, const std::filesystem::path& folder,
               const std::vector<std::string>& environment);
    pid_t program() const { return program_; }

    bool send(std::string_view bytes) const;
    // Waits up to `timeout_ms` for output and reads what there is; empty when nothing came.
    std::string read_some(int timeout_ms) const;
    // Whether anything was sent to the terminal and waits to be read.
    bool written_to() const;
    // The program's wait status once it has ended; nothing while it runs (or before it
    // started).
    std::optional<int> ended();

  private:
    int master_ = -1;
    int slave_ = -1;
    std::string slave_name_;
    pid_t program_ = 0;
    std::optional<int> status_;  // the program's, once it has ended
};

}  // namespace nuerata::testing_support
