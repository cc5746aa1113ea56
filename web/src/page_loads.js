// What the game's page loads before its game can play: the game's code, the site's sample decks
// and the files the browser keeps for the page.  Kept apart from the rest of the page's script,
// so that the page's head can start them (start.js) before that script has even arrived.
import {createStore, entries} from 'idb-keyval';

// The store of the game's files (storage.js keeps them in it): the name as key, the bytes as
// value.
const DATABASE = 'nuerata';
const STORE = 'files';

// The game's code compiled from `url` (streamed as it arrives where the browser serves it as
// application/wasm); `init` is fetch's.
export async function compileFrom(url, init = {}) {
    try {
        return await WebAssembly.compileStreaming(fetch(url, init));
    } catch {
        const response = await fetch(url, init);
        if (!response.ok) {
            throw new Error(url + ': ' + response.status + ' ' + response.statusText);
        }
        return WebAssembly.compile(await response.arrayBuffer());
    }
}

// Starts fetching the sample decks' list and, beside it, the decks `names` (those the site was
// built with), for sampleDecks: {index, decks: name -> the fetch}.  Each is read as soon as it
// arrives, while the page's main thread is still free.
export function fetchSampleDecks(names = []) {
    return {
        index: fetch('decks/index.json').then((response) => response.json()),
        decks: new Map(names.map((name) => [name, fetchDeck(name)])),
    };
}

// The site's sample decks: the names their list lists (index.json of the site's decks folder),
// each fetched beside the others (`fetching`, what fetchSampleDecks began, or at once).
// Resolves to [name, bytes] pairs in the list's order, a deck that could not be fetched left
// out; rejects when the list cannot be had.
export async function sampleDecks(fetching = fetchSampleDecks()) {
    const index = await fetching.index;
    const decks = await Promise.all(index.map(async (name) => {
        const bytes = await (fetching.decks.get(name) || fetchDeck(name));
        return bytes && [name, bytes];
    }));
    return decks.filter(Boolean);
}

// The bytes of the sample deck `name`, or null when the site does not have it.
async function fetchDeck(name) {
    const response = await fetch('decks/' + encodeURIComponent(name));
    return response.ok ? new Uint8Array(await response.arrayBuffer()) : null;
}

// Starts opening the store of the game's files and reading them all, for FileStore.open:
// {store, entries, later, heard}.  A page whose database the browser does not have yet holds no
// files: where the browser lists its databases, `entries` then resolves to none without waiting
// for the store to be made, which takes the browser longest in a new profile, and `later` to the
// entries read once it is made (what another tab stored meanwhile); otherwise `later` resolves
// to none.  Every use of the store waits for it to be open.
export function openFiles() {
    const heard = listenToOtherTabs();
    const opening = databaseMayExist().then((exists) => {
        const store = createStore(DATABASE, STORE);
        return {store, exists, read: entries(store)};
    });
    const later = opening.then(({exists, read}) => (exists ? [] : read));
    later.catch(() => {});  // FileStore.open hears of it
    return {
        store: (mode, use) => opening.then(({store}) => store(mode, use)),
        entries: opening.then(({exists, read}) => (exists ? read : [])),
        later,
        heard,
    };
}

// The channel on which the page's tabs tell each other which file they changed (storage.js).
export const FILES_CHANNEL = 'nuerata-files';

// Hears what other tabs change from the moment the files begin to be read, for FileStore.open
// to read again once the store is open: a change made meanwhile may have come after the reading.
// The function returned stops listening and gives the messages heard.
function listenToOtherTabs() {
    const messages = [];
    if (typeof BroadcastChannel === 'undefined') {
        return () => messages;
    }
    const channel = new BroadcastChannel(FILES_CHANNEL);
    channel.onmessage = ({data}) => messages.push(data);
    return () => {
        channel.close();
        return messages;
    };
}

// False only when the browser lists its databases and the game's is not among them.
async function databaseMayExist() {
    try {
        const databases = await indexedDB.databases();
        return databases.some(({name}) => name === DATABASE);
    } catch {
        return true;  // no list (or no IndexedDB): opening the store tells
    }
}
