// The player's data on the page: works restored from a rata.txt (appended or replacing, the
// replaced ones kept for download until forgotten, a file unlike saved works warned of), the
// checker's findings of the decks (from a module loaded only then) and of an added deck, an
// added deck removed, and the browser asked to keep the page's files.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import {test} from 'node:test';

import {
    deckFile,
    downloadWorks,
    newContext,
    openGame,
    pickDecks,
    sampleDecks,
    typeKeys,
    waitForKey,
    withServerAndBrowser
} from './support.mjs';

let server;
let browser;
withServerAndBrowser((startedServer, startedBrowser) => {
    server = startedServer;
    browser = startedBrowser;
});

function sjis(text) { return execFileSync('iconv', ['-f', 'UTF-8', '-t', 'CP932'], {input: text}); }

// A rata.txt as the game writes it: two games, three works.
const RESTORED = sjis(
    '\r\n2026-12-19 10:00:00\r\n  ジャンル：動物\r\n　ねこがいぬ\r\nいぬをねこ\r\n' +
    '\r\n2026-12-20  9:05:07\r\n  ジャンル：暮らし\r\n　朝ごはんが\r\n');

const SAME_CARDS = deckFile({genre: 'Same deck', cards: Array(10).fill('abc,def')});

// A page whose stored works hold one game with one work, the round of a second game waiting.
async function pageWithOneWork() {
    const context = await newContext(browser, server);
    const page = await openGame(context, server);
    await pickDecks(page, {'aaa.dat': SAME_CARDS});
    await page.waitForFunction(() => /Added/.test(document.getElementById('status').textContent));
    await waitForKey(page);
    await typeKeys(page, ['Enter', 'Enter', 's']);
    return {context, page, stored: await downloadWorks(page)};
}

// Restores `bytes` as the file `name` from the works viewer, which stays open.
async function restore(page, name, bytes) {
    if (!(await page.evaluate(() => document.getElementById('works').open))) {
        await page.click('#view-works');
    }
    const [chooser] =
        await Promise.all([page.waitForEvent('filechooser'), page.click('#restore-works')]);
    await chooser.setFiles({name, mimeType: 'text/plain', buffer: bytes});
}

function closeViewer(page) { return page.click('#works button[type="submit"]'); }

// Waits until the bar's report matches `pattern`.
function statusSays(page, pattern) {
    return page.waitForFunction(
        (source) => new RegExp(source).test(document.getElementById('status').textContent),
        pattern.source);
}

async function downloadOf(page, selector) {
    const [download] = await Promise.all([page.waitForEvent('download'), page.click(selector)]);
    return {name: download.suggestedFilename(), bytes: fs.readFileSync(await download.path())};
}

test('restored works show what they hold, then are appended or replace the stored', async () => {
    const {context, page, stored} = await pageWithOneWork();

    await restore(page, 'rata.txt', RESTORED);
    await page.waitForFunction(() => document.getElementById('restore').open);
    assert.equal(await page.textContent('#restore-holds'), 'rata.txt holds 2 games and 3 works.');
    assert.equal(await page.isHidden('#restore-warning'), true, 'works as the game saves them');
    assert.equal(
        await page.textContent('#restore-text'),
        '2026-12-19 10:00:00  動物\n  ねこがいぬ\n  いぬをねこ\n\n' +
            '2026-12-20 09:05:07  暮らし\n  朝ごはんが\n');
    assert.equal(await page.textContent('#restore-stored'), 'Stored now: 1 game and 1 work.');
    assert.equal(
        await page.textContent('#restore-replace'),
        'Replace (the stored 1 game and 1 work are put aside)');
    const kept = await downloadOf(page, '#restore-download');
    assert.deepEqual(kept.bytes, stored, 'the stored works can be kept before choosing');
    await page.click('#restore-append');
    await statusSays(page, /restored from rata\.txt/);
    await closeViewer(page);
    assert.deepEqual(await downloadWorks(page), Buffer.concat([stored, RESTORED]));
    assert.equal(await page.isHidden('#download-replaced'), true, 'nothing was replaced');

    await restore(page, 'backup.txt', RESTORED);
    await page.click('#restore button[value="cancel"]');
    await closeViewer(page);
    assert.deepEqual(await downloadWorks(page), Buffer.concat([stored, RESTORED]), 'cancelled');

    await restore(page, 'backup.txt', RESTORED);
    await page.click('#restore-replace');
    await statusSays(page, /restored from backup\.txt; the works replaced stay in the bar/);
    await closeViewer(page);
    assert.deepEqual(await downloadWorks(page), RESTORED);
    const replaced = await downloadOf(page, '#download-replaced');
    assert.deepEqual(replaced.bytes, Buffer.concat([stored, RESTORED]));

    // The game saves after the restored works, and they are kept for the next visit; so are
    // the replaced works, until the player forgets them.
    await page.focus('#screen');
    await typeKeys(page, ['s']);
    const saved = await downloadWorks(page);
    assert.deepEqual(saved.subarray(0, RESTORED.length), RESTORED);
    assert.ok(saved.length > RESTORED.length);
    await page.reload();
    await waitForKey(page);
    assert.deepEqual(await downloadWorks(page), saved);
    assert.deepEqual((await downloadOf(page, '#download-replaced')).bytes, replaced.bytes);
    await page.click('#forget-replaced');
    await page.waitForSelector('#download-replaced', {state: 'hidden'});
    await page.reload();
    await waitForKey(page);
    assert.equal(await page.isHidden('#download-replaced'), true);
    assert.equal(await page.isHidden('#forget-replaced'), true);

    await restore(page, 'empty.txt', Buffer.alloc(0));
    await page.waitForFunction(
        () => /empty\.txt holds no works/.test(document.getElementById('status').textContent));
    assert.equal(await page.evaluate(() => document.getElementById('restore').open), false);
    await context.close();
});

