// The roles the editor's hover help gives a deck's lines: those the game's loader gives them.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {helpAt, lineRoles} from '../../src/studio_help.js';

test('each line is a keyword, a section\'s content, or read by nobody', () => {
    const lines = [
        'a note before the first keyword',
        'genre',      // "genr" and more opens the genre
        'card',       // right after a keyword: the genre, not a keyword
        'a note',
        'draw', '4',
        'conj',
        'card',       // right after a keyword: a connector
        '無し',        // and so are the lines after it, up to the next keyword line
        'codex',      // a keyword: the symbols switch
        'off',
        'Card',       // not a keyword, in capitals: a note
        'card',
        'a,b/2c',
    ];
    assert.deepEqual(lineRoles(lines), [
        {}, {keyword: 'genr'}, {section: 'genr'}, {}, {keyword: 'draw'}, {section: 'draw'},
        {keyword: 'conj'}, {section: 'conj'}, {section: 'conj'}, {keyword: 'code'},
        {section: 'code'}, {}, {keyword: 'card'}, {section: 'card'},
    ]);
    assert.deepEqual(helpAt(lines, 1, 2), {name: 'genr', from: 0, to: 4});
    assert.equal(helpAt(lines, 1, 4), null, 'past the keyword');
    assert.deepEqual(helpAt(lines, 3, 0), {name: 'note', from: 0, to: 6});
    assert.deepEqual(helpAt(lines, 8, 1), {name: 'none', from: 0, to: 2});
    assert.deepEqual(helpAt(lines, 10, 0), {name: 'symbolsOff', from: 0, to: 3});
    assert.deepEqual(helpAt(lines, 13, 4), {name: 'lineBreak', from: 3, to: 5});
    assert.equal(helpAt(lines, 13, 0), null, 'a phrase');
    assert.equal(helpAt(lines, 2, 0), null, 'the genre');
});
