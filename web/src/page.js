// The page object the game calls (Module.page; src/hosts/browser/js_page.cpp makes the calls): the
// queue of the player's keys, the game's files, its frames and its beeper.  What it shows
// around the game goes through `view`: {report, hasError, worksAvailable, setGameState,
// showEnded, focus, showAnswers, showText, played}.
import {deckRefusal, listedDecks, WORKS_FILE} from './files.js';
import {PRESS, RELEASE, REPEAT} from './keys.js';
import {sampleDecks} from './page_loads.js';
import {text} from './texts.js';

export class Page {
    // `firstDeck`, when given, is chosen from the file list as the game starts (the deck
    // studio's "Play this deck").
    constructor({screen, store, beeper, view, firstDeck = null}) {
        this.firstDeck = firstDeck;
        this.screen = screen;
        this.store = store;
        this.beeper = beeper;
        this.view = view;
        this.keys = [];
        this.wake = null;
        this.aheadTo = 0;  // where the game's clock is when ahead of performance.now()
        this.files = new Map();
        this.samples = new Map();  // the site's sample decks, by name
        this.stored = new Set();   // the names of the files the browser keeps for the page
        this.names = [];
        this.loaded = false;
        this.stopped = false;  // the page failed: the game is not to start
        this.tellLoaded = null;
        this.filesLoaded = new Promise((resolve) => {
            this.tellLoaded = resolve;
        });
        this.endGame = null;
        this.restartRequested = false;
        this.keysThisGame = 0;
        // What this tab and the others of the page store (storage.js).
        store.listenToFiles(
            (name, bytes) => (bytes ? this.kept(name, bytes) : this.forgotten(name)));
        store.listenToRefusal((error) => this.noStorage(error));
    }

    // The sample decks of the site, then what the browser kept (the player's decks and the
    // saved works), which wins over a sample deck of the same name.  The decks are fetched
    // together and the store opens beside them; the files are taken in that order all the same.
    // `decks` and `files` are the fetches and the opening when they began earlier (start.js).
    // The game may run meanwhile: its first listing waits for the files (filesLoaded).
    async load({decks = undefined, files = undefined} = {}) {
        const stored = this.store.open(files).catch((error) => {
            this.noStorage(error);
            return new Map();
        });
        for (const [name, bytes] of await sampleDecks(decks)) {
            this.samples.set(name, bytes);
            this.files.set(name, bytes);
        }
        for (const [name, bytes] of await stored) {
            this.files.set(name, bytes);
            this.stored.add(name);
        }
        this.filesChanged();
        this.loaded = true;
        this.tellLoaded();
    }

    noStorage(error) { this.view.report(text('noStorage', error.message), true); }

    filesChanged() {
        this.names = [...this.files.keys()];
        this.view.worksAvailable(this.files.has(WORKS_FILE));
    }

    // The browser keeps `bytes` as the file `name` now; or has forgotten it, and a sample deck
    // of that name comes back.
    kept(name, bytes) {
        this.files.set(name, bytes);
        this.stored.add(name);
        this.filesChanged();
    }

    forgotten(name) {
        this.stored.delete(name);
        if (this.samples.has(name)) {
            this.files.set(name, this.samples.get(name));
        } else {
            this.files.delete(name);
        }
        this.filesChanged();
    }

    // Called by the game.

    showFrame(rgba, x, y, width, height) { this.screen.show(rgba, x, y, width, height); }

    showText(rows, news) { this.view.showText(rows, news); }

    wait(timeoutMs) {
        if (this.keys.length > 0 || this.restartRequested) {
            return Promise.resolve();
        }
        return new Promise((resolve) => {
            let timer = null;
            this.wake = () => {
                if (timer !== null) {
                    clearTimeout(timer);
                }
                this.wake = null;
                this.view.setGameState('running');
                resolve();
            };
            if (timeoutMs >= 0) {
                timer = setTimeout(this.wake, timeoutMs);
            } else {
                this.view.setGameState('waiting');
            }
        });
    }

    takeKeyEvent() { return this.keys.shift() || null; }

    // Whether the game is to start anew (it had no key yet when the player added decks).
    takeRestart() {
        const restart = this.restartRequested;
        this.restartRequested = false;
        if (restart) {
            this.keys = [];
            this.keysThisGame = 0;
        }
        return restart;
    }

