// The shells' completions of the game's and the subcommands' command lines, made from their one
// table (command_lines.hpp): the build writes them (src/write_completions.cpp) and installs them
// with the game.  Each offers the subcommands as the first argument, each command's options,
// and for an operand or an option's value what it is: files, folders, card data files (*.dat)
// or the palettes' names.
#pragma once

#include <string>

namespace nuerata {

// For bash-completion's folder (completions/nuerata): the function _nuerata, registered with
// `complete`.
std::string bash_completion();
// For a folder of zsh's fpath (_nuerata): a #compdef function on _arguments.
std::string zsh_completion();
// For fish's vendor_completions.d (nuerata.fish): `complete` commands.
std::string fish_completion();

}  // namespace nuerata
