// The page around the game: its own server alone, the screen's scale, the keys kept from the
// browser and the names of their actions, the beeper and its mute, and the viewer of the saved
// works.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';

import {PRESS, RELEASE, RELEASE_ALL, REPEAT} from '../src/keys.js';

import {
    deckFile,
    newContext,
    openGame,
    pickDecks,
    recordAudio,
    siteDir,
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

test('the page loads everything from its own server', async () => {
    const context = await newContext(browser, server);
    const page = await openGame(context, server);
    const origin = new URL(server.url).origin;
    assert.ok(context.requests.length > 0);
    for (const url of context.requests) {
        assert.equal(new URL(url).origin, origin, url);
    }
    for (const name of ['index.html', 'nuerata.css', 'host.js']) {
        const text = fs.readFileSync(path.join(siteDir, name), 'utf8');
        assert.doesNotMatch(text, /(https?:)?\/\/[a-z0-9.-]+\.[a-z]{2,}\//i, name);
    }
    assert.deepEqual(page.errors, []);
    await context.close();
});

test('the screen follows the page: a whole scale where it nearly fills it, else all of it', async () => {
    const context = await newContext(browser, server, {viewport: {width: 700, height: 500}});
    const page = await openGame(context, server);
    const width = () => page.evaluate(() => document.getElementById('screen').getBoundingClientRect().width);
    assert.equal(await width(), 640);
    // 2 of 2.04, 3 of 3.04; at 1919 the stage (less its edge for the focus outline) is 2.99
    // frames wide, and 2 would leave a third of it black.
    for (const [viewport, expected] of [[[1400, 900], 1280], [[2000, 1300], 1920], [[1919, 1300], 1915]]) {
        await page.setViewportSize({width: viewport[0], height: viewport[1]});
        await page.waitForFunction(
            (wanted) => document.getElementById('screen').getBoundingClientRect().width === wanted,
            expected);
        const box = await page.locator('#screen').boundingBox();
        assert.ok(Math.abs(box.height - expected * 400 / 640) < 1, `${viewport}`);
    }
    const barBottom =
        await page.evaluate(() => document.getElementById('bar').getBoundingClientRect().bottom);
    assert.ok(barBottom <= 1300, 'the bar stays in view');
    await context.close();
});

test('the game keys do nothing else in the browser', async () => {
    const context = await newContext(browser, server, {viewport: {width: 700, height: 300}});
    const page = await openGame(context, server);
    await page.evaluate(() => {
        window.defaultPrevented = {};
        window.addEventListener('keydown', (event) => {
            window.defaultPrevented[event.key] = event.defaultPrevented;
        });
    });
    // The list, a deck chosen with SPACE, then the round.
    await typeKeys(
        page,
        ['ArrowDown', 'ArrowUp', 'ArrowRight', 'ArrowLeft', 'Space', 'Escape', 'Enter']);
    const prevented = await page.evaluate(() => window.defaultPrevented);
    for (const key
             of ['ArrowDown', 'ArrowUp', 'ArrowRight', 'ArrowLeft', ' ', 'Escape', 'Enter']) {
        assert.equal(prevented[key], true, key);
    }
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
    assert.deepEqual(await page.evaluate(() => [window.scrollX, window.scrollY]), [0, 0]);
    await context.close();
});

test('the page names the key events\' actions as the game does', async () => {
    const context = await newContext(browser, server);
    const page = await openGame(context, server);
    const taken =
        await page.evaluate(() => Module.UTF8ToString(Module._nuerata_page_key_actions()));
    assert.deepEqual(taken.split(' ').sort(), [PRESS, REPEAT, RELEASE, RELEASE_ALL].sort());
    await context.close();
});

test('the beeper sounds from the first key on, until muted', async () => {
    const context = await newContext(browser, server);
    await context.addInitScript(recordAudio);
    const page = await openGame(context, server);
    const log = () => page.evaluate(() => window.audioLog.splice(0));
    assert.deepEqual(await log(), []);    // nothing before the player's first key
    await typeKeys(page, ['ArrowDown']);  // a click: 2,000 Hz for 20 ms
    assert.deepEqual(await log(), ['oscillator', 'square 2000 Hz', 'on', 'off']);

    await page.click('#sound');
    assert.equal(await page.textContent('#sound'), 'Sound: off');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
    await typeKeys(page, ['ArrowDown']);
    assert.ok((await log()).every((entry) => entry !== 'on'));

    await page.reload();  // the choice is kept
    await waitForKey(page);
    assert.equal(await page.textContent('#sound'), 'Sound: off');
    await page.click('#sound');
    await typeKeys(page, ['ArrowDown']);
    assert.deepEqual((await log()).filter((entry) => entry === 'on'), ['on']);
    await context.close();
});

test('the works viewer lists rata.txt as `nuerata works` does, NEC box codes too', async () => {
    const context = await newContext(browser, server);
    const page = await openGame(context, server);
    assert.equal(await page.isDisabled('#download-works'), true);
    await page.click('#view-works');
    assert.equal(await page.textContent('#works-text'), 'No works are stored yet.');
    assert.equal(await page.isDisabled('#works-sjis'), true);
    await page.keyboard.press('Escape');
    // Every card the same: the first phrase is ─│┌ whatever the deal.
    const box = deckFile({genre: 'Box deck', cards: Array(10).fill('\x86\xa2\x86\xa4\x86\xae,x')});
    await pickDecks(page, {'box.dat': box});
    await page.waitForFunction(() => /Added/.test(document.getElementById('status').textContent));
    await waitForKey(page);
    await typeKeys(page, ['ArrowDown', 'Enter', 'Enter', 's']);
    await page.click('#view-works');
    const text = await page.textContent('#works-text');
    assert.match(text, /^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d {2}Box deck\n {2}─│┌\n$/);
    await page.keyboard.press('Escape');  // closes the viewer, back to the game
    // The dialog gives the focus back to its button, then its close event to the screen.
    await page.waitForFunction(() => !document.getElementById('works').open &&
                                     document.activeElement.id === 'screen');
    await context.close();
});
