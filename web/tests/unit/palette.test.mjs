// The bar's colour switch: the choice kept in the browser's storage and told to the game, also
// when the game comes after the choice.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {PaletteSwitch} from '../../src/palette.js';

function fakeStorage(entries = {}) {
    const values = new Map(Object.entries(entries));
    return {getItem: (key) => values.get(key) ?? null, setItem: (key, value) => values.set(key, value)};
}

function fakeButton() {
    const button = {textContent: '', attributes: {}, click: null};
    button.setAttribute = (name, value) => { button.attributes[name] = value; };
    button.addEventListener = (type, listener) => { button.click = listener; };
    return button;
}

function fakeGame() {
    const told = [];
    return {told, setPalette: (name) => told.push(name)};
}

test('the choice is kept, and a game that starts later draws in it', () => {
    const storage = fakeStorage();
    const button = fakeButton();
    const palette = new PaletteSwitch(button, storage);
    let focused = 0;
    palette.listen(() => { focused += 1; });
    assert.equal(button.textContent, 'Colours: PC-98');
    assert.equal(button.attributes['aria-pressed'], 'false');

    button.click();  // before the game runs
    assert.equal(button.textContent, 'Colours: bright');
    assert.equal(button.attributes['aria-pressed'], 'true');
    assert.equal(focused, 1);
    const game = fakeGame();
    palette.drawWith(game);
    assert.deepEqual(game.told, ['bright']);
    button.click();
    assert.deepEqual(game.told, ['bright', 'pc98']);

    // The next visit starts with what was chosen last.
    button.click();
    assert.equal(new PaletteSwitch(fakeButton(), storage).name, 'bright');
});

test('anything stored but bright is the PC-98 palette', () => {
    for (const stored of [null, 'pc98', 'BRIGHT', 'neon']) {
        const palette = new PaletteSwitch(fakeButton(), fakeStorage(stored ? {'nuerata.palette': stored} : {}));
        const game = fakeGame();
        palette.drawWith(game);
        assert.deepEqual(game.told, ['pc98'], String(stored));
    }
});
