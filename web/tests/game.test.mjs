// Whole games in the page, checked against the native headless game: the same keys, decks and
// clock must leave the same rata.txt, byte for byte, and the page must offer a new game after
// each without a reload.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {
    downloadWorks,
    nativeGame,
    newContext,
    openGame,
    sampleDecks,
    typeKeys,
    waitForKey,
    withServerAndBrowser
} from './support.mjs';

const SECONDS = 1797000000;  // the seed is its low 16 bits; 2026-12-11 14:40:00 UTC

let server;
let browser;
withServerAndBrowser((startedServer, startedBrowser) => {
    server = startedServer;
    browser = startedBrowser;
});

// A game of the first sample deck (剣と魔法の旅, with symbols): a phrase, a connector with SHIFT
// held across RETURN so that a symbol follows, a save, a new deal, another save, a confirmed quit.
const SYMBOL_AT = 6;
const NORMAL_GAME = [
    'Enter', 'ArrowRight', 'ArrowRight', 'ArrowDown', 'Enter', 'ArrowDown', 'Shift+Enter', 'Enter',
    's', 'z', 'ArrowDown', 'Enter', 'Enter', 's', 'Escape', 'Escape', 'Escape', 'y'
];
// A mixed game: SHIFT+SPACE on the first deck, the third added, a save, two deals, a quit.
const MIXED_GAME = [
    'Shift+Space', 'ArrowDown', 'ArrowDown', 'Enter', 'ArrowDown', 'Enter', 'Enter', 's', 'z', 'z',
    'Escape', 'Escape', 'Escape', 'y'
];

async function playToTheEnd(page, keys) {
    for (const [index, key] of keys.entries()) {
        if (index === SYMBOL_AT && keys === NORMAL_GAME) {
            // SHIFT goes down, RETURN is pressed and let go, then SHIFT comes up.
            await page.keyboard.down('Shift');
            await page.keyboard.press('Enter');
            await page.keyboard.up('Shift');
            await waitForKey(page);
        } else if (index === keys.length - 1) {
            await page.keyboard.press(key);
        } else {
            await typeKeys(page, [key]);
        }
    }
    await page.waitForFunction(() => document.body.dataset.game === 'over');
}

test('a whole game and a mixed one save what the native game saves', async () => {
    const context = await newContext(browser, server);
    await context.clock.setFixedTime(SECONDS * 1000);
    const page = await openGame(context, server);

    await playToTheEnd(page, NORMAL_GAME);
    assert.equal(await page.isVisible('#ended'), true);
    const afterNormal = nativeGame(sampleDecks(), SECONDS, NORMAL_GAME);
    assert.ok(afterNormal.length > 0);
    assert.deepEqual(await downloadWorks(page), afterNormal);

    // A new game without a reload, with the works of the first in the folder.
    await page.click('#new-game');
    await waitForKey(page);
    assert.equal(await page.isVisible('#ended'), false);
    await playToTheEnd(page, MIXED_GAME);
    const afterMixed = nativeGame({...sampleDecks(), 'rata.txt': afterNormal}, SECONDS, MIXED_GAME);
    assert.ok(afterMixed.length > afterNormal.length);
    assert.deepEqual(await downloadWorks(page), afterMixed);

    // RETURN starts the next game too.
    await page.keyboard.press('Enter');
    await waitForKey(page);
    assert.deepEqual(page.errors, []);
    await context.close();
});

test('a game whose deck runs low ends by itself, and the page says so', async () => {
    const context = await newContext(browser, server);
    await context.clock.setFixedTime(SECONDS * 1000);
    const page = await openGame(context, server);
    const keys = ['ArrowDown', 'Enter', ...Array(8).fill('z')];  // 学園の毎日 deals 8 a round
    await typeKeys(page, keys.slice(0, -1));
    await page.keyboard.press('z');
    await page.waitForFunction(() => document.body.dataset.game === 'over');
    assert.equal(await page.isVisible('#ended'), true);
    assert.deepEqual(await downloadWorks(page), nativeGame(sampleDecks(), SECONDS, keys));
    await context.close();
});

// A gamepad the test holds: the standard layout's buttons, pressed and let go as the test says,
// as navigator.getGamepads gives it.  Runs in the page, as an init script.
function scriptedGamepad() {
    const pad = {
        id: 'scripted', index: 0, connected: true, mapping: 'standard', timestamp: 0, axes: [0, 0, 0, 0],
        buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0})),
    };
    navigator.getGamepads = () => [pad, null, null, null];
    window.setButton = (index, pressed) => {
        pad.buttons[index] = {pressed, touched: pressed, value: pressed ? 1 : 0};
        window.dispatchEvent(new Event('gamepadconnected'));  // as at its first press
    };
}

// The standard layout's buttons for the keys of NORMAL_GAME.
const BUTTONS = {
    Enter: 0, Escape: 1, 'Shift+Enter': 2, s: 3, z: 5, ArrowDown: 13, ArrowRight: 15, y: 9,
};

test('a whole game played with a gamepad saves what the keys save', async () => {
    const context = await newContext(browser, server);
    await context.clock.setFixedTime(SECONDS * 1000);
    await context.addInitScript(scriptedGamepad);
    const page = await openGame(context, server);
    assert.equal(await page.isVisible('#gamepad-help'), false);
    // A button stays down for a frame of the page's, read at each.
    const press = (index, pressed) => page.evaluate(([button, down]) => {
        window.setButton(button, down);
        return new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    }, [index, pressed]);
    for (const [at, key] of NORMAL_GAME.entries()) {
        await press(BUTTONS[key], true);
        await press(BUTTONS[key], false);
        if (at < NORMAL_GAME.length - 1) {
            await waitForKey(page);
        }
    }
    await page.waitForFunction(() => document.body.dataset.game === 'over');
    assert.deepEqual(await downloadWorks(page), nativeGame(sampleDecks(), SECONDS, NORMAL_GAME));
    assert.match(await page.textContent('#gamepad-help'), /START quit/);
    assert.deepEqual(page.errors, []);
    await context.close();
});
