// The player's files in the page: decks added with the picker or by dropping, kept across
// reloads; hostile decks that change nothing outside the game screen; saves the browser refuses,
// reported and never shown as saved.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {
    deckFile,
    downloadWorks,
    dropDecks,
    expectFrame,
    nativeFrame,
    nativeGame,
    newContext,
    openGame,
    pickDecks,
    playGame,
    sampleDecks,
    typeKeys,
    waitForKey,
    withServerAndBrowser
} from './support.mjs';

const SECONDS = 1797012345;

let server;
let browser;
withServerAndBrowser((startedServer, startedBrowser) => {
    server = startedServer;
    browser = startedBrowser;
});

async function fixedClockContext() {
    const context = await newContext(browser, server);
    await context.clock.setFixedTime(SECONDS * 1000);
    return context;
}

function numberedCards(count) {
    return Array.from({length: count}, (_, i) => `card${i + 1}a,card${i + 1}b,card${i + 1}c`);
}

// Sorted after the sample decks: the fourth in the list.
const MINE = {
    'mine.dat': deckFile({genre: 'My own deck', cards: numberedCards(12)})
};
const PLAY_THE_FOURTH = [
    'ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter', 'ArrowDown', 'Enter', 'Enter', 's', 'Escape',
    'Escape', 'Escape', 'y'
];

test('a picked deck is listed at once and kept across a reload', async () => {
    const context = await fixedClockContext();
    let page = await openGame(context, server);
    await pickDecks(page, MINE);
    await page.waitForFunction(
        () => /Added mine\.dat/.test(document.getElementById('status').textContent));
    await waitForKey(page);
    const listWithMine = nativeFrame({...sampleDecks(), ...MINE}, SECONDS, []);
    await expectFrame(page, listWithMine, 'the list with the picked deck');
    await playGame(page, PLAY_THE_FOURTH);
    const first = nativeGame({...sampleDecks(), ...MINE}, SECONDS, PLAY_THE_FOURTH);
    assert.match(first.toString('latin1'), /My own deck/);
    assert.deepEqual(await downloadWorks(page), first);

    await page.close();
    page = await openGame(context, server);
    await expectFrame(page, listWithMine, 'the list after a reload');
    await playGame(page, PLAY_THE_FOURTH);
    const second =
        nativeGame({...sampleDecks(), ...MINE, 'rata.txt': first}, SECONDS, PLAY_THE_FOURTH);
    assert.deepEqual(await downloadWorks(page), second);
    assert.deepEqual(page.errors, []);
    await context.close();
});

// Keeps the game's first frame, as the page first draws it, in window.firstFrame, and the names
// of the files the page gives the game as it first lists them in window.firstNames.  Runs in
// the page, as an init script.
function keepFirstFrame() {
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function(...args) {
        put.apply(this, args);
        if (window.firstFrame === undefined &&
            this.canvas === document.getElementById('screen')?.frame) {
            window.firstFrame = this.getImageData(0, 0, 640, 400).data;
        }
    };
    let module;
    Object.defineProperty(window, 'Module', {
        configurable: true,
        get: () => module,
        set: (set) => {
            module = set;
            module.page?.filesLoaded.then(() => {
                window.firstNames ??= [...module.page.fileNames()];
            });
        },
    });
}

async function firstFrame(page) {
    await page.waitForFunction(() => window.firstFrame !== undefined);
    return {
        frame: Buffer.from(await page.evaluate(() => [...window.firstFrame])),
        names: await page.evaluate(() => window.firstNames),
    };
}

test('the first listing has the files the browser keeps, before and after there are any',
     async () => {
         const context = await fixedClockContext();
         await context.addInitScript(keepFirstFrame);
         let page = await openGame(context, server);
         let first = await firstFrame(page);
         assert.deepEqual(first.names, Object.keys(sampleDecks()));
         assert.ok(first.frame.equals(nativeFrame(sampleDecks(), SECONDS, [])),
                   'the first frame of a new profile');
         await pickDecks(page, MINE);
         await page.waitForFunction(
             () => /Added mine\.dat/.test(document.getElementById('status').textContent));
         await page.close();
         page = await openGame(context, server);
         first = await firstFrame(page);
         assert.deepEqual(first.names, [...Object.keys(sampleDecks()), 'mine.dat']);
         assert.ok(first.frame.equals(nativeFrame({...sampleDecks(), ...MINE}, SECONDS, [])),
                   'the first frame after a reload');
         await context.close();
     });

test('a dropped deck is in the list of the next game', async () => {
    const context = await fixedClockContext();
    const page = await openGame(context, server);
    await typeKeys(page, ['ArrowDown']);  // the game has begun: it is not started anew
    await dropDecks(page, MINE);
    await page.waitForFunction(
        () => /Added mine\.dat/.test(document.getElementById('status').textContent));
    await playGame(page, ['Escape']);  // ESC in the list ends the game
    await page.click('#new-game');
    await waitForKey(page);
    await playGame(page, PLAY_THE_FOURTH);
    assert.deepEqual(
        await downloadWorks(page),
        nativeGame({...sampleDecks(), ...MINE}, SECONDS, PLAY_THE_FOURTH));
    await context.close();
});

