/*
 * Opens a pseudo-terminal pair, runs one child program at a time on it and carries bytes between
 * the test and that child. The constructor stores the descriptors, start forks and keeps the
 * child's id in program_, and ended or the destructor reaps it. A program_ of 0 means no child is
 * left to reap, so none is killed or waited for twice.
 */
#include "support/pseudo_terminal.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>

namespace nuerata::testing_support {

PseudoTerminal::PseudoTerminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    // On this early return slave_ stays -1, so opened() is false and start refuses; the destructor
    // still closes a master that was opened.
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        return;
    }
    slave_name_ = ::ptsname(master_);
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    if (::ioctl(master_, TIOCSWINSZ, &size) == 0) {
        slave_ = ::open(slave_name_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    }
}

PseudoTerminal::~PseudoTerminal() {
    if (program_ > 0) {
        ::kill(program_, SIGKILL);
        ::waitpid(program_, nullptr, 0);
    }
    if (slave_ >= 0) {
        ::close(slave_);
    }
    if (master_ >= 0) {
        ::close(master_);
    }
}

bool PseudoTerminal::start(const std::vector<std::string>& command,
                           const std::filesystem::path& folder,
                           const std::vector<std::string>& environment) {
    if (!opened() || command.empty() || program_ > 0) {
        return false;
    }
    // Made before the fork: the child only execs.
    std::vector<char*> arguments;
    for (const std::string& argument : command) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    program_ = ::fork();
    if (program_ < 0) {
        program_ = 0;
        return false;
    }
    if (program_ == 0) {
        ::setsid();
        // setsid left the child without a controlling terminal, and opening one without O_NOCTTY
        // is what gives it this one.
        const int terminal = ::open(slave_name_.c_str(), O_RDWR);  // the controlling terminal
        ::dup2(terminal, 0);
        ::dup2(terminal, 1);
        ::dup2(terminal, 2);
        ::setenv("TERM", "xterm-256color", 1);
        for (const std::string& setting : environment) {
            ::putenv(const_cast<char*>(setting.c_str()));
        }
        if (::chdir(folder.c_str()) == 0) {
            ::execv(arguments[0], arguments.data());
        }
        ::_exit(127);
    }
    return true;
}

bool PseudoTerminal::send(std::string_view bytes) const {
    return ::write(master_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

std::string PseudoTerminal::read_some(int timeout_ms) const {
    pollfd input{master_, POLLIN, 0};
    if (::poll(&input, 1, timeout_ms) <= 0) {
        return {};
    }
    char buffer[65536];
    // One read takes at most 65536 bytes, so longer output needs further calls.
    const ssize_t got = ::read(master_, buffer, sizeof buffer);
    return got > 0 ? std::string(buffer, static_cast<std::size_t>(got)) : std::string();
}

bool PseudoTerminal::written_to() const {
    pollfd drawn{master_, POLLIN, 0};
    return ::poll(&drawn, 1, 0) != 0;
}

std::optional<int> PseudoTerminal::ended() {
    int status = 0;
    if (program_ > 0 && ::waitpid(program_, &status, WNOHANG) == program_) {
        // The id is dropped once reaped, since the system may reuse it; later calls return the
        // kept status.
        program_ = 0;
        status_ = status;
    }
    return status_;
}

}  // namespace nuerata::testing_support
