// One round: the player builds the work from the dealt cards.
#pragma once

#include <cstdint>

namespace nuerata {

enum class RoundState : int16_t { PICK_PHRASE, PICK_CONNECTOR, PICK_SYMBOL };

// Plays the dealt round until Z (returns false) or a confirmed quit (returns true).
//
// Each pass waits for a keystroke and acts on the keys held at it, in a fixed order: S saves,
// Z ends the round, SPACE or RETURN confirms, ESC takes back, then UP, DOWN, LEFT and RIGHT.
// A phrase comes from a card not yet used, then a connector from the list, then, with SHIFT
// held at the connector and symbols enabled, a punctuation mark.
bool play_round();

}  // namespace nuerata