// A deck named in Japanese, as the player's file manager names it: the game gets the name in
// UTF-8 and lists it in Shift-JIS, after the sample decks.
const JAPANESE = {
    '冒険.dat': deckFile({genre: 'Bouken', cards: numberedCards(12)})
};

test('a deck with a Japanese name is added, listed and played as natively', async () => {
    const context = await fixedClockContext();
    const page = await openGame(context, server);
    await pickDecks(page, JAPANESE);
    await page.waitForFunction(
        () => /^Added 冒険\.dat/.test(document.getElementById('status').textContent));
    await waitForKey(page);
    await expectFrame(
        page, nativeFrame({...sampleDecks(), ...JAPANESE}, SECONDS, []),
        'the list with the Japanese name');
    await playGame(page, PLAY_THE_FOURTH);
    const works = nativeGame({...sampleDecks(), ...JAPANESE}, SECONDS, PLAY_THE_FOURTH);
    assert.match(works.toString('latin1'), /Bouken/);
    assert.deepEqual(await downloadWorks(page), works);
    assert.deepEqual(page.errors, []);
    await context.close();
});

test('files that are no decks are refused with a reason, the decks among them added', async () => {
    const context = await fixedClockContext();
    const page = await openGame(context, server);
    await typeKeys(page, ['ArrowDown']);  // the game has begun: the list stays as it is
    await pickDecks(page, {
        'notes.txt': Buffer.from('hello'),
        ...MINE,
        'tab\t.dat': deckFile({genre: 'x', cards: numberedCards(8)}),
        'huge.dat': Buffer.alloc((1 << 20) + 1, 0x41),
    });
    await page.waitForFunction(() => document.getElementById('status').classList.contains('error'));
    const status = await page.textContent('#status');
    assert.match(status, /^Added mine\.dat; Not added: /);
    for (const name of ['notes.txt', 'tab\t.dat', 'huge.dat']) {
        assert.ok(status.includes(name), status);
    }
    await page.reload();
    await waitForKey(page);
    await expectFrame(
        page, nativeFrame({...sampleDecks(), ...MINE}, SECONDS, []),
        'the list with the one deck added');
    await context.close();
});

// Control bytes, ESC sequences, markup, NUL, a lone lead byte, over-long lines, box codes, and a
// Ctrl-Z that ends the file.
const ESC = '\x1b';
const HOSTILE_NAME = '<img src=x onerror=alert(1)>.dat';  // listed first: '<' sorts before 'b'
const HOSTILE = {
    [HOSTILE_NAME]: deckFile({
        genre: `${ESC}[2J${ESC}[31mRED<script>alert(2)</script>\x07\x08\x00`,
        dealSize: 4,
        symbols: true,
        connectors: [`${ESC}]0;title\x07`, '\x1b\x1c\x1d', 'x'.repeat(3000)],
        cards: [
            ...numberedCards(6), `${ESC}[H${ESC}[2Jclear,\x00\x01\x02\x03,\x7f\x80\xff`,
            'z'.repeat(5000), 'lead\x81,\x86\xa2\x86\xa4\x86\xae,\x86', ...numberedCards(4),
            '\x1a',  // the end of a DOS text file
        ],
    }),
};
const PLAY_THE_HOSTILE = [
    'Enter', 'ArrowRight', 'Enter', 'ArrowDown', 'Enter', 's', 'z', 'ArrowDown', 'Enter', 'Enter',
    's', 'z', 'z', 'Escape', 'Escape', 'Escape', 'y'
];

test('a hostile deck changes nothing outside the game screen and plays as natively', async () => {
    const context = await fixedClockContext();
    const page = await openGame(context, server);
    const dialogs = [];
    page.on('dialog', (dialog) => {
        dialogs.push(dialog.message());
        dialog.dismiss();
    });
    const pageBefore = await page.evaluate(() => document.body.innerHTML);
    await pickDecks(page, HOSTILE);
    // The checker's findings of it follow (src/tools/deck_check.cpp tells them), shown as text.
    await page.waitForFunction(
        (name) => document.getElementById('status').textContent.startsWith(
            'Added ' + name + '; ' + name + ': '),
        HOSTILE_NAME);
    await waitForKey(page);
    await playGame(page, PLAY_THE_HOSTILE);
    assert.deepEqual(
        await downloadWorks(page),
        nativeGame({...sampleDecks(), ...HOSTILE}, SECONDS, PLAY_THE_HOSTILE));
    // The page is the page it was, with the name shown as text in the end box.
    assert.deepEqual(dialogs, []);
    assert.deepEqual(page.errors, []);
    assert.equal(await page.locator('img, body script:not([src])').count(), 0);
    const pageAfter = await page.evaluate(() => document.body.innerHTML);
    // The screen's size follows the room the report leaves it.
    const withoutChanges = (html) => html.replace(/<span id="status"[^]*?<\/span>/, '')
                                         .replace(/<canvas id="screen"[^>]*>/, '<canvas>')
                                         .replace(/<pre id="screen-text">[^]*?<\/pre>/, '')
                                         .replace(/<div id="screen-news"[^]*?<\/div>/, '')
                                         .replace(/data-game="[a-z]+"/, '')
                                         .replace(/ (hidden|disabled)=""/g, '');
    assert.equal(withoutChanges(pageAfter), withoutChanges(pageBefore));
    await context.close();
});

