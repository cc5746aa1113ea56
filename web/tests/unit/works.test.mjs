// The saved works outside the game: what a listing of them holds.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {worksSummary} from '../../src/works.js';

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
