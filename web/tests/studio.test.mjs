// The deck studio, as an author uses it: a deck typed with three mistakes shows the three
// findings at their lines, fixed it shows the game's own first deal, it plays, and it downloads
// as the card data file `nuerata import` makes of the same text.  Then a deck opened in
// Shift-JIS, the page in Japanese, and the draft kept across a reload.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {test} from 'node:test';

import {
    canvasFrame,
    expectFrame,
    nativeCheck,
    nativeFrame,
    nativeImport,
    newContext,
    sampleDecks,
    waitForKey,
    withServerAndBrowser
} from './support.mjs';
import {newDeck} from '../src/studio_template.js';

const SECONDS = 1797000000;

let server;
let browser;
withServerAndBrowser((startedServer, startedBrowser) => {
    server = startedServer;
    browser = startedBrowser;
});

async function openStudio(context) {
    const page = await context.newPage();
    page.errors = [];
    page.on('pageerror', (error) => page.errors.push(error.message));
    await page.goto(server.url + 'studio.html');
    await page.waitForFunction(() => document.body.dataset.studio === 'ready');
    return page;
}

// The findings listed below the editor, by severity.
async function listed(page) {
    return page.evaluate(() => ({
        errors: [...document.querySelectorAll('#errors button')].map((b) => b.textContent),
        warnings: [...document.querySelectorAll('#warnings button')].map((b) => b.textContent),
    }));
}

async function waitForListed(page, expected) {
    await page.waitForFunction((want) => {
        const texts = (id) =>
            [...document.querySelectorAll(`#${id} button`)].map((b) => b.textContent);
        return JSON.stringify({errors: texts('errors'), warnings: texts('warnings')}) ===
            JSON.stringify(want);
    }, expected).catch(async () => {
        assert.deepEqual(await listed(page), expected);
    });
}

// The lines (from 1) the editor marks, with the kind of each mark.
function markedLines(page) {
    return page.evaluate(() => {
        const lines = [...document.querySelectorAll('.cm-content .cm-line')];
        return [...document.querySelectorAll('.cm-lintRange')]
            .map((mark) => [lines.indexOf(mark.closest('.cm-line')) + 1,
                            mark.classList.contains('cm-lintRange-error') ? 'error' : 'warning'])
            .sort((a, b) => a[0] - b[0]);
    });
}

async function typeInEditor(page, text) {
    await page.click('.cm-content');
    await page.keyboard.press('Control+A');
    await page.keyboard.press('Delete');
    for (const line of text.split('\n')) {
        await page.keyboard.type(line);
        await page.keyboard.press('Enter');
    }
}

// Goes to a finding by its entry in the list, selects `length` characters there and types
// `replacement` over them.
async function fixAt(page, place, length, replacement) {
    await page.click(`#findings button:text-matches("^${place} ")`);
    for (let i = 0; i < length; ++i) {
        await page.keyboard.press('Shift+ArrowRight');
    }
    await page.keyboard.type(replacement);
}

const MISTAKES = [
    'genr', 'おやつ', 'draw', '4', 'code', 'OFF', 'conj', 'が', 'と', 'card', 'プリン，固め',
    'ドーナツ,穴', 'せんべい,ぬれ', 'Card', '麦茶,冷えた', 'ケーキ,苺', '飴,甘い'
].join('\n');