test(
    'the open viewer shows restored works at once; a file unlike saved works is warned of',
    async () => {
        const context = await newContext(browser, server);
        const page = await openGame(context, server);
        await page.click('#view-works');
        assert.equal(await page.textContent('#works-text'), 'No works are stored yet.');
        await restore(page, 'rata.txt', RESTORED);
        await page.click('#restore-append');
        await page.waitForFunction(
            () => /^2026-12-19 10:00:00/.test(document.getElementById('works-text').textContent));
        assert.equal(await page.evaluate(() => document.getElementById('works').open), true);

        // Not text, with lines that list as works: a picture, and a program's bytes.
        const png = Buffer.concat([
            Buffer.from('\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR', 'latin1'),
            Buffer.from('\n  \x01\x02\n  \xff\xfe\n', 'latin1')
        ]);
        const lines = Buffer.from('  a line\n  another\n');  // text, but no game
        for (const [name, bytes, warning] of [
                 [
                     'picture.png', png,
                     'picture.png is not a text file (it may be a picture or a program). ' +
                         'picture.png has no game\'s header (a line with its date): it may not ' +
                         'be a rata.txt the game saved.'
                 ],
                 [
                     'notes.txt', lines,
                     'notes.txt has no game\'s header (a line with its date): it may not be a ' +
                         'rata.txt the game saved.'
                 ],
        ]) {
            await restore(page, name, bytes);
            await page.waitForFunction(() => document.getElementById('restore').open);
            assert.equal(await page.textContent('#restore-warning'), warning, name);
            assert.equal(await page.isVisible('#restore-warning'), true, name);
            assert.equal(
                await page.evaluate(() => document.activeElement.id), 'restore-cancel', name);
            await page.keyboard.press('Enter');  // Cancel
            await page.waitForFunction(() => !document.getElementById('restore').open);
        }
        await closeViewer(page);
        assert.deepEqual(await downloadWorks(page), RESTORED);
        assert.deepEqual(page.errors, []);
        await context.close();
    });

test('the works viewer lists the works; both downloads are offered', async () => {
    const {context, page, stored} = await pageWithOneWork();
    await page.click('#view-works');
    assert.match(
        await page.textContent('#works-text'),
        /^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d {2}Same deck\n {2}abc\n$/);
    const shiftJis = await downloadOf(page, '#works-sjis');
    assert.deepEqual(shiftJis, {name: 'rata.txt', bytes: stored});
    const utf8 = await downloadOf(page, '#works-utf8');
    assert.equal(utf8.name, 'rata-utf8.txt');
    assert.equal(
        utf8.bytes.toString('utf8'),
        execFileSync('iconv', ['-f', 'CP932', '-t', 'UTF-8'], {input: stored}).toString());
    await context.close();
});

test('the checker comes when the Decks dialog first opens, not with the game', async () => {
    const context = await newContext(browser, server);
    const page = await openGame(context, server);
    const studioFetched = () => context.requests.some((url) => /\/nuerata_studio\./.test(url));
    assert.equal(studioFetched(), false);
    await page.click('#decks');
    await page.waitForSelector('#deck-list[open]');
    const entries = await page.locator('#deck-entries > li').allInnerTexts();
    assert.deepEqual(
        entries.map((entry) => entry.replace(/\s+/g, ' ')),
        Object.keys(sampleDecks()).sort().map((name) => name + ' (sample) No findings'));
    assert.equal(studioFetched(), true);
    assert.deepEqual(page.errors, []);
    await context.close();
});

