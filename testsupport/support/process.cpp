/*
 * Runs a program to its end and collects its output, errors and exit status. run() makes the
 * pipes, starts the program with its descriptors and environment redirected, drains both pipes and
 * only then waits for it. That order matters: a program blocked on a full pipe would never exit.
 */
#include "support/process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "support/files.hpp"

extern char** environ;

namespace nuerata::testing_support {

namespace {

// Reads both pipes to their ends as the bytes come, so that neither fills up and stops the
// program while the other is read.
void read_until_closed(int output, int errors, CommandResult& result) {
    pollfd pipes[2] = {{output, POLLIN, 0}, {errors, POLLIN, 0}};
    std::string* texts[2] = {&result.output, &result.errors};
    int open = 2;
    while (open > 0) {
        // Waits without a time limit, so a program that never closes its output holds the test
        // here.
        if (::poll(pipes, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        for (int i = 0; i < 2; ++i) {
            // A closed pipe may report only a hang-up, so any event leads to a read, which then
            // returns 0.
            if (pipes[i].fd < 0 || pipes[i].revents == 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t got = ::read(pipes[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                texts[i]->append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                pipes[i].fd = -1;  // poll passes over it from now on
                --open;
            }
        }
    }
}

}  // namespace

std::vector<std::string> environment_with(const std::vector<std::string>& changes) {
    // An entry without '=' is all name, as find gives npos.
    const auto name_of = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string name = name_of(*entry);
        const bool changed = std::any_of(changes.begin(), changes.end(), [&](const auto& change) {
            return name_of(change) == name;
        });
        if (!changed) {
            environment.emplace_back(*entry);
        }
    }
    for (const std::string& change : changes) {
        // "LANG=C" replaces the inherited value; "LANG" alone only removes it.
        if (change.find('=') != std::string::npos) {
            environment.push_back(change);
        }
    }
    return environment;
}

std::string nuerata_program() {
    return (build_folder() / "nuerata").string();
}

CommandResult run(const std::vector<std::string>& arguments, int input) {
    return run(arguments, RunOptions{input, -1, {}});
}

CommandResult run(const std::vector<std::string>& arguments, const RunOptions& options) {
    if (arguments.empty()) {
        return {};
    }
    int output[2];
    int errors[2];
    // The program must not inherit the pipe ends themselves; the copies made by dup2 below lack
    // the close-on-exec flag and stay open in it.
    if (::pipe2(output, O_CLOEXEC) != 0) {
        return {};
    }
    if (::pipe2(errors, O_CLOEXEC) != 0) {
        ::close(output[0]);
        ::close(output[1]);
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (options.input >= 0) {
        posix_spawn_file_actions_adddup2(&actions, options.input, 0);
    } else {
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    }
    // With an output of the caller's own, nobody writes to the pipe and result.output stays empty.
    posix_spawn_file_actions_adddup2(&actions, options.output >= 0 ? options.output : output[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errors[1], 2);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<std::string> environment = environment_with(options.environment);
    std::vector<char*> envp;
    // The pointers reach into `environment`, which must not change until the program is started.
    for (std::string& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    ::close(errors[1]);
    CommandResult result;
    // The parent's write ends had to be closed first, or the pipes would never come to their ends.
    // After a failed start they end at once.
    read_until_closed(output[0], errors[0], result);
    ::close(output[0]);
    ::close(errors[0]);
    // Without a started program there is nothing to wait for, and status keeps its initial value.
    if (spawned == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A program ended by a signal gets the shell's number: signal 9 gives 137.
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return result;
}

}  // namespace nuerata::testing_support