test('a save the browser refuses is reported and not shown as saved', async () => {
    const context = await fixedClockContext();
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    const origin = new URL(server.url).origin;
    await cdp.send('Storage.overrideQuotaForOrigin', {origin, quotaSize: 1});
    await page.goto(server.url);
    await waitForKey(page);
    await typeKeys(page, ['Enter']);  // the game's header cannot be stored
    assert.match(await page.textContent('#status'), /Not saved.*rata\.txt.*QuotaExceeded/);
    assert.equal(await page.isDisabled('#download-works'), true);
    await typeKeys(page, ['s']);
    assert.equal(await page.isDisabled('#download-works'), true);

    // With room again, the next save lands, and the report goes.
    await cdp.send('Storage.overrideQuotaForOrigin', {origin, quotaSize: 1 << 30});
    await typeKeys(page, ['s']);
    assert.equal(await page.textContent('#status'), '');
    const works = await downloadWorks(page);
    // The header the browser refused goes in with the first work that lands, the empty work.
    const text = works.toString('latin1');
    const header = /\r\n\d{4}-\d\d-\d\d [ \d]\d:\d\d:\d\d\r\n/g;
    assert.equal(text.match(header).length, 1);
    assert.ok(text.startsWith(text.match(header)[0]), 'the header first');
    assert.ok(text.endsWith('\u0081\u0040\r\n'), 'the empty work after the genre line');
    await context.close();
});

test('two tabs of the page keep each other\'s works', async () => {
    const context = await fixedClockContext();
    const first = await openGame(context, server);
    const second = await openGame(context, server);
    await typeKeys(first, ['Enter']);
    await typeKeys(second, ['Enter']);
    await typeKeys(first, ['s']);
    await typeKeys(second, ['s']);
    const works = await downloadWorks(second);
    assert.deepEqual(await downloadWorks(first), works);
    const header = /\r\n\d{4}-\d\d-\d\d [ \d]\d:\d\d:\d\d\r\n/g;
    assert.equal(works.toString('latin1').match(header).length, 2);
    assert.ok(
        works.toString('latin1').endsWith('\r\n\r\n'), 'both saved works');  // two empty works
    await context.close();
});

// Makes `page` press the key each message of the channel "test-press" names, and count the keys
// it pressed once the game waits again: each page hears the same message, so that the games of
// all of them take the key at one instant.
function pressOnMessage(page) {
    return page.evaluate(() => {
        let pressed = 0;
        const waiters = [];
        new BroadcastChannel('test-press').onmessage = ({data}) => {
            window.Module.page.queueKey('press', data, false);
            window.Module.page.queueKey('release', data, false);
            const observer = new MutationObserver(() => {
                if (document.body.dataset.game === 'waiting') {
                    observer.disconnect();
                    pressed += 1;
                    waiters.filter(({count}) => count <= pressed).forEach(({resolve}) => resolve());
                }
            });
            observer.observe(document.body, {attributes: true, attributeFilter: ['data-game']});
        };
        window.untilPressed = (count) => new Promise((resolve) => {
            if (count <= pressed) {
                resolve();
            } else {
                waiters.push({count, resolve});
            }
        });
    });
}

test('two tabs saving at the same instant lose no save', async () => {
    const context = await fixedClockContext();
    const tabs = [await openGame(context, server), await openGame(context, server)];
    for (const tab of tabs) {
        await typeKeys(tab, ['Enter']);
    }
    await Promise.all(tabs.map(pressOnMessage));
    const PAIRS = 50;
    for (let pair = 1; pair <= PAIRS; ++pair) {
        await tabs[0].evaluate(() => new BroadcastChannel('test-press').postMessage('s'));
        await Promise.all(
            tabs.map((tab) => tab.evaluate((count) => window.untilPressed(count), pair)));
    }
    const works = (await downloadWorks(tabs[0])).toString('latin1');
    const header = /\r\n\d{4}-\d\d-\d\d [ \d]\d:\d\d:\d\d\r\n/g;
    assert.equal(works.match(header).length, 2);
    // Both headers, then every work of both tabs: each an empty line after the genre's line.
    assert.ok(
        works.endsWith(
            '\u0081\u0040' +
            '\r\n'.repeat(2 * PAIRS)),
        JSON.stringify(works));
    assert.equal((await downloadWorks(tabs[1])).toString('latin1'), works);
    const later = await openGame(context, server);
    assert.equal((await downloadWorks(later)).toString('latin1'), works);
    await context.close();
});
