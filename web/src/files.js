// The files the page keeps for the game: the player's decks and the saved works, and files
// the player downloads.
import {text} from './texts.js';

export const WORKS_FILE = 'rata.txt';

// Names the game lists: printable ASCII ending in .dat (any case).
const DECK_NAME = /^[\x20-\x7E]{1,60}\.dat$/i;
const MAX_DECK_BYTES = 1 << 20;

// The decks among `names` as the game's file list shows them, in its order: the names of
// printable ASCII ending in .dat (any case), sorted byte by byte.
export function listedDecks(names) {
    return names.filter((name) => /^[\x20-\x7E]+\.dat$/i.test(name)).sort();
}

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

const URL_KEPT_MS = 10000;

// Hands `bytes` to the browser as a download named `name`.
export function downloadFile(bytes, name) {
    const url = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), URL_KEPT_MS);
}
