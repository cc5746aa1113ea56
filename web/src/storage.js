// What the page keeps in the browser (IndexedDB): the game's files in one store, the name as key,
// the bytes as value; and the deck studio's draft in a database of its own.
import {createStore, del, entries, get, set} from 'idb-keyval';

const DATABASE = 'nuerata';
const STORE = 'files';

// Starts opening the store of the game's files and reading them, for FileStore.open: {store,
// entries}.
export function openFiles() {
    const store = createStore(DATABASE, STORE);
    return {store, entries: entries(store)};
}

export class FileStore {
    constructor() { this.store = null; }

    // Opens the store (or takes `opening`, what openFiles() began) and gives every file in it,
    // as a Map of name to bytes.  Rejects when the browser keeps no files for the page; every
    // put is refused then.
    async open(opening = openFiles()) {
        const {store} = opening;
        const files = new Map();
        for (const [name, bytes] of await opening.entries) {
            files.set(String(name), new Uint8Array(bytes));
        }
        this.store = store;
        return files;
    }

    // Resolves once the bytes are stored; rejects when the browser refused them.
    async put(name, bytes) {
        if (!this.store) {
            throw new Error('the browser keeps no files for this page');
        }
        try {
            await set(name, bytes, this.store);
        } catch (error) {
            throw error || new Error('the browser refused the file');
        }
    }

    // Resolves once the file `name` is gone from the store.
    async remove(name) {
        if (!this.store) {
            throw new Error('the browser keeps no files for this page');
        }
        await del(name, this.store);
    }
}

const DRAFT = 'draft';

// The deck the author is writing in the studio, {name, text}, kept as it changes so that a
// reload loses nothing.
export class DraftStore {
    constructor() { this.store = createStore('nuerata-studio', 'drafts'); }

    // The draft kept last, or null; null too when the browser keeps nothing for the page.
    async load() {
        try {
            return (await get(DRAFT, this.store)) || null;
        } catch {
            return null;
        }
    }

    save(draft) { return set(DRAFT, draft, this.store); }
}
