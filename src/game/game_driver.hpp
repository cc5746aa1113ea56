// The game driver: one whole game, from start-up to shutdown.
#pragma once

namespace nuerata {

// Plays one game on the installed machine: the player chooses a card data file (two for a
// mixed game), the game header goes to the saved-works file, and rounds are dealt while the
// deck holds at least six cards (and at least a full deal) until the player quits.
void run_game();

}  // namespace nuerata
