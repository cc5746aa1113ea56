// The files the page keeps for the game: the player's decks and the saved works.
import {text} from './texts.js';

export const WORKS_FILE = 'rata.txt';

// Names the game lists: printable ASCII ending in .dat (any case).
const DECK_NAME = /^[\x20-\x7E]{1,60}\.dat$/i;
const MAX_DECK_BYTES = 1 << 20;

// Why a file the player gave is not taken as a deck, or null when it is.
export function deckRefusal(name, size) {
    if (!DECK_NAME.test(name)) {
        return text('refusedName');
    }
    if (size > MAX_DECK_BYTES) {
        return text('refusedSize');
    }
    return null;
}
