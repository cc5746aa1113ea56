// The files the page keeps for the game: the player's decks and the saved works, and files
// the player downloads.
import {text} from './texts.js';

export const WORKS_FILE = 'rata.txt';

// A character the game's file list shows a name with: anything but a control byte (C0 and DEL),
// a lone half of a surrogate pair (it reaches the game as no UTF-8) and the path separators.
const NAME_CHAR = String.raw`[^\x00-\x1F\x7F\p{Cs}/\\]`;
// The names the game lists: such characters ending in .dat (any case).  The page takes at most 60
// of them before the .dat, so that the game reads every name whole.
const LISTED_NAME = new RegExp(String.raw`^${NAME_CHAR}+\.dat$`, 'iu');
const DECK_NAME = new RegExp(String.raw`^${NAME_CHAR}{1,60}\.dat$`, 'iu');
const MAX_DECK_BYTES = 1 << 20;

const utf8 = new TextEncoder();

// The order of the names' UTF-8 bytes, in which the game sorts them.
function byUtf8Bytes(a, b) {
    const x = utf8.encode(a);
    const y = utf8.encode(b);
    for (let i = 0; i < Math.min(x.length, y.length); i += 1) {
        if (x[i] !== y[i]) {
            return x[i] - y[i];
        }
    }
    return x.length - y.length;
}

// The decks among `names` as the game's file list shows them, in its order: the names it lists,
// sorted byte by byte as the game gets them (UTF-8).
export function listedDecks(names) {
    return names.filter((name) => LISTED_NAME.test(name)).sort(byUtf8Bytes);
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