test('an author fixes what the studio finds, sees the deal, plays and downloads it', async () => {
    const context = await newContext(browser, server, {locale: 'en-US'});
    const page = await openStudio(context);
    await typeInEditor(page, MISTAKES);

    await waitForListed(page, {
        errors: ['14:1 unknown keyword, did you mean `card`?'],
        warnings: [
            '6:1 symbols stay on: only `off` in lower case turns them off',
            '11:4 a full-width comma 「，」 separates no phrases: the separator is the ASCII ' +
                'comma ","'
        ],
    });
    assert.deepEqual(await markedLines(page), [[6, 'warning'], [11, 'warning'], [14, 'error']]);

    await fixAt(page, '6:1', 3, 'off');
    await fixAt(page, '11:4', 1, ',');
    await fixAt(page, '14:1', 4, 'card');
    await waitForListed(page, {errors: [], warnings: []});
    assert.equal(await page.isVisible('#no-findings'), true);
    assert.deepEqual(await markedLines(page), []);

    // The deal is the game's own: the native game's first round of the same deck.
    const source = await page.evaluate(() => document.querySelector('.cm-content').innerText);
    const fixed = MISTAKES.replace('OFF', 'off').replace('，', ',').replace('Card', 'card') +
        '\n';
    assert.equal(source.replace(/\n+$/, '\n'), fixed);
    const cardFile = nativeImport(fixed);
    const firstDeal = nativeFrame({'mydeck.dat': cardFile}, 1, ['Enter']);
    await page.waitForFunction(() => !document.getElementById('deal').hidden);
    await expectFrame(page, firstDeal, 'studio-deal', 'deal');
    await page.click('#deal-again');
    assert.notDeepEqual(await canvasFrame(page, 'deal'), firstDeal);

    const [download] =
        await Promise.all([page.waitForEvent('download'), page.click('#download')]);
    assert.equal(download.suggestedFilename(), 'mydeck.dat');
    assert.deepEqual(fs.readFileSync(await download.path()), cardFile);

    // Played, the game starts with the deck chosen, as the native game after RETURN.  (The
    // studio's clock runs: the editor asks for findings a while after the last change.)
    await context.clock.setFixedTime(SECONDS * 1000);
    await page.click('#play');
    await page.waitForURL(/index\.html\?play=mydeck\.dat$/);
    await waitForKey(page);
    await expectFrame(page, nativeFrame({'mydeck.dat': cardFile}, SECONDS, ['Enter']),
                      'studio-play');
    assert.deepEqual(page.errors, []);
    await context.close();
});

test('a Shift-JIS deck opens, the page speaks Japanese, and a reload keeps the draft', async () => {
    const context = await newContext(browser, server, {locale: 'ja-JP'});
    const page = await openStudio(context);
    const [name, bytes] = Object.entries(sampleDecks())[0];
    await page.setInputFiles(
        '#open-picker', {name, mimeType: 'application/octet-stream', buffer: bytes});
    await page.waitForFunction(
        (deckName) => document.getElementById('deck-name').value === deckName, name);
    await waitForListed(page, {errors: [], warnings: []});
    assert.equal(await page.textContent('#no-findings'),
                 '指摘はありません：ゲームはこのデッキを書かれたとおりに読みます。');
    const opened = await page.evaluate(() => document.querySelector('.cm-content').innerText);
    assert.match(opened, /^genr\n/);

    // Saved again as the game's file, the deck is its bytes as they came.
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
    assert.deepEqual(fs.readFileSync(await download.path()), bytes);

    await page.click('.cm-content');
    await page.keyboard.press('Control+Home');
    await page.keyboard.type('CONJ\n');
    await waitForListed(page, {
        errors: ['1:1 キーワードではありません。`conj` のことですか？'],
        warnings: [
            '1 ファイルがジャンルの区分「genr」で始まっていません：混合の二つ目のファイルにすると、' +
            '二行目がジャンルとして読まれます'
        ],
    });
    await page.click('#language');
    await page.waitForFunction(() => document.querySelector('#errors button')?.textContent ===
                                     '1:1 unknown keyword, did you mean `conj`?');

    await page.waitForFunction(() => document.body.dataset.draft === 'kept');
    await page.reload();
    await page.waitForFunction(() => document.body.dataset.studio === 'ready');
    assert.equal(await page.evaluate(() => document.querySelector('.cm-content').innerText),
                 'CONJ\n' + opened);
    assert.equal(await page.inputValue('#deck-name'), name);
    assert.equal(await page.textContent('#play'), 'Play this deck');
    assert.deepEqual(page.errors, []);
    await context.close();
});

// ---- What the studio teaches of the format. ----

