// The page's stored files in Node, on fake-indexeddb: what is stored comes back byte for byte in
// a later visit, files the page stored before are read, and refusals are errors.
import {IDBFactory} from 'fake-indexeddb';
import {createStore, set} from 'idb-keyval';
import assert from 'node:assert/strict';
import {beforeEach, test} from 'node:test';

import {afterWrite, deckRefusal, listedDecks} from '../../src/files.js';
import {openFiles} from '../../src/page_loads.js';
import {FileStore} from '../../src/storage.js';

beforeEach(() => {
    globalThis.indexedDB = new IDBFactory();  // a browser that has kept nothing yet
});

// The stores of a test are its tabs, which tell each other of their changes.  An open channel
// keeps Node running: these do not.
globalThis.BroadcastChannel = class extends BroadcastChannel {
    constructor(name) {
        super(name);
        this.unref();
    }
};

const everyByte = Uint8Array.from({length: 256}, (_, i) => i);

test(
    'stored files come back byte for byte in a later visit, the last bytes of a name winning',
    async () => {
        const first = new FileStore();
        assert.deepEqual(await first.open(), new Map());
        await first.put('rata.txt', everyByte);
        await first.put('my deck.dat', Uint8Array.of(0x86, 0xa2));
        await first.put('my deck.dat', Uint8Array.of(0x82, 0xa0, 0x0d, 0x0a));

        const later = await new FileStore().open();
        assert.deepEqual([...later.keys()].sort(), ['my deck.dat', 'rata.txt']);
        assert.deepEqual(later.get('rata.txt'), everyByte);
        assert.deepEqual(later.get('my deck.dat'), Uint8Array.of(0x82, 0xa0, 0x0d, 0x0a));
        assert.ok(later.get('rata.txt') instanceof Uint8Array);
    });

test('the files a player kept with the page before are read', async () => {
    // As the page has always kept them: database "nuerata", version 1, store "files".
    await new Promise((resolve, reject) => {
        const request = indexedDB.open('nuerata', 1);
        request.onupgradeneeded = () => request.result.createObjectStore('files');
        request.onerror = () => reject(request.error);
        request.onsuccess = () => {
            const transaction = request.result.transaction('files', 'readwrite');
            transaction.objectStore('files').put(everyByte, 'rata.txt');
            transaction.oncomplete = () => {
                request.result.close();
                resolve();
            };
        };
    });
    const store = new FileStore();
    const files = await store.open();
    assert.deepEqual(files, new Map([['rata.txt', everyByte]]));
    await store.put('rata.txt', Uint8Array.of(1));
    assert.deepEqual((await new FileStore().open()).get('rata.txt'), Uint8Array.of(1));
});

test('a browser that keeps no files refuses every put', async () => {
    globalThis.indexedDB = undefined;
    const store = new FileStore();
    await assert.rejects(store.open());
    await assert.rejects(store.put('rata.txt', everyByte), /keeps no files/);
});

test('bytes the browser cannot store are refused, and nothing is stored', async () => {
    const store = new FileStore();
    await store.open();
    await assert.rejects(
        store.put('rata.txt', () => {}), (error) => error.name === 'DataCloneError');
    assert.deepEqual(await new FileStore().open(), new Map());
});

const bytes = (text) => new TextEncoder().encode(text);

// A database made by another tab just after this one asked the browser for its databases.
function madeAfterTheBrowserWasAsked() {
    indexedDB.databases = async () => [];
}

test('files another tab stored while this one opened are told once its store is made',
     async () => {
         const other = new FileStore();
         await other.open();
         await other.put('mine.dat', Uint8Array.of(0x82, 0xa0));
         await other.replaceWorks(Uint8Array.of(1));
         await other.replaceWorks(Uint8Array.of(2));  // the first works are the replaced ones
         madeAfterTheBrowserWasAsked();
         const store = new FileStore();
         const heardFile =
             new Promise((resolve) => store.listenToFiles((...told) => resolve(told)));
         const heardReplaced = new Promise((resolve) => store.listenToReplacedWorks(resolve));
         const files = await store.open();
         assert.deepEqual([...files.keys()], []);
         assert.deepEqual(await heardFile, ['mine.dat', Uint8Array.of(0x82, 0xa0)]);
         assert.deepEqual(await heardReplaced, Uint8Array.of(1));
     });

test('what another tab changes while this one reads the store is told once it is open',
     async () => {
         const other = new FileStore();
         await other.open();
         // The page's head begins reading the files; the tab's store opens with them later.
         const store = new FileStore();
         const opening = openFiles();
         assert.deepEqual(await opening.entries, []);
         // Another tab stores a file after the reading and says so before the store is open.
         await set('mine.dat', Uint8Array.of(0x82, 0xa0), createStore('nuerata', 'files'));
         store.tabs.onmessage({data: {name: 'mine.dat'}});
         const told = [];
         const heardLast = new Promise((resolve) => store.listenToFiles((name, bytes) => {
             told.push([name, bytes]);
             if (name === 'last.dat') {
                 resolve();
             }
         }));
         assert.deepEqual(await store.open(opening), new Map());
         // A change after the store opened is heard as ever, after the one before.
         await other.put('last.dat', Uint8Array.of(1));
         await heardLast;
         assert.deepEqual(
             told, [['mine.dat', Uint8Array.of(0x82, 0xa0)], ['last.dat', Uint8Array.of(1)]]);
     });

test('a store that cannot be made after it gave no files is heard of, and refuses every put',
     async () => {
         madeAfterTheBrowserWasAsked();
         const refusal = new DOMException('no room', 'QuotaExceededError');
         indexedDB.open = () => {
             const request = {error: refusal};
             setTimeout(() => request.onerror());
             return request;
         };
         const store = new FileStore();
         const heard = new Promise((resolve) => store.listenToRefusal(resolve));
         assert.deepEqual(await store.open(), new Map());
         assert.equal(await heard, refusal);
         await assert.rejects(store.put('rata.txt', everyByte), /keeps no files/);
     });

