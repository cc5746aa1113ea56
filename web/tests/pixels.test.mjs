// The canvas against the native pixel display: the golden frames of the pixel display's own
// tests (tests/pixel_frames), and the screens of the native headless game for the same keys.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';

import {
    canvasFrame,
    deckFile,
    expectFrame,
    nativeFrame,
    nativeGame,
    newContext,
    openGame,
    sampleDecks,
    sourceDir,
    typeKeys,
    withServerAndBrowser
} from './support.mjs';

let server;
let browser;
withServerAndBrowser((startedServer, startedBrowser) => {
    server = startedServer;
    browser = startedBrowser;
});

// The page with `decks` (name: bytes) as its sample decks, at the calendar second `seconds`.
async function pageWithDecks(decks, seconds) {
    const context = await newContext(browser, server);
    await context.route('**/decks/**', (route) => {
        const name = decodeURIComponent(new URL(route.request().url()).pathname.split('/').pop());
        if (name === 'index.json') {
            return route.fulfill({json: Object.keys(decks)});
        }
        return decks[name] ? route.fulfill({body: decks[name]}) : route.fulfill({status: 404});
    });
    await context.clock.setFixedTime(seconds * 1000);
    return {context, page: await openGame(context, server)};
}

// ---- The golden frames, from the decks and keys below. ----
// tests/unit/services/pixels/pixel_screens_test.cpp makes them with the same.

function sjis(text) { return execFileSync('iconv', ['-f', 'UTF-8', '-t', 'CP932'], {input: text}); }

// DeckFile of testsupport/support: its lines in Shift-JIS, each ended by CR LF.
function goldenDeck({genre = '暮らし', dealSize = 4, cards}) {
    const lines = [
        'genr', genre, 'draw', String(dealSize), 'code', 'on', 'conj', 'が', 'を', '無し', '空白',
        'card', ...cards
    ];
    return sjis(lines.map((line) => line + '\r\n').join(''));
}

const GOLDEN_DECKS = {
    'bouken.dat': goldenDeck({
        genre: '剣と魔法',
        dealSize: 6,
        cards: Array.from({length: 8}, (_, i) => `札${i + 1}-1,札${i + 1}-2`),
    }),
    'kurashi.dat': goldenDeck({
        cards: [
            '朝ごはん,ﾊﾟﾝを焼く,卵をゆでる', '洗濯物,干したシャツ,にわか雨',
            '散歩,川沿いの道,犬に会う', '昼寝,ソファで,夢を見る', '買い物,安売りの野菜,重い袋',
            '夕焼け,赤い空,カラスが鳴く', '読書,古い文庫本,栞をはさむ', '夜ふかし,月を見る,眠れない'
        ],
    }),
};
const GOLDEN_SECONDS = 0x10000 * 500 + 4242;  // the game fixture's clock
const GOLDEN_SCREENS = {
    chooser: [],
    round: ['ArrowDown', 'Enter', 'ArrowRight', 'ArrowDown', 'Enter', 'Enter', 'ArrowLeft'],
    quit: ['ArrowDown', 'Enter', 'Escape'],
};

// The hash the golden files give: FNV-1a (64 bits) of the frame's palette indices.
function frameHash(rgba) {
    let hash = 0xcbf29ce484222325n;
    for (let i = 0; i < rgba.length; i += 4) {
        const index = (rgba[i + 1] ? 4 : 0) | (rgba[i] ? 2 : 0) | (rgba[i + 2] ? 1 : 0);
        hash = ((hash ^ BigInt(index)) * 0x100000001b3n) & 0xffffffffffffffffn;
    }
    return hash.toString(16).padStart(16, '0');
}

test('the canvas shows the pixel display\'s golden frames', async () => {
    for (const [name, keys] of Object.entries(GOLDEN_SCREENS)) {
        const golden =
            fs.readFileSync(path.join(sourceDir, 'tests/pixel_frames', name + '.txt'), 'utf8');
        const {context, page} = await pageWithDecks(GOLDEN_DECKS, GOLDEN_SECONDS);
        await typeKeys(page, keys);
        assert.equal(`frame ${frameHash(await canvasFrame(page))}`, golden.split('\n')[0], name);
        await context.close();
    }
});

