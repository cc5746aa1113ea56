// The site's sample decks: the names decks/index.json lists, each fetched beside the others.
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
