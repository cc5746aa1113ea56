// The beeper in Node, on a WebAudio that records what it is asked: tones at their time, and
// muting that silences a tone still to come.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {Beeper} from '../../src/beeper.js';
import {Page} from '../../src/page.js';

// A parameter that logs `name value at` for each value set, and `name cancelled from` for each
// cancelling of the values to come.
function loggedParam(name, log) {
    return {
        value: 0,
        setValueAtTime: (value, at) => log.push(`${name} ${value} at ${at.toFixed(3)}`),
        cancelScheduledValues: (from) => log.push(`${name} cancelled from ${from.toFixed(3)}`),
    };
}

// WebAudio as the beeper uses it, its clock standing at 5 s.
function fakeAudio(log) {
    return class {
        currentTime = 5;
        destination = {};
        createGain() { return {gain: loggedParam('level', log), connect: (next) => next}; }
        createOscillator() {
            return {frequency: loggedParam('hertz', log), connect: (next) => next, start() {}};
        }
    };
}

function startedBeeper(log) {
    const stored = new Map();
    globalThis.localStorage = {
        getItem: (key) => stored.get(key) ?? null,
        setItem: (key, value) => stored.set(key, value),
    };
    globalThis.AudioContext = fakeAudio(log);
    const beeper = new Beeper();
    beeper.start();
    return beeper;
}

test('a tone comes at its time, and muting silences one still to come', () => {
    const log = [];
    const beeper = startedBeeper(log);
    beeper.tone(2000);
    beeper.tone(0, 20);
    beeper.tone(2000, 20);
    beeper.setMuted(true);
    beeper.tone(2000, 40);
    assert.deepEqual(log, [
        'hertz 2000 at 5.000', 'level 0.08 at 5.000',
        'level 0 at 5.020',
        'hertz 2000 at 5.020', 'level 0.08 at 5.020',
        'level cancelled from 5.000', 'level 0 at 5.000',
        'hertz 2000 at 5.040', 'level 0 at 5.040',
    ]);
});

test('while the game\'s clock is ahead of the page\'s, its tones come that much later', () => {
    const tones = [];
    const page = new Page({
        screen: null,
        store: {listenToFiles() {}, listenToRefusal() {}},
        beeper: {tone: (hertz, laterMs) => tones.push([hertz, laterMs])},
        view: {},
    });
    const now = performance.now;
    performance.now = () => 1000;
    try {
        page.tone(2000);
        page.runAheadTo(1020);  // a click's pause passed over
        page.tone(0);
        page.tone(2000);
        performance.now = () => 1030;  // the page's clock past the game's
        page.tone(0);
    } finally {
        performance.now = now;
    }
    assert.deepEqual(tones, [[2000, 0], [0, 20], [2000, 20], [0, 0]]);
});
