// The page on a phone: the game played with touches on the pad alone, SHIFT held or latched,
// the answers of the quit box, a held arrow that repeats, and the whole screen and pad in view
// upright and on its side.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {
    expectFrame,
    nativeFrame,
    nativeGame,
    newContext,
    recordAudio,
    sampleDecks,
    waitForKey,
    withServerAndBrowser
} from './support.mjs';

const SECONDS = 1797054321;
const PHONE = {
    viewport: {width: 360, height: 640},
    hasTouch: true,
    isMobile: true
};

let server;
let browser;
withServerAndBrowser((startedServer, startedBrowser) => {
    server = startedServer;
    browser = startedBrowser;
});

async function openPhone(viewport = PHONE.viewport) {
    const context = await newContext(browser, server, {...PHONE, viewport});
    await context.clock.setFixedTime(SECONDS * 1000);
    const page = await context.newPage();
    page.errors = [];
    page.on('pageerror', (error) => page.errors.push(error.message));
    page.cdp = await context.newCDPSession(page);
    await page.goto(server.url);
    await waitForKey(page);
    return {context, page};
}

async function centre(page, selector) {
    const box = await page.locator(selector).boundingBox();
    return {x: box.x + box.width / 2, y: box.y + box.height / 2};
}

function button(key) { return `#pad button[data-key="${key}"]`; }

// Touches: each list is the touch points down after the change (CDP releases the missing ones).
async function touches(page, type, points) {
    await page.cdp.send('Input.dispatchTouchEvent', {type, touchPoints: points});
}

// A tap on the pad: the touch goes down and comes up.
async function tap(page, key) {
    const point = await centre(page, button(key));
    await touches(page, 'touchStart', [{...point, id: 1}]);
    await touches(page, 'touchEnd', []);
}

// SHIFT held by one finger while another taps `key`.
async function withShiftHeld(page, key) {
    const shift = {...await centre(page, button('Shift')), id: 1};
    const other = {...await centre(page, button(key)), id: 2};
    await touches(page, 'touchStart', [shift]);
    await touches(page, 'touchStart', [shift, other]);
    await touches(page, 'touchMove', [shift]);
    await touches(page, 'touchEnd', []);
}

// Plays pad keys, each once the game waits for it.  'latch' taps SHIFT alone (it then holds
// for the next key), 'hold:K' holds SHIFT while K is tapped.
async function playPad(page, keys, {last = false} = {}) {
    for (const key of keys) {
        if (key === 'latch') {
            await tap(page, 'Shift');
            continue;  // SHIFT alone is no keystroke: the game goes on waiting
        }
        if (key.startsWith('hold:')) {
            await withShiftHeld(page, key.slice(5));
        } else {
            await tap(page, key);
        }
        if (last && key === keys[keys.length - 1]) {
            break;
        }
        await waitForKey(page);
    }
}

async function downloadByTouch(page) {
    const [download] =
        await Promise.all([page.waitForEvent('download'), page.tap('#download-works')]);
    const chunks = [];
    for await (const chunk of await download.createReadStream()) {
        chunks.push(chunk);
    }
    return Buffer.concat(chunks);
}

// The pad's keys as the native game names them.
const NATIVE = {
    'Enter': 'Enter',
    ' ': 'Space',
    'Escape': 'Escape',
    'ArrowUp': 'ArrowUp',
    'ArrowDown': 'ArrowDown',
    'ArrowLeft': 'ArrowLeft',
    'ArrowRight': 'ArrowRight',
    's': 's',
    'z': 'z',
    'y': 'y',
    'n': 'n'
};
function nativeKeys(padKeys) {
    const keys = [];
    let latched = false;
    for (const key of padKeys) {
        if (key === 'latch') {
            latched = true;
        } else if (key.startsWith('hold:') || latched) {
            keys.push('Shift+' + NATIVE[key.replace('hold:', '')]);
            latched = false;
        } else {
            keys.push(NATIVE[key]);
        }
    }
    return keys;
}

async function playWholeGame(page, padKeys) {
    await playPad(page, padKeys, {last: true});
    await page.waitForFunction(() => document.body.dataset.game === 'over');
}

// The first sample deck (with symbols): SHIFT latched for RET at a connector, then the round
// saved, a new deal, SHIFT held for RET at the next connector, a save, the quit box answered.
const TOUCH_GAME = [
    'Enter', 'ArrowRight', 'ArrowDown', 'Enter',     'ArrowDown', 'latch',      'Enter',
    'Enter', 's',          'z',         'ArrowDown', 'Enter',     'hold:Enter', 'ArrowRight',
    'Enter', 's',          'Escape',    'Escape',    'Escape',    'y'
];

