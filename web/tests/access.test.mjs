// The page for every player: the keyboard reaches every control and shows where it is, the
// screen's text and its changes are in the accessibility tree, zoom is allowed, and the screen
// holds a pixel for each of the device's.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {newContext, openGame, sampleDecks, typeKeys, withServerAndBrowser} from './support.mjs';

let server;
let browser;
withServerAndBrowser((startedServer, startedBrowser) => {
    server = startedServer;
    browser = startedBrowser;
});

const DESKTOP = {
    viewport: {width: 1366, height: 768}
};

// The element with the focus: its id, or its text, and whether its outline shows.
function focused(page) {
    return page.evaluate(() => {
        const element = document.activeElement;
        if (element === document.body) {
            return {name: '', outlined: false};  // the document itself
        }
        const style = getComputedStyle(element);
        return {
            name: element.id || element.textContent.trim(),
            outlined: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2,
        };
    });
}

test('Tab reaches every control, each visibly focused, and comes back to the screen', async () => {
    const context = await newContext(browser, server, DESKTOP);
    const page = await openGame(context, server);
    const controls = await page.evaluate(
        () => [...document.querySelectorAll('button, a[href]')]
                  .filter((element) => element.checkVisibility() && !element.disabled)
                  .map((element) => element.id || element.textContent.trim()));
    assert.ok(controls.length >= 5, controls.join());
    const newsBefore = await page.textContent('#screen-news');
    const reached = [];
    for (let presses = 0; presses < 3 * controls.length; ++presses) {
        await page.keyboard.press('Tab');
        const now = await focused(page);
        if (now.name === 'screen') {
            break;
        }
        if (now.name !== '') {  // not the document, between the last control and the first
            assert.ok(now.outlined, `${now.name} shows no focus`);
            reached.push(now.name);
        }
    }
    assert.deepEqual(reached.slice().sort(), controls.slice().sort());
    assert.equal((await focused(page)).name, 'screen', 'Tab comes round to the screen again');
    await page.keyboard.press('Tab');
    assert.equal((await focused(page)).name, reached[0]);
    await page.keyboard.press('Shift+Tab');
    assert.deepEqual(await focused(page), {name: 'screen', outlined: true}, 'and back');
    assert.equal(await page.textContent('#screen-news'), newsBefore, 'no key reached the game');
    await context.close();
});

test('the accessibility tree holds the screen\'s text and tells what a key changed', async () => {
    const context = await newContext(browser, server, DESKTOP);
    const page = await openGame(context, server);
    const copy = page.getByRole('region', {name: /screen's text|画面の文字/});
    const names = Object.keys(sampleDecks()).filter((name) => name.endsWith('.dat')).sort();
    const chooser = await copy.ariaSnapshot();
    assert.ok(chooser.includes('ラタカードデータファイル'), chooser);
    assert.ok(chooser.includes('ヌエラタ ver 1.00'), chooser);
    assert.ok(!chooser.includes('─'), 'no frame lines');
    for (const name of names.slice(0, 3)) {
        assert.ok(chooser.includes(name), name);
    }
    const news = page.locator('#screen-news');
    assert.equal(await news.getAttribute('aria-live'), 'polite');
    assert.ok((await news.ariaSnapshot()).includes(names[0]), 'the first file is highlighted');

    await typeKeys(page, ['ArrowDown']);
    const moved = await news.ariaSnapshot();
    assert.ok(moved.includes(names[1]), moved);
    assert.ok(!moved.includes(names[0]), moved);

    await typeKeys(page, ['Enter']);
    const round = await copy.ariaSnapshot();
    assert.match(round, /ROUND +1/);
    assert.match(round, /作品：/);
    assert.match(await news.ariaSnapshot(), /ROUND 1[\s\S]*１/, 'the round and its first card');
    await typeKeys(page, ['Escape']);
    assert.match(await news.ariaSnapshot(), /もうやめる？ （ｙ／ｎ）/);
    await context.close();
});

test('the screen holds its device pixels, at a whole scale where that nearly fills it', async () => {
    // The stage is some 2.1 frames high in CSS pixels: 2.6 in device pixels at 1.25, where 2
    // would leave a quarter of the room unused.
    for (const [deviceScaleFactor, scale] of [[1, 2], [1.25, 2.6], [1.5, 3], [2, 4]]) {
        const context = await newContext(
            browser, server, {viewport: {width: 1400, height: 900}, deviceScaleFactor});
        const page = await context.newPage();
        await page.goto(server.url);
        await page.waitForFunction(() => document.body.dataset.game === 'waiting');
        const box = await page.locator('#screen').boundingBox();
        const pixels = await page.evaluate(() => {
            const canvas = document.getElementById('screen');
            return [canvas.width, canvas.height];
        });
        assert.deepEqual(
            [box.width * deviceScaleFactor, box.height * deviceScaleFactor].map(Math.round), pixels,
            `at ${deviceScaleFactor}`);
        assert.ok(Math.abs(pixels[0] / 640 - scale) < 0.1, `${pixels[0]} at ${deviceScaleFactor}`);
        await context.close();
    }
});

test('the page can be zoomed; a double tap does not zoom', async () => {
    const context = await newContext(browser, server, {...DESKTOP, hasTouch: true});
    const page = await openGame(context, server);
    const viewport = await page.getAttribute('meta[name="viewport"]', 'content');
    assert.doesNotMatch(viewport, /user-scalable\s*=\s*no|maximum-scale/);
    assert.equal(
        await page.evaluate(() => getComputedStyle(document.body).touchAction), 'manipulation');
    await context.close();
});
