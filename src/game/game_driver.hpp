// The game driver: one whole game, from start-up to shutdown.
#pragma once

namespace nuerata {

// Plays one game on the installed machine: the player chooses a card data file (two for a
// mixed game), the game header goes to the saved-works file, and rounds are dealt while the
// deck holds at least six cards (and at least a full deal) until the player quits.  Returns
// the program's exit status, 0.
int run_game();

}  // namespace nuerata
