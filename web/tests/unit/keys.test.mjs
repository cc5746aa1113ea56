// The page's keys in Node: what a keyboard event gives the game, which keys the browser is kept
// from, and which keys reach the game between games.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {
    keepFromBrowser,
    keyboardKey,
    parseKeyCodes,
    PRESS,
    RELEASE,
    REPEAT,
    takeKey
} from '../../src/keys.js';

const event = (key, more = {}) => ({
    key,
    code: '',
    repeat: false,
    shiftKey: false,
    ctrlKey: false,
    altKey: false,
    metaKey: false,
    ...more
});

test('a key gives its key, action and SHIFT; shortcuts and Tab are the browser\'s', () => {
    const cases = [
        [event('ArrowUp'), true, {action: PRESS, key: 'ArrowUp', shift: false}],
        [event('ArrowUp', {repeat: true}), true, {action: REPEAT, key: 'ArrowUp', shift: false}],
        [event('ArrowUp', {repeat: true}), false, {action: RELEASE, key: 'ArrowUp', shift: false}],
        [event('Enter', {shiftKey: true}), true, {action: PRESS, key: 'Enter', shift: true}],
        [event('S', {shiftKey: true}), false, {action: RELEASE, key: 'S', shift: true}],
        [event('r', {ctrlKey: true}), true, null],
        [event('ArrowLeft', {altKey: true}), true, null],
        [event('c', {metaKey: true}), false, null],
        [event('Tab'), true, null],
        [event('Tab', {shiftKey: true}), false, null],
    ];
    for (const [given, down, expected] of cases) {
        assert.deepEqual(keyboardKey(given, down), expected, `${given.key} ${down}`);
    }
});

test('the browser does nothing else with the game\'s keys and with typed characters', () => {
    const codes = parseKeyCodes(' Escape Enter  Tab ArrowUp Space ');
    assert.deepEqual([...codes], ['Escape', 'Enter', 'Tab', 'ArrowUp', 'Space']);
    const cases = [
        ['Space', ' ', true],
        ['Tab', 'Tab', true],
        ['ArrowUp', 'ArrowUp', true],
        ['ArrowDown', 'ArrowDown', false],  // not in this list
        ['KeyS', 's', true],
        ['Digit1', '!', true],
        ['F5', 'F5', false],
        ['Backspace', 'Backspace', false],
        ['ShiftLeft', 'Shift', false],
    ];
    for (const [code, key, kept] of cases) {
        assert.equal(keepFromBrowser(event(key, {code}), codes), kept, code);
    }
    assert.equal(keepFromBrowser(event('F5', {code: 'F5'}), parseKeyCodes('')), false);
});

// A game that records what it was given; `over` makes it the time between games.
function recordingGame(over) {
    const game = {given: [], sounded: 0, ended: 0, endGame: null};
    game.startSound = () => (game.sounded += 1);
    game.queueKey = (action, key, shift) => game.given.push([action, key, shift]);
    if (over) {
        game.endGame = () => (game.ended += 1);
    }
    return game;
}

test('during a game every key goes to it, and a key going down starts the sound', () => {
    const game = recordingGame(false);
    assert.equal(takeKey(game, PRESS, 'z', false), true);
    assert.equal(takeKey(game, REPEAT, 'z', false), true);
    assert.equal(takeKey(game, RELEASE, 'Shift', true), true);
    assert.deepEqual(
        game.given, [[PRESS, 'z', false], [REPEAT, 'z', false], [RELEASE, 'Shift', true]]);
    assert.equal(game.sounded, 2);
});

test('between games RETURN and SPACE start the next, and no key reaches the game', () => {
    const cases = [
        [PRESS, 'Enter', true, 1],
        [PRESS, ' ', true, 1],
        [RELEASE, 'Enter', true, 0],
        [REPEAT, ' ', true, 0],
        [PRESS, 'z', false, 0],
        [PRESS, 'Escape', false, 0],
    ];
    for (const [action, key, taken, ended] of cases) {
        const game = recordingGame(true);
        assert.equal(takeKey(game, action, key, false), taken, `${action} ${key}`);
        assert.equal(game.ended, ended, `${action} ${key}`);
        assert.deepEqual(game.given, []);
        assert.equal(game.sounded, 0);
    }
});