test('the deck a draft begins with plays, and nuerata check finds nothing in it', async () => {
    for (const language of ['en', 'ja']) {
        const template = newDeck(language);
        assert.deepEqual(nativeCheck('mydeck.dat', template), {status: 0, output: ''}, language);
        // Its notes teach: each keyword, the special connectors, the line break and the limits.
        for (const taught of ['genr', 'draw', 'code', 'conj', 'card', '無し', '空白', '/2', ' 5 ',
                              ' 6 ', 'Shift-JIS']) {
            assert.ok(template.includes(taught), `${language}: ${taught}`);
        }
    }
    const context = await newContext(browser, server, {locale: 'en-US'});
    const page = await openStudio(context);
    await waitForListed(page, {errors: [], warnings: []});
    assert.equal((await page.evaluate(() => document.querySelector('.cm-content').innerText))
                     .replace(/\n+$/, '\n'),
                 newDeck('en'));
    assert.equal(await page.textContent('#rounds'),
                 'This deck gives 2 rounds: dealt cards never come back.');
    await context.close();
});

test('the guide speaks the page\'s language, and the editor explains its words', async () => {
    const context = await newContext(browser, server, {locale: 'ja-JP'});
    const page = await openStudio(context);
    const guide = () => page.evaluate(
        () => [...document.querySelectorAll('#guide [lang]')]
                  .filter((section) => section.checkVisibility())
                  .map((section) => section.querySelector('h2').textContent));
    assert.deepEqual(await guide(), ['デッキの書き方']);
    await page.click('#language');
    assert.deepEqual(await guide(), ['How a deck is written']);
    for (const taught of ['genr', 'draw', 'code', 'conj', 'card', '無し', '空白', '/2',
                          '5 phrases', '6 cards', 'Shift-JIS', 'notes']) {
        assert.ok((await page.textContent('#guide section[lang="en"]')).includes(taught), taught);
    }

    // Hovered, a keyword, a connector of its own meaning, a line-break mark and a note say
    // what the game makes of them.
    await typeInEditor(page, ['genr', 'おやつ', '# a note', 'conj', '無し', 'card',
                              '図書館の/2古い本,本'].join('\n'));
    // The middle of the text `text` of line `line` (from 1) of the editor.
    const placeOf = (line, text) => page.evaluate(([number, wanted]) => {
        const node = document.querySelectorAll('.cm-content .cm-line')[number - 1].firstChild;
        const range = document.createRange();
        const at = node.textContent.indexOf(wanted);
        range.setStart(node, at);
        range.setEnd(node, at + wanted.length);
        const box = range.getBoundingClientRect();
        return {x: box.x + box.width / 2, y: box.y + box.height / 2};
    }, [line, text]);
    const hover = async (line, text) => {
        await page.mouse.move(0, 0);
        await page.locator('.cm-tooltip-hover').waitFor({state: 'detached'});
        const {x, y} = await placeOf(line, text);
        await page.mouse.move(x, y);
        const tooltip = page.locator('.cm-tooltip-hover');
        await tooltip.waitFor();
        return tooltip.textContent();
    };
    assert.match(await hover(1, 'genr'), /^genr: the next line is the genre/);
    assert.match(await hover(3, 'a note'), /^A note: the game reads nothing here/);
    assert.match(await hover(4, 'conj'), /^conj: the connectors/);
    assert.match(await hover(5, '無し'), /^無し: the connector that joins two phrases with nothing/);
    assert.match(await hover(7, '/2'), /^A slash and a digit break the phrase on its card/);
    await context.close();
});

test('while the deck deals no round the deal shown is its last one, told so, or none', async () => {
    const context = await newContext(browser, server, {locale: 'en-US'});
    const page = await openStudio(context);
    const deck = [
        'genr', 'おやつ', 'draw', '4', 'conj', 'が', 'card',
        ...['プリン,固め', 'ドーナツ,穴', 'せんべい,ぬれ', '麦茶,冷えた', 'ケーキ,苺', '飴,甘い', '団子,三つ']
    ].join('\n');
    await typeInEditor(page, deck);
    await page.waitForFunction(() => document.getElementById('rounds').textContent.includes('one round'));
    const dealt = await canvasFrame(page, 'deal');
    assert.deepEqual(dealt, nativeFrame({'mydeck.dat': nativeImport(deck + '\n')}, 1, ['Enter']));

    // Two cards gone: 5 are too few for a round.
    await page.keyboard.press('Backspace');
    for (let i = 0; i < 2; ++i) {
        await page.keyboard.press('Shift+Home');
        await page.keyboard.press('Backspace');
        await page.keyboard.press('Backspace');
    }
    await page.waitForFunction(() => document.getElementById('rounds').classList.contains('earlier'));
    assert.equal(await page.textContent('#rounds'),
                 'The deck deals no round as it is now (see the errors): this is its last deal ' +
                 'that could be made.');
    assert.equal(await page.isVisible('#deal'), true);
    assert.deepEqual(await canvasFrame(page, 'deal'), dealt);

    // Another deck opened that deals none shows no deal of the one before.
    await page.setInputFiles('#open-picker', {
        name: 'few.dat', mimeType: 'application/octet-stream',
        buffer: Buffer.from('genr\nfew\ncard\na,b\n'),
    });
    await page.waitForFunction(() => !document.getElementById('no-deal').hidden);
    assert.equal(await page.isVisible('#deal'), false);
    assert.equal(await page.textContent('#rounds'), '');
    await context.close();
});