test('a whole game with touches alone saves what the native game saves', async () => {
    const {context, page} = await openPhone();
    // The symbol row appears after RET with SHIFT latched, and again with SHIFT held.
    const latched = TOUCH_GAME.indexOf('latch') + 2;
    const held = TOUCH_GAME.indexOf('hold:Enter') + 1;
    await playPad(page, TOUCH_GAME.slice(0, latched));
    await expectFrame(
        page, nativeFrame(sampleDecks(), SECONDS, nativeKeys(TOUCH_GAME.slice(0, latched))),
        'symbols after a latched SHIFT');
    await playPad(page, TOUCH_GAME.slice(latched, held));
    await expectFrame(
        page, nativeFrame(sampleDecks(), SECONDS, nativeKeys(TOUCH_GAME.slice(0, held))),
        'symbols after a held SHIFT');
    await playWholeGame(page, TOUCH_GAME.slice(held));
    const expected = nativeGame(sampleDecks(), SECONDS, nativeKeys(TOUCH_GAME));
    assert.match(expected.toString('latin1'), /\x81\x48/, 'a symbol (？) was chosen');
    assert.deepEqual(await downloadByTouch(page), expected);
    // RET on the pad starts the next game.
    await tap(page, 'Enter');
    await waitForKey(page);
    assert.deepEqual(page.errors, []);
    await context.close();
});

test('a mixed game chosen with SHIFT+SPACE on the pad', async () => {
    const {context, page} = await openPhone();
    const keys = [
        'latch', ' ', 'ArrowDown', 'ArrowDown', 'Enter', 'Enter', 'Enter', 's', 'z', 'Escape',
        'Escape', 'Escape', 'y'
    ];
    await playWholeGame(page, keys);
    const expected = nativeGame(sampleDecks(), SECONDS, nativeKeys(keys));
    assert.match(expected.toString('latin1'), /\x8d\xac\x8d\x87/, 'the genre is 混合');
    assert.deepEqual(await downloadByTouch(page), expected);
    await context.close();
});

test('Y and N are on the pad while the quit box asks', async () => {
    const {context, page} = await openPhone();
    const answers = () => page.locator('#pad .answer:not([hidden])').count();
    await playPad(page, ['Enter']);
    assert.equal(await answers(), 0);
    await playPad(page, ['Escape']);
    assert.equal(await answers(), 2);
    await playPad(page, ['n']);  // any other key closes the box
    assert.equal(await answers(), 0);
    await playPad(page, ['Escape']);
    await playPad(page, ['y'], {last: true});
    await page.waitForFunction(() => document.body.dataset.game === 'over');
    await context.close();
});

test('a held arrow repeats, and every key clicks', async () => {
    const context = await newContext(browser, server, PHONE);
    await context.addInitScript(recordAudio);
    const page = await context.newPage();
    page.cdp = await context.newCDPSession(page);
    await page.goto(server.url);
    await waitForKey(page);
    const clicks = async () => (await page.evaluate(() => window.audioLog.splice(0)))
                                   .filter((entry) => entry === 'on')
                                   .length;
    await tap(page, 'ArrowDown');
    await waitForKey(page);
    assert.equal(await clicks(), 1);
    await touches(page, 'touchStart', [{...await centre(page, button('ArrowDown')), id: 1}]);
    await page.waitForTimeout(900);
    await touches(page, 'touchEnd', []);
    await waitForKey(page);
    assert.ok(await clicks() >= 4, 'held for 0.9 s: a press and several repeats');
    await context.close();
});

for (const [width, height] of [[360, 640], [640, 360]]) {
    test(`at ${width} x ${height} the whole screen and the pad are in view`, async () => {
        const {context, page} = await openPhone({width, height});
        const inView = async (selector) => {
            const box = await page.locator(selector).boundingBox();
            return box.x >= -0.5 && box.y >= -0.5 && box.x + box.width <= width + 0.5 &&
                box.y + box.height <= height + 0.5;
        };
        assert.ok(await inView('#screen'), 'the screen');
        const screen = await page.locator('#screen').boundingBox();
        assert.ok(Math.abs(screen.width / screen.height - 640 / 400) < 0.01);
        assert.ok(screen.width >= width * 0.6 || screen.height >= height * 0.6, 'not tiny');
        for (const key
                 of ['Escape', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Enter', ' ',
                     'Shift', 's', 'z', 'y', 'n']) {
            assert.ok(await inView(button(key)), key);
            const box = await page.locator(button(key)).boundingBox();
            assert.ok(box.width >= 44 && box.height >= 44, `${key} is big enough to hit`);
        }
        assert.ok(await inView('#bar'), 'the bar');
        // A double tap on the screen neither zooms nor selects.
        const screenCentre = await centre(page, '#screen');
        for (let i = 0; i < 2; ++i) {
            await touches(page, 'touchStart', [{...screenCentre, id: 1}]);
            await touches(page, 'touchEnd', []);
        }
        assert.deepEqual(
            await page.evaluate(() => [window.visualViewport.scale, String(getSelection())]),
            [1, '']);
        assert.deepEqual(
            await page.evaluate(
                () =>
                    [document.documentElement.scrollWidth, document.documentElement.scrollHeight]),
            [width, height]);
        await context.close();
    });
}

test('a wide page with a keyboard shows the pad only when asked', async () => {
    const context = await newContext(browser, server, {viewport: {width: 1280, height: 800}});
    const page = await context.newPage();
    await page.goto(server.url);
    await waitForKey(page);
    assert.equal(await page.isVisible('#pad'), false);
    await page.click('#pad-toggle');
    assert.equal(await page.isVisible('#pad'), true);
    await page.reload();
    await waitForKey(page);
    assert.equal(await page.isVisible('#pad'), true, 'the choice is kept');
    await context.close();
});