test('without its checker the Decks dialog lists the decks, says why, tries again', async () => {
    const context = await newContext(browser, server);
    const page = await openGame(context, server);
    await page.route('**/nuerata_studio.js', (route) => route.abort('connectionfailed'));
    await page.click('#decks');
    await page.waitForSelector('#deck-list[open]');
    const entries = () => page.locator('#deck-entries > li').allInnerTexts();
    const names = Object.keys(sampleDecks()).sort();
    const [note, ...decks] = await entries();
    assert.match(
        note, /^The decks could not be checked \(.*nuerata_studio\.js could not be loaded\)$/);
    assert.deepEqual(decks, names.map((name) => name + ' (sample)'));
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.getElementById('deck-list').open);
    // The next opening tries again.
    await page.unroute('**/nuerata_studio.js');
    await page.click('#decks');
    await page.waitForSelector('#deck-list[open]');
    assert.deepEqual(
        (await entries()).map((entry) => entry.replace(/\s+/g, ' ')),
        names.map((name) => name + ' (sample) No findings'));
    await context.close();
});

test('an added deck shows its findings, is played all the same, and can be removed', async () => {
    const context = await newContext(browser, server);
    const page = await openGame(context, server);
    const broken = deckFile({genre: 'Broken', cards: [...Array(9).fill('abc,def'), 'ab\x80c,d']});
    const mine = deckFile({genre: 'Mine', cards: Array(10).fill('abc,def')});
    const sampleGenre = /kurashi\.dat +(\S+)/.exec(await page.textContent('#screen-text'))[1];
    await pickDecks(page, {'broken.dat': broken, 'kurashi.dat': mine});
    await page.waitForFunction(() => /finding/.test(document.getElementById('status').textContent));
    assert.equal(
        await page.textContent('#status'),
        'Added broken.dat, kurashi.dat; broken.dat: 1 finding (shown under Decks)');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
    await page.click('#decks');
    const entries = () => page.locator('#deck-entries > li').allInnerTexts();
    const brokenEntry = (await entries()).find((entry) => entry.startsWith('broken.dat'));
    assert.match(brokenEntry, /^broken\.dat \(added\)\n.*error line 20: .*0x80/s);
    assert.ok(
        (await entries()).some((entry) => /^kurashi\.dat \(added\)\s+No findings/.test(entry)));
    await page.keyboard.press('Escape');
    await waitForKey(page);
    const listed = async () => page.textContent('#screen-text');
    assert.match(await listed(), /broken\.dat +Broken/);
    assert.match(await listed(), /kurashi\.dat +Mine/);

    await page.click('#decks');
    // Each removal lists the decks anew once the browser has forgotten the deck.
    const removeButtons = (count) => page.waitForFunction(
        (left) => document.querySelectorAll('#deck-entries button').length === left, count);
    await page.click('text=Remove broken.dat');
    await removeButtons(1);
    await page.click('text=Remove kurashi.dat');
    await removeButtons(0);  // only the samples are left
    assert.match(await page.textContent('#status'), /Removed kurashi\.dat/);
    await page.keyboard.press('Escape');
    await page.waitForFunction(
        (genre) => /kurashi\.dat +/.exec(document.getElementById('screen-text').textContent) &&
            document.getElementById('screen-text')
                .textContent.includes('kurashi.dat       ' + genre),
        sampleGenre);
    assert.doesNotMatch(await listed(), /broken\.dat/);
    await page.reload();
    await waitForKey(page);
    assert.doesNotMatch(await listed(), /broken\.dat|Mine/);
    await context.close();
});

test('the bar says so when the browser will not keep the page\'s files', async () => {
    for (const granted of [false, true]) {
        const context = await newContext(browser, server);
        await context.addInitScript((answer) => {
            navigator.storage.persisted = async () => false;
            navigator.storage.persist = async () => answer;
        }, granted);
        const page = await openGame(context, server);
        assert.equal(await page.isVisible('#storage-note'), !granted, `granted ${granted}`);
        if (!granted) {
            assert.equal(await page.textContent('#storage-note'), 'Works may be cleared');
            assert.match(await page.getAttribute('#storage-note', 'title'), /Download works/);
        }
        await context.close();
    }
});
