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
// built with), for sampleDecks: {index, decks: name -> the fetch}.
export function fetchSampleDecks(names = []) {
    return {
        index: fetch('decks/index.json'),
        decks: new Map(names.map((name) => [name, fetchDeck(name)])),
    };
}

// The site's sample decks: the names their list lists (index.json of the site's decks folder),
// each fetched beside the others (`fetching`, what fetchSampleDecks began, or at once).
// Resolves to [name, bytes] pairs in the list's order, a deck that could not be fetched left
// out; rejects when the list cannot be had.
export async function sampleDecks(fetching = fetchSampleDecks()) {
    const index = await (await fetching.index).json();
    const decks = await Promise.all(index.map(async (name) => {
        const response = await (fetching.decks.get(name) || fetchDeck(name));
        return response.ok ? [name, new Uint8Array(await response.arrayBuffer())] : null;
    }));
    return decks.filter(Boolean);
}

function fetchDeck(name) {
    return fetch('decks/' + encodeURIComponent(name));
}

// Starts opening the store of the game's files and reading them all, for FileStore.open:
// {store, entries}.
export function openFiles() {
    const store = createStore(DATABASE, STORE);
    return {store, entries: entries(store)};
}
