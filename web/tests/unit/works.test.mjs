// The saved works outside the game: what a listing of them holds, and when a file given as
// saved works is in doubt.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {worksDoubts, worksSummary} from '../../src/works.js';

test('a listing holds a game for each dated line and a work for each line under one', () => {
    const cases = [
        ['', {games: 0, works: 0}], ['2026-12-20 09:05:07  暮らし\n', {games: 1, works: 0}],
        [
            '2026-12-20 09:05:07  暮らし\n  朝ごはんが\n  夜\n\n2026-12-21 10:00:00  動物\n  ねこ\n',
            {games: 2, works: 3}
        ],
        ['  a line before the first game\n\n2026-12-20 09:05:07  暮らし\n', {games: 1, works: 1}],
        ['2026-12-20 09:05:07  暮らし\n  \n', {games: 1, works: 1}],  // an empty work
    ];
    for (const [listing, expected] of cases) {
        assert.deepEqual(worksSummary(listing), expected, JSON.stringify(listing));
    }
});

test('a file is in doubt as saved works when it is not text or holds no game', () => {
    const latin1 = (text) => Uint8Array.from(text, (c) => c.charCodeAt(0));
    const oneGame = {games: 1, works: 1};
    const cases = [
        [
            '\r\n2026-12-20  9:05:07\r\n  \x83W\x83\x83\x83\x93\x83\x8b\x81F\x88\xa4\r\n', oneGame,
            []
        ],
        ['  \xb1\xb2 half-width kana\ttab\r\n\x1a', oneGame, []],  // and a Ctrl-Z that ends it
        ['  two works\n  no game\n', {games: 0, works: 2}, ['restoreNoGame']],
        ['\x89PNG\r\n\x1a\n\x00\x00', oneGame, ['restoreNotText']],  // a Ctrl-Z inside, a NUL
        ['a lead byte alone \x81', oneGame, ['restoreNotText']],
        ['a lead byte before a line end \x81\n', oneGame, ['restoreNotText']],
        ['an escape \x1b[2J', oneGame, ['restoreNotText']],
        ['\x80 \xa0 \xfd: no characters', oneGame, ['restoreNotText']],
        ['\xff\xfe', {games: 0, works: 1}, ['restoreNotText', 'restoreNoGame']],
    ];
    for (const [bytes, holds, doubts] of cases) {
        assert.deepEqual(worksDoubts(latin1(bytes), holds), doubts, JSON.stringify(bytes));
    }
});
