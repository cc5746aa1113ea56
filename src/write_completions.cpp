// write_completions: a tool of the build, which writes the shells' completions of the game's
// command lines into the folder it is given, each named as its shell looks for it: nuerata for
// bash, _nuerata for zsh, nuerata.fish for fish.
//
//     write_completions FOLDER
//
// They are made from the table the parsers read (cli/command_lines.hpp) each time that changes,
// so that no hand keeps them in step.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "cli/completion_scripts.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("Usage: write_completions FOLDER\n", stderr);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::pair<const char*, std::string> scripts[] = {
        {"nuerata", nuerata::bash_completion()},
        {"_nuerata", nuerata::zsh_completion()},
        {"nuerata.fish", nuerata::fish_completion()}};
    for (const auto& [name, script] : scripts) {
        std::ofstream file(folder / name, std::ios::binary);
        file << script;
        if (!file.flush()) {
            std::fprintf(stderr, "write_completions: cannot write %s\n", (folder / name).c_str());
            return 1;
        }
    }
    return 0;
}