// ---- Screens of whole games, against the native game's. ----

const SECONDS = 1797000000;

test('each screen of a game with symbols and a mixed start is the native one', async () => {
    const decks = sampleDecks();
    const {context, page} = await pageWithDecks(decks, SECONDS);
    const keys = [
        'Enter', 'ArrowRight', 'ArrowRight', 'ArrowDown', 'Enter', 'ArrowDown', 'Shift+Enter',
        'ArrowRight', 'Enter', 's', 'z', 'Escape'
    ];
    await expectFrame(page, nativeFrame(decks, SECONDS, []), 'chooser');
    for (let i = 0; i < keys.length; ++i) {
        await typeKeys(page, [keys[i]]);
        await expectFrame(
            page, nativeFrame(decks, SECONDS, keys.slice(0, i + 1)),
            `after ${keys.slice(0, i + 1).join(' ')}`);
    }
    await context.close();

    // The list again for the second deck of a mixed game, and the mixed game's first round.
    const mixed = await pageWithDecks(decks, SECONDS);
    const mixedKeys = ['Shift+Space', 'ArrowDown', 'Enter'];
    for (let i = 0; i < mixedKeys.length; ++i) {
        await typeKeys(mixed.page, [mixedKeys[i]]);
        await expectFrame(
            mixed.page, nativeFrame(decks, SECONDS, mixedKeys.slice(0, i + 1)),
            `mixed, after ${mixedKeys.slice(0, i + 1).join(' ')}`);
    }
    await mixed.context.close();
});

test('a hostile deck draws on the canvas as natively', async () => {
    const ESC = '\x1b';
    const hostile = deckFile({
        genre: `${ESC}[2J${ESC}[31mRED\x07\x08\x00\x7f\xff`,
        symbols: true,
        connectors: [`${ESC}]0;title\x07`, '\x1b\x1c\x1d', 'x'.repeat(3000)],
        cards: [
            `${ESC}[H${ESC}[2Jclear,\x00\x01\x02\x03,\x7f\x80\xff`, 'z'.repeat(500),
            'lead\x81,\x86\xa2\x86\xa4\x86\xae,\x86',
            ...Array.from({length: 8}, (_, i) => `c${i}\x0d\x0a,\x09tab`)
        ],
    });
    const decks = {'aaa.dat': hostile, ...sampleDecks()};
    const {context, page} = await pageWithDecks(decks, SECONDS);
    const keys = ['Enter', 'ArrowRight', 'ArrowDown', 'Enter', 'Enter'];
    await expectFrame(page, nativeFrame(decks, SECONDS, []), 'hostile list');
    for (let i = 0; i < keys.length; ++i) {
        await typeKeys(page, [keys[i]]);
        await expectFrame(
            page, nativeFrame(decks, SECONDS, keys.slice(0, i + 1)),
            `hostile, after ${keys.slice(0, i + 1).join(' ')}`);
    }
    await context.close();
});

// The page converts UTF-8 decks with the table the build made from the C library's converter,
// as the native game does: emscripten's C library has no CP932 converter of its own.
test('a deck written in UTF-8 reads in the page as natively', async () => {
    const decks = {
        'utf8.dat': fs.readFileSync(path.join(sourceDir, 'decks/kurashi.txt')),
        ...sampleDecks(),
    };
    // The fourth in the list; a deck, whose genre the game reads.
    const genre = execFileSync('iconv', ['-f', 'UTF-8', '-t', 'CP932'], {input: '日々の暮らし'});
    const works =
        nativeGame(decks, SECONDS, ['ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter', 'Escape', 'y']);
    assert.ok(works.includes(genre));
    const {context, page} = await pageWithDecks(decks, SECONDS);
    const keys = ['ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter', 'ArrowDown', 'Enter'];
    await typeKeys(page, keys.slice(0, 3));
    await expectFrame(page, nativeFrame(decks, SECONDS, keys.slice(0, 3)), 'the UTF-8 deck listed');
    await typeKeys(page, keys.slice(3));
    await expectFrame(page, nativeFrame(decks, SECONDS, keys), 'a round of the UTF-8 deck');
    await context.close();
});
