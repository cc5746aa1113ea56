// What a newcomer meets: the page in the browser's language or the one chosen in the bar, how to
// play shown at the first visit only (closed by one key or tap, which the game never sees), and
// the key line whole on a phone.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {
    expectFrame,
    nativeFrame,
    newContext,
    openGame,
    pickDecks,
    deckFile,
    sampleDecks,
    waitForKey,
    withServerAndBrowser
} from './support.mjs';

const SECONDS = 1797011111;

let server;
let browser;
withServerAndBrowser((startedServer, startedBrowser) => {
    server = startedServer;
    browser = startedBrowser;
});

// What the page shows of its language: <html lang>, the bar and the end-of-game overlay.
function shownTexts(page) {
    return page.evaluate(() => ({
        lang: document.documentElement.lang,
        title: document.title,
        addDecks: document.getElementById('add-decks').textContent,
        addDecksTitle: document.getElementById('add-decks').title,
        sound: document.getElementById('sound').textContent,
        newGame: document.getElementById('new-game').textContent,
        help: document.getElementById('help').textContent,
        description: document.querySelector('meta[name="description"]').content,
    }));
}

const JAPANESE = {
    lang: 'ja',
    title: 'ヌエラタ',
    addDecks: 'デッキを追加',
    addDecksTitle: '自分のカードデータ（.dat、シフトJIS）を追加します',
    sound: '音：オン',
    newGame: '新しいゲーム（RETURN）',
    help: /^↑↓←→ 移動 RETURN\/SPACE 決定 .* y 終了 $/,
    description: /^カードの句をつなぎ言葉で結んで文を作り/,
};
const ENGLISH = {
    lang: 'en',
    title: 'ヌエラタ',
    addDecks: 'Add decks',
    addDecksTitle: 'Add your own card data files (.dat, Shift-JIS)',
    sound: 'Sound: on',
    newGame: 'New game (RETURN)',
    help: /^↑↓←→ move RETURN\/SPACE choose .* y quit $/,
    description: /^A word-card game: join the phrases/,
};

function assertShown(shown, expected, what) {
    for (const [name, value] of Object.entries(expected)) {
        if (value instanceof RegExp) {
            assert.match(shown[name], value, `${what}: ${name}`);
        } else {
            assert.equal(shown[name], value, `${what}: ${name}`);
        }
    }
}

test('the page speaks the browser\'s language, Japanese or else English', async () => {
    for (const [locale, expected] of [['ja-JP', JAPANESE], ['ja', JAPANESE], ['en-GB', ENGLISH],
                                      ['fr-FR', ENGLISH]]) {
        const context = await newContext(browser, server, {locale});
        const page = await openGame(context, server);
        assertShown(await shownTexts(page), expected, locale);
        assert.deepEqual(page.errors, []);
        await context.close();
    }
});

test('the bar\'s switch changes the language, its messages included, and is kept', async () => {
    const context = await newContext(browser, server, {locale: 'ja-JP'});
    const page = await openGame(context, server);
    assert.equal(await page.textContent('#language'), 'English');
    await page.click('#language');
    assertShown(await shownTexts(page), ENGLISH, 'after the switch');
    assert.equal(await page.textContent('#language'), '日本語');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
    await pickDecks(page, {'mine.dat': deckFile({genre: 'Mine', cards: Array(8).fill('a,b')})});
    await page.waitForFunction(
        () => document.getElementById('status').textContent === 'Added mine.dat');

    await page.reload();
    await waitForKey(page);
    assertShown(await shownTexts(page), ENGLISH, 'after a reload');
    await page.click('#language');
    assertShown(await shownTexts(page), JAPANESE, 'switched back');
    await page.click('#sound');
    assert.equal(await page.textContent('#sound'), '音：オフ');
    await context.close();
});

test('how to play shows at the first visit only, and a key closes it unseen by the game',
     async () => {
         const context = await newContext(browser, server, {newcomer: true, locale: 'ja-JP'});
         await context.clock.setFixedTime(SECONDS * 1000);
         const page = await openGame(context, server);
         assert.equal(await page.isVisible('#how-to-play'), true);
         assert.equal(await page.textContent('#how-to-play h2'), '遊び方');
         assert.match(await page.textContent('#how-to-play'), /デッキ.*つなぎ言葉.*S で作品/s);
         assert.equal(await page.isVisible('#how-to-play .pad-help'), false);  // no touch screen

         await page.keyboard.press('ArrowDown');
         assert.equal(await page.isVisible('#how-to-play'), false);
         assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
         await waitForKey(page);
         await expectFrame(page, nativeFrame(sampleDecks(), SECONDS, []), 'the untouched list');

         await page.reload();
         await waitForKey(page);
         assert.equal(await page.isVisible('#how-to-play'), false);

         // The bar's button opens it again; RETURN on the button does not close it at once.
         await page.focus('#how-to-play-button');
         await page.keyboard.press('Enter');
         assert.equal(await page.isVisible('#how-to-play'), true);
         await page.keyboard.press('Escape');
         assert.equal(await page.isVisible('#how-to-play'), false);
         await expectFrame(page, nativeFrame(sampleDecks(), SECONDS, []), 'the list after ESC');
         await context.close();
     });

test('on a phone how to play tells of the pad and a tap closes it; the key line is whole',
     async () => {
         for (const locale of ['ja-JP', 'en-US']) {
             const context = await newContext(browser, server, {
                 newcomer: true,
                 locale,
                 viewport: {width: 360, height: 640},
                 hasTouch: true,
                 isMobile: true,
             });
             const page = await openGame(context, server);
             assert.equal(await page.isVisible('#how-to-play .pad-help'), true, locale);
             await page.tap('#how-to-play');
             assert.equal(await page.isVisible('#how-to-play'), false, locale);

             // Every key of the line is on the page, none cut off, in both orientations.
             for (const viewport of [{width: 360, height: 640}, {width: 640, height: 360}]) {
                 await page.setViewportSize(viewport);
                 const cut = await page.evaluate(() => {
                     const help = document.getElementById('help');
                     const page = document.documentElement.getBoundingClientRect();
                     const out = [...help.querySelectorAll('.key')].filter((key) => {
                         const box = key.getBoundingClientRect();
                         return box.left < 0 || box.right > page.right || box.bottom > innerHeight;
                     });
                     return {
                         keys: help.querySelectorAll('.key').length,
                         out: out.map((key) => key.textContent),
                         overflow: help.scrollWidth > help.clientWidth,
                     };
                 });
                 assert.deepEqual(cut, {keys: 8, out: [], overflow: false},
                                  `${locale} ${viewport.width}x${viewport.height}`);
             }
             await context.close();
         }
     });
