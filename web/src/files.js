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

// A DOS text file may end in a Ctrl-Z.  The game adds its text over such a mark, so that the
// mark does not hide the new text from programs that read the file as text.
const END_OF_TEXT = 0x1a;

// Where text added to `bytes` goes: after the last byte, or over a Ctrl-Z that ends them.
export function textEnd(bytes) {
    return bytes.length > 0 && bytes[bytes.length - 1] === END_OF_TEXT ? bytes.length - 1 :
                                                                         bytes.length;
}

// `bytes` (null for no file) with `added` after their text, as the game adds to a file.
export function withTextAdded(bytes, added) {
    const kept = bytes ? bytes.subarray(0, textEnd(bytes)) : new Uint8Array(0);
    const joined = new Uint8Array(kept.length + added.length);
    joined.set(kept);
    joined.set(added, kept.length);
    return joined;
}

// Whether `bytes` are Shift-JIS text: single bytes that are characters, tabs or line ends, pairs
// of a lead byte and a trail byte, and a Ctrl-Z that may end them.
export function isShiftJisText(bytes) {
    const isLead = (byte) => (byte >= 0x81 && byte <= 0x9f) || (byte >= 0xe0 && byte <= 0xfc);
    const isTrail = (byte) => byte >= 0x40 && byte <= 0xfc && byte !== 0x7f;
    const isSingle = (byte) => (byte >= 0x20 && byte <= 0x7e) || (byte >= 0xa1 && byte <= 0xdf) ||
        byte === 0x09 || byte === 0x0a || byte === 0x0d;
    const end = textEnd(bytes);
    for (let at = 0; at < end; ++at) {
        if (isLead(bytes[at])) {
            if (at + 1 >= end || !isTrail(bytes[at + 1])) {
                return false;
            }
            at += 1;
        } else if (!isSingle(bytes[at])) {
            return false;
        }
    }
    return true;
}

function sameBytes(a, b) { return a.length === b.length && a.every((byte, i) => byte === b[i]); }

// What a file holding `current` (null: none) is to hold after the game wrote `written` over
// `base`, the bytes it read from the file (null: there was none).  Another tab of the page may
// have changed the file in between: then text the game added at the end of `base`'s text
// (the game's saves add nothing else) goes after the text the file holds now, and any other
// write replaces the file.
export function afterWrite(current, base, written) {
    if (current === null || (base !== null && sameBytes(current, base))) {
        return written;
    }
    const kept = base === null ? 0 : textEnd(base);
    if (written.length < kept ||
        (base !== null && !sameBytes(written.subarray(0, kept), base.subarray(0, kept)))) {
        return written;
    }
    return withTextAdded(current, written.subarray(kept));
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