    // Whether the files are loaded; until they are, the game waits for filesLoaded before it
    // lists them.
    hasFiles() { return this.loaded; }

    fileNames() { return this.names; }

    readFile(name) { return this.files.get(name) || null; }

    // Stores `bytes` as the file `name`; the game gives `base`, the bytes it read from the file
    // (null: it was new).
    storeFile(name, bytes, base = undefined) {
        return this.changeFile(
            name,
            (store) =>
                (base === undefined ? store.put(name, bytes) : store.write(name, bytes, base)));
    }

    // Changes the file `name` as `change` does it with the store (storage.js): true once stored,
    // false when the browser refused, which the bar reports.
    async changeFile(name, change) {
        try {
            await change(this.store);
        } catch (error) {
            this.view.report(text('notSaved', name, error.name || error.message), true);
            return false;
        }
        if (this.view.hasError()) {
            this.view.report('');  // the browser stores again
        }
        return true;
    }

    // The game passed over a key click's pause without waiting: its clock is at `ms`.
    runAheadTo(ms) { this.aheadTo = ms; }

    // A tone from the game's clock's time on: later than now while that clock is ahead.
    tone(hertz) { this.beeper.tone(hertz, Math.max(this.aheadTo - performance.now(), 0)); }

    question(asking) { this.view.showAnswers(asking); }

    gameOver() {
        this.view.setGameState('over');
        this.view.showEnded(true);
        return new Promise((resolve) => {
            this.endGame = () => {
                this.endGame = null;
                this.view.showEnded(false);
                this.keys = [];
                this.keysThisGame = 0;
                this.view.setGameState('running');
                resolve();
                this.view.focus();
            };
        });
    }

    failed(what) {
        this.stopped = true;
        this.view.setGameState('failed');
        this.view.report(text('stopped', what), true);
    }

    // From the page.

    startSound() { this.beeper.start(); }

    // A release alone changes nothing in the game: it waits in the queue, and the game takes it,
    // in its order, with the next key that wakes it or once its delay is over.
    queueKey(action, key, shift) {
        this.keys.push({action, key, shift});
        if (action !== PRESS && action !== REPEAT) {
            return;
        }
        this.keysThisGame += 1;
        this.view.played();
        if (this.wake) {
            this.wake();
        }
    }

    async addDecks(fileList) {
        const added = [];
        const refused = [];
        for (const file of fileList) {
            const refusal = deckRefusal(file.name, file.size);
            if (refusal) {
                refused.push(file.name + ' (' + refusal + ')');
                continue;
            }
            const bytes = new Uint8Array(await file.arrayBuffer());
            if (await this.storeFile(file.name, bytes)) {
                added.push(file.name);
            } else {
                return added;  // storeFile reported it
            }
        }
        const told = [];
        if (added.length > 0) {
            told.push(text('added', added));
        }
        if (refused.length > 0) {
            told.push(text('notAdded', refused));
        }
        if (told.length > 0) {
            this.view.report(told.join('; '), refused.length > 0);
        }
        if (added.length > 0) {
            this.listChanged();
        }
        return added;
    }

    // The decks the player added (those a sample deck of the same name came with included).
    addedDecks() { return listedDecks([...this.stored]); }

    // Forgets a deck the player added; a sample deck of its name comes back.
    async removeDeck(name) {
        try {
            await this.store.remove(name);
        } catch (error) {
            this.view.report(text('notRemoved', name, error.name || error.message), true);
            return false;
        }
        this.view.report(text('removed', name));
        this.listChanged();
        return true;
    }

    // A game nobody has touched yet starts anew, so that its list shows the decks as they are.
    listChanged() {
        if (this.keysThisGame === 0 && !this.endGame) {
            this.restartRequested = true;
            if (this.wake) {
                this.wake();
            }
        }
    }

    works() { return this.files.get(WORKS_FILE) || null; }

    // The keys that choose the first deck from the game's file list: DOWN to it, then RETURN.
    chooseFirstDeck() {
        const position = listedDecks(this.names).indexOf(this.firstDeck);
        if (position < 0) {
            return;
        }
        for (const key of [...Array(position).fill('ArrowDown'), 'Enter']) {
            this.queueKey(PRESS, key, false);
            this.queueKey(RELEASE, key, false);
        }
    }
}
