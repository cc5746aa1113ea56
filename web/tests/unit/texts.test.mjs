// The page's language and its texts in Node: the player's choice wins, else the browser's
// languages in their order, else English; both languages have every text, of the same kind.
import assert from 'node:assert/strict';
import {afterEach, test} from 'node:test';

import {chooseLanguage, setLanguage, text, textsOf} from '../../src/texts.js';

afterEach(() => setLanguage('en'));

test('the language is the chosen one, else the first of the browser\'s the page has', () => {
    for (const [chosen, browser, expected] of [
             [null, ['ja-JP', 'en-US'], 'ja'],
             [null, ['ja'], 'ja'],
             [null, ['JA-jp'], 'ja'],
             [null, ['en-GB', 'ja'], 'en'],
             [null, ['fr-FR', 'ja-JP', 'en'], 'ja'],  // French is not had: Japanese is next
             [null, ['de', 'fr'], 'en'],
             [null, [], 'en'],
             [null, undefined, 'en'],
             [null, ['jav'], 'en'],  // Javanese is not Japanese
             ['en', ['ja-JP'], 'en'],
             ['ja', ['en-US'], 'ja'],
             ['fr', ['ja-JP'], 'ja'],  // a stored choice the page does not have is passed over
             ['', ['en-US'], 'en'],
         ]) {
        assert.equal(
            chooseLanguage(chosen, browser), expected, `${chosen} ${JSON.stringify(browser)}`);
    }
});

test('both languages have every text, telling the same parts', () => {
    const japanese = textsOf('ja');
    const english = textsOf('en');
    assert.deepEqual(Object.keys(japanese).sort(), Object.keys(english).sort());
    for (const name of Object.keys(japanese)) {
        assert.equal(typeof japanese[name], typeof english[name], name);
        if (typeof japanese[name] === 'function') {
            assert.equal(japanese[name].length, english[name].length, name);
        }
    }
});

test('a text comes in the language set, with the parts it tells', () => {
    setLanguage('ja');
    assert.equal(text('added', ['a.dat', 'b.dat']), '追加しました：a.dat、b.dat');
    setLanguage('en');
    assert.equal(text('added', ['a.dat', 'b.dat']), 'Added a.dat, b.dat');
    // Counts take the number of their nouns in English; Japanese counters have none.
    for (const [games, works, said] of [[1, 1, '1 game and 1 work'], [0, 2, '0 games and 2 works'],
                                        [2, 1, '2 games and 1 work']]) {
        assert.equal(text('restoreHolds', 'rata.txt', games, works), `rata.txt holds ${said}.`);
        assert.equal(text('restoreStored', games, works), `Stored now: ${said}.`);
    }
    setLanguage('ja');
    assert.equal(
        text('restoreHolds', 'rata.txt', 1, 2),
        'rata.txt には 1 回のゲームと 2 作の作品があります。');
    setLanguage('xx');  // not had: English
    assert.equal(text('close'), 'Close');
    assert.throws(() => text('noSuchText'), /noSuchText/);
});
