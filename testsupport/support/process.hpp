// Other programs run from the tests: the game the build made, tmux, and their output.
#pragma once

#include <string>
#include <vector>

namespace nuerata::testing_support {

// The game program of this build.
std::string nuerata_program();

struct CommandResult {
    int status = -1;  // the exit status, 128 + the signal that ended it, or -1 when it never ran
    std::string output;
    std::string errors;
};

// How a program is started besides its arguments.
struct RunOptions {
    int input = -1;   // its standard input, a descriptor; /dev/null when negative
    int output = -1;  // its standard output, a descriptor; captured when negative
    // Changes to this process's environment: "NAME=value" sets a variable, "NAME" removes it.
    std::vector<std::string> environment;
};

// This process's environment with `changes` made, as RunOptions::environment has them.
std::vector<std::string> environment_with(const std::vector<std::string>& changes);

// Runs a program (no shell; found on PATH unless the name holds a '/') with its standard output
// and error captured and its standard input from the descriptor `input`, or /dev/null.
CommandResult run(const std::vector<std::string>& arguments, int input = -1);
// The same, as `options` say.
CommandResult run(const std::vector<std::string>& arguments, const RunOptions& options);

}  // namespace nuerata::testing_support