// ---- A deck shared as a link. ----

test('a deck shared as a link opens as the very deck that made it, with its findings', async () => {
    const context = await newContext(browser, server, {locale: 'en-US'});
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    const page = await openStudio(context);
    const deck = [
        'genr', 'おやつ', 'draw', '4', 'conj', '無し', 'が', 'card', 'プリン，固め/2かも', 'ドーナツ,穴',
        'せんべい,ぬれ', '麦茶,冷えた', 'ケーキ,苺', '飴,甘い', '&=#?+% 〓,記号'
    ].join('\n');
    const findings = {
        errors: [],
        warnings: ['9:4 a full-width comma 「，」 separates no phrases: the separator is the ASCII ' +
                   'comma ","'],
    };
    await typeInEditor(page, deck);
    await page.fill('#deck-name', 'snack link.dat');
    await waitForListed(page, findings);
    const text = await page.evaluate(() => document.querySelector('.cm-content').innerText);
    const [made] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
    const bytes = fs.readFileSync(await made.path());

    await page.click('#share-link');
    await page.waitForFunction(() => /copied/.test(document.getElementById('studio-status').textContent));
    const link = await page.evaluate(() => navigator.clipboard.readText());
    assert.ok(link.startsWith(server.url + 'studio.html#deck='), link);

    // Opened elsewhere, with a draft of its own.
    const other = await newContext(browser, server, {locale: 'en-US'});
    const opened = await other.newPage();
    await opened.goto(link);
    await opened.waitForFunction(() => document.body.dataset.studio === 'ready');
    assert.equal(await opened.textContent('#studio-status'), 'Opened snack link.dat from its link.');
    assert.equal(await opened.evaluate(() => document.querySelector('.cm-content').innerText), text);
    assert.equal(await opened.inputValue('#deck-name'), 'snack link.dat');
    await waitForListed(opened, findings);
    const [again] = await Promise.all([opened.waitForEvent('download'), opened.click('#download')]);
    assert.deepEqual(fs.readFileSync(await again.path()), bytes, 'byte for byte');
    // The address no longer holds the link once the deck is in the editor: a reload keeps the
    // draft as it is edited.
    assert.equal(new URL(opened.url()).hash, '');
    await opened.click('#play');
    await opened.waitForURL(/index\.html\?play=snack%20link\.dat$/);
    await other.close();

    // Too long for a link: refused in one line.
    await page.evaluate(() => {
        let seed = 7;
        const lines = ['genr', 'long', 'card'];
        for (let i = 0; i < 400; ++i) {
            let line = '';
            for (let j = 0; j < 20; ++j) {
                seed = (seed * 1103515245 + 12345) % 2 ** 31;
                line += String.fromCharCode(0x4e00 + seed % 5000);
            }
            lines.push(line);
        }
        window.longDeck = lines.join('\n');
    });
    await page.click('.cm-content');
    await page.keyboard.press('Control+A');
    await page.evaluate(() => navigator.clipboard.writeText(window.longDeck));
    await page.keyboard.press('Control+V');
    await page.click('#share-link');
    await page.waitForFunction(() => document.getElementById('studio-status').classList.contains('error'));
    assert.match(await page.textContent('#studio-status'),
                 /^Not shared: a link holds at most 8000 characters and this deck's would have \d+; share its file instead\.$/);
    await context.close();
});