test('a browser that does not list its databases reads its store before it gives the files',
     async () => {
         const first = new FileStore();
         await first.open();
         await first.put('rata.txt', everyByte);
         indexedDB.databases = undefined;
         assert.deepEqual(await new FileStore().open(), new Map([['rata.txt', everyByte]]));
     });

test('what the game wrote lands over what another tab stored meanwhile', () => {
    const cases = [
        // [stored now, read by the game, written by the game, stored after]
        ['one\n', 'one\n', 'one\ntwo\n', 'one\ntwo\n'],                    // nobody else wrote
        [null, null, 'one\n', 'one\n'],                                    // a new file
        ['one\nother\n', 'one\n', 'one\ntwo\n', 'one\nother\ntwo\n'],      // the other tab first
        ['other\n', null, 'one\n', 'other\none\n'],                        // both made the file
        ['one\nother\n', 'one\n\x1a', 'one\ntwo\n', 'one\nother\ntwo\n'],  // over a Ctrl-Z
        ['one\n\x1a', 'one\n', 'one\ntwo\n', 'one\ntwo\n'],                // the end mark goes
        ['one\nother\n', 'one\n', 'once\n', 'once\n'],                     // no addition: replaced
        ['one\nother\n', 'one\n', 'on', 'on'],                             // cut short: replaced
        [null, 'one\n', 'one\ntwo\n', 'one\ntwo\n'],                       // forgotten meanwhile
    ];
    for (const [current, base, written, expected] of cases) {
        const of = (text) => (text === null ? null : bytes(text));
        assert.deepEqual(
            afterWrite(of(current), of(base), bytes(written)), bytes(expected),
            JSON.stringify([current, base, written]));
    }
});

test('saves of two tabs at the same instant both land, and each tab hears of both', async () => {
    const tabs = [new FileStore(), new FileStore()];
    await tabs[0].open();
    await tabs[0].put('rata.txt', bytes('one\n'));
    const both = bytes('one\nfirst\nsecond\n');
    const hearBoth = tabs.map((tab) => new Promise((resolve) => {
                                  tab.listenToFiles((name, stored) => {
                                      if (name === 'rata.txt' && stored.length === both.length) {
                                          resolve(stored);
                                      }
                                  });
                              }));
    await Promise.all(tabs.map((tab) => tab.open()));
    await Promise.all([
        tabs[0].write('rata.txt', bytes('one\nfirst\n'), bytes('one\n')),
        tabs[1].write('rata.txt', bytes('one\nsecond\n'), bytes('one\n')),
    ]);
    assert.deepEqual((await new FileStore().open()).get('rata.txt'), both);
    assert.deepEqual(await Promise.all(hearBoth), [both, both]);
});

test('replaced works are kept until the player lets them go', async () => {
    const store = new FileStore();
    await store.open();
    assert.equal(await store.replacedWorks(), null);
    await store.replaceWorks(bytes('restored\n'));  // nothing was stored: nothing replaced
    assert.equal(await store.replacedWorks(), null);
    await store.put('rata.txt', bytes('mine\n\x1a'));
    assert.deepEqual(await store.replaceWorks(bytes('first\n')), bytes('mine\n\x1a'));
    assert.deepEqual(await store.replaceWorks(bytes('second\n')), bytes('mine\nfirst\n'));

    const later = new FileStore();
    assert.deepEqual(await later.open(), new Map([['rata.txt', bytes('second\n')]]));
    assert.deepEqual(await later.replacedWorks(), bytes('mine\nfirst\n'));
    await later.forgetReplacedWorks();
    const again = new FileStore();
    await again.open();
    assert.equal(await again.replacedWorks(), null, 'forgotten for the next visit too');
});

test('decks are taken by name and size', () => {
    const MiB = 1 << 20;
    const refusal = 'only .dat files named in up to 60 characters without control characters';
    const cases = [
        ['my deck.dat', 10, null],
        ['OLD.DAT', MiB, null],
        ['x'.repeat(60) + '.dat', 10, null],
        ['冒険.dat', 10, null],
        ['ｶｰﾄﾞ.dat', 10, null],
        ['🎴'.repeat(60) + '.dat', 10, null],  // 60 characters, 240 bytes of UTF-8
        ['x'.repeat(61) + '.dat', 10, refusal],
        ['あ'.repeat(61) + '.dat', 10, refusal],
        ['.dat', 10, refusal],
        ['deck.txt', 10, refusal],
        ['tab\t.dat', 10, refusal],
        ['\x1b[2J.dat', 10, refusal],
        ['\x7f.dat', 10, refusal],
        ['\ud83c.dat', 10, refusal],  // half a surrogate pair: no UTF-8
        ['a\\b.dat', 10, refusal],
        ['big.dat', MiB + 1, 'larger than 1 MiB'],
    ];
    for (const [name, size, expected] of cases) {
        assert.equal(deckRefusal(name, size), expected, name);
    }
});

test('decks are listed as the game lists them, in the order of their UTF-8 bytes', () => {
    const names = ['ｱ.dat', '🎴.dat', 'b.dat', 'rata.txt', 'B.DAT', '\x1b.dat', '冒険.dat', '.dat'];
    // By UTF-16 code units 🎴 (U+1F3B4) would come before ｱ (U+FF71); its UTF-8 comes after.
    assert.deepEqual(listedDecks(names), ['B.DAT', 'b.dat', '冒険.dat', 'ｱ.dat', '🎴.dat']);
});
