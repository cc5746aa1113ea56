// The binary's subcommands for deck authors and readers of saved works:
//
//     nuerata check FILE...                  what the game would do to each card data file
//     nuerata import SOURCE OUTPUT.dat       a UTF-8 deck source made into a card data file
//     nuerata works [--since=DATE] [FILE]    the saved works of a rata.txt, in UTF-8
//     nuerata works --image=OUT.png|--text [--index=N] [FILE]
//                                            one saved work as a picture or a text to share
//
// Each answers --help, and exits 0 on success, 1 on a finding or a failure, 2 on a usage error.
#pragma once

#include <optional>

#include "words/catalogue.hpp"

namespace nuerata {

// Runs the subcommand that argv[1] names with the arguments after it, telling the player in
// `language`, and gives its exit status; nothing when argv[1] names no subcommand.
std::optional<int> run_subcommand(int argc, char** argv, Language language);

}  // namespace nuerata
