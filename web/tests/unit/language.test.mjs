// The site's language as each of its pages takes it: the choice kept by the browser for every
// page, else the browser's languages in their order, even where there is no storage.
import assert from 'node:assert/strict';
import {afterEach, test} from 'node:test';

import {keepLanguage, pageLanguage} from '../../src/language.js';

function browser({languages, stored = new Map(), storage = true}) {
    Object.defineProperty(globalThis, 'navigator', {value: {languages}, configurable: true});
    const refuse = () => {
        throw new Error('SecurityError');
    };
    Object.defineProperty(globalThis, 'localStorage', {
        value: storage ? {
            getItem: (key) => stored.get(key) ?? null,
            setItem: (key, value) => stored.set(key, String(value)),
        } :
                         {getItem: refuse, setItem: refuse},
        configurable: true,
    });
    return stored;
}

afterEach(() => {
    delete globalThis.localStorage;
});

test('a page takes the kept choice, else the first browser language the site has', () => {
    for (const [stored, languages, expected] of [
             [{}, ['fr-FR', 'ja-JP'], 'ja'],  // not the first language only
             [{}, ['de'], 'en'],
             [{'nuerata.language': 'ja'}, ['en-US'], 'ja'],
             [{'nuerata.language': 'en'}, ['ja-JP'], 'en'],
             [{'nuerata.language': 'fr'}, ['ja'], 'ja'],  // a choice the site lacks is passed over
    ]) {
        browser({languages, stored: new Map(Object.entries(stored))});
        assert.equal(pageLanguage(), expected, `${JSON.stringify(stored)} ${languages}`);
    }
});

test('a choice kept on one page is the next page\'s language', () => {
    const stored = browser({languages: ['en-US']});
    keepLanguage('ja');
    assert.equal(stored.get('nuerata.language'), 'ja');
    assert.equal(pageLanguage(), 'ja');
});

test('without storage the browser\'s language is taken and a choice is not an error', () => {
    browser({languages: ['ja-JP'], storage: false});
    assert.equal(pageLanguage(), 'ja');
    assert.doesNotThrow(() => keepLanguage('en'));
});
