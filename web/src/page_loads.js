// What the game's page loads before its game can play: the game's code and the site's sample
// decks.  Kept apart from the rest of the page's script, so that the page's head can start them
// (start.js) before that script has even arrived.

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

// The site's sample decks: the names their list lists (index.json of the site's decks folder),
// each fetched beside the others.
// `early` holds the fetches of those begun before the list came (name: the fetch's promise).
// Resolves to [name, bytes] pairs in the list's order, a deck that could not be fetched left
// out; rejects when the list cannot be had.
export async function sampleDecks(early = new Map()) {
    const index = await fetch('decks/index.json').then((response) => response.json());
    const decks = await Promise.all(index.map(async (name) => {
        const response = await (early.get(name) || fetchDeck(name));
        return response.ok ? [name, new Uint8Array(await response.arrayBuffer())] : null;
    }));
    return decks.filter(Boolean);
}

export function fetchDeck(name) {
    return fetch('decks/' + encodeURIComponent(name));
}
