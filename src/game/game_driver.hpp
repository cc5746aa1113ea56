// The game driver: one whole game, from start-up to shutdown.
#pragma once

#include <cstdint>
#include <optional>

#include "pc98/host.hpp"

namespace nuerata {

// Plays one game on the installed machine: the player chooses a card data file (two for a
// mixed game), the game header goes to the saved-works file, and rounds are dealt while the
// deck holds at least six cards (and at least a full deal) until the player quits.  The deals
// come from `seed` when it is given, so that a game can be dealt again; otherwise from the clock.
// Gives why the game ended.
GameEnd run_game(std::optional<uint16_t> seed = std::nullopt);

// The cards a round needs in the deck: six, or the deal size when that is larger.
int16_t cards_for_a_round();

}  // namespace nuerata
