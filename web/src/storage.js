// What the page keeps in the browser (IndexedDB): the game's files in one store, the name as key,
// the bytes as value, and beside them the works a restore replaced, until the player lets them
// go; the deck studio's draft in a database of its own.
//
// Every tab of the page shares the files.  Each change reads the file as stored and writes it
// in one transaction, and the browser runs such transactions one after the other, so that saves
// of two tabs at the same instant both land.  A tab tells the others which file it changed, and
// they read it anew.
import {createStore, get, set} from 'idb-keyval';

import {afterWrite, withTextAdded, WORKS_FILE} from './files.js';
import {FILES_CHANNEL, openFiles} from './page_loads.js';

// The key of the replaced works: no file's, since files are keyed by their names (strings).
const REPLACED_KEY = ['replaced', WORKS_FILE];

export class FileStore {
    constructor() {
        this.store = null;
        this.heardFile = () => {};
        this.heardReplaced = () => {};
        this.heardRefusal = () => {};
        // Transactions run in the order they are made: a change or a reading is only taken
        // when it is newer than what was last taken of its file.
        this.made = 0;
        this.taken = new Map();
        // What other tabs changed before the store was open is read once it is.
        this.unread = [];
        this.tabs =
            typeof BroadcastChannel === 'undefined' ? null : new BroadcastChannel(FILES_CHANNEL);
        if (this.tabs) {
            this.tabs.onmessage = ({data}) => this.heardOf(keyOf(data));
        }
    }

    heardOf(key) {
        if (this.store) {
            this.readAgain(key).catch(() => {});
        } else {
            this.unread.push(key);
        }
    }

    // `heard(name, bytes)` hears of each change of a stored file, made in this tab or another,
    // in their order (bytes null: the file is gone).
    listenToFiles(heard) { this.heardFile = heard; }

    // `heard(bytes)` hears of each change of the replaced works (null: there are none).
    listenToReplacedWorks(heard) { this.heardReplaced = heard; }

    // `heard(error)` hears when the browser, after all, keeps no files for the page: a store it
    // did not have yet, whose files were given as none, could not be made.
    listenToRefusal(heard) { this.heardRefusal = heard; }

    // Opens the store (or takes `opening`, what openFiles() began) and gives every file in it,
    // as a Map of name to bytes; the replaced works are told to their listener.  Rejects when
    // the browser keeps no files for the page; every change is refused then.  A store the
    // browser did not have yet gives no files at once: what it holds once it is made (another
    // tab's files) is told to the listeners.
    async open(opening = openFiles()) {
        const made = ++this.made;
        const files = new Map();
        let entries;
        try {
            entries = await opening.entries;
        } finally {
            // What other tabs changed while the files were read may have come after the reading.
            this.unread.unshift(...(opening.heard?.() ?? []).map(keyOf));
        }
        this.takeEntries(entries, made, (name, bytes) => files.set(name, bytes));
        this.store = opening.store;
        const unread = new Map(this.unread.map((key) => [JSON.stringify(key), key]));
        this.unread = [];
        unread.forEach((key) => this.heardOf(key));
        opening.later.then(
            (entries) => this.takeEntries(
                entries, made, (name, bytes) => this.take(name, bytes, made)),
            (error) => {
                this.store = null;
                this.heardRefusal(error);
            });
        return files;
    }

    // Takes the files among the store's `entries` as `takeFile(name, bytes)` says, and tells the
    // replaced works.
    takeEntries(entries, made, takeFile) {
        for (const [key, bytes] of entries) {
            if (typeof key === 'string') {
                takeFile(key, new Uint8Array(bytes));
            } else if (JSON.stringify(key) === JSON.stringify(REPLACED_KEY)) {
                this.take(REPLACED_KEY, new Uint8Array(bytes), made);
            }
        }
    }

    // Each change resolves to the bytes stored once they are, and rejects when the browser
    // refused them.

    // Stores `bytes` as the whole file `name`.
    put(name, bytes) { return this.change([name], () => [bytes]).then(([stored]) => stored); }

    // Stores what the game wrote over `base`, the bytes it read (null: the file was new).
    write(name, bytes, base) {
        return this.change([name], ([current]) => [afterWrite(current, base, bytes)])
            .then(([stored]) => stored);
    }

    // Adds `bytes` after the text of the file `name`.
    append(name, bytes) {
        return this.change([name], ([current]) => [withTextAdded(current, bytes)])
            .then(([stored]) => stored);
    }

    // Puts `bytes` in place of the saved works; what they held is added to the replaced works.
    // Resolves to the replaced works.
    replaceWorks(bytes) {
        const replacing = ([current, replaced]) => {
            const kept = current?.length > 0 ? withTextAdded(replaced, current) : replaced;
            return [bytes, kept];
        };
        return this.change([WORKS_FILE, REPLACED_KEY], replacing).then(([, replaced]) => replaced);
    }

    // The works replaced so far, or null.
    async replacedWorks() {
        const bytes = await get(REPLACED_KEY, this.opened());
        return bytes ? new Uint8Array(bytes) : null;
    }

    // The player let the replaced works go.
    forgetReplacedWorks() { return this.change([REPLACED_KEY], () => [null]); }

    // Resolves once the file `name` is gone from the store.
    remove(name) { return this.change([name], () => [null]); }

    opened() {
        if (!this.store) {
            throw new Error('the browser keeps no files for this page');
        }
        return this.store;
    }

    // Reads the entries `keys` and writes what `make` gives of their bytes (null for none, and
    // to delete), all in one transaction; tells this tab and the others.
    async change(keys, make) {
        const store = this.opened();
        const made = ++this.made;
        let values;
        try {
            values = await store('readwrite', (objects) => readAndWrite(objects, keys, make));
        } catch (error) {
            throw error || new Error('the browser refused the file');
        }
        keys.forEach((key, i) => {
            this.take(key, values[i], made);
            this.tabs?.postMessage(
                key === REPLACED_KEY ? {replaced: true} : {name: key, bytes: values[i]});
        });
        return values;
    }

    async readAgain(key) {
        const made = ++this.made;
        const bytes = await get(key, this.opened());
        this.take(key, bytes ? new Uint8Array(bytes) : null, made);
    }

    take(key, bytes, made) {
        const id = JSON.stringify(key);
        if ((this.taken.get(id) || 0) > made) {
            return;  // a newer state is taken already
        }
        this.taken.set(id, made);
        if (key === REPLACED_KEY) {
            this.heardReplaced(bytes);
        } else {
            this.heardFile(key, bytes);
        }
    }
}

// The file a tab's message tells of (older versions of the page send its bytes too: it is read
// anew all the same).
function keyOf(message) { return message.replaced ? REPLACED_KEY : message.name; }

// Within the transaction of `objects`: reads the entries `keys`, writes what `make` gives of them
// and resolves to it once the transaction is done.
function readAndWrite(objects, keys, make) {
    return new Promise((resolve, reject) => {
        const reads = keys.map((key) => objects.get(key));
        // The reads succeed in their order: the last one's success is all of theirs.
        reads[reads.length - 1].onsuccess = () => {
            try {
                const values =
                    make(reads.map(({result}) => (result ? new Uint8Array(result) : null)));
                values.forEach((value, i) => {
                    if (value === null) {
                        objects.delete(keys[i]);
                    } else {
                        objects.put(value, keys[i]);
                    }
                });
                objects.transaction.oncomplete = () => resolve(values);
            } catch (error) {
                objects.transaction.abort();  // bytes the browser cannot store
                reject(error);
            }
        };
        objects.transaction.onabort = () => reject(objects.transaction.error);
    });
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
