// Decks as links: the text a link gives back is the text that made it, a link longer than the
// limit is refused, and a link cut short reads as no deck.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {deckLink, deckOfLink, LINK_LIMIT} from '../../src/deck_link.js';

const PAGE = 'https://example.org/nuerata/studio.html';

test('a link gives back the very text of its deck', async () => {
    const texts = [
        '', 'genr\nおやつ\ncard\nプリン,固め\n', 'a\r\nb\rc\n\n\u0000\u001b[2J',
        '𠀋 with a character beyond the BMP, ＋ and / and = and ?#&', 'カード,句\n'.repeat(300),
    ];
    for (const text of texts) {
        const {link} = await deckLink(PAGE, 'my deck&.dat', text);
        assert.ok(link.startsWith(PAGE + '#deck='), link);
        // Nothing in it that a mail or chat program would take for the link's end.
        assert.match(link.slice(PAGE.length + 1), /^[A-Za-z0-9_.%&=+-]*$/);
        const opened = await deckOfLink(new URL(link).hash);
        assert.deepEqual(opened, {name: 'my deck&.dat', text});
    }
});

test('a deck too long for a link is refused, saying how long its link would be', async () => {
    let seed = 1;
    const random = () => (seed = (seed * 1103515245 + 12345) % 2 ** 31) / 2 ** 31;
    const noise = Array.from({length: 9000}, () => String.fromCharCode(0x4e00 + Math.floor(random() * 2000))).join('');
    const result = await deckLink(PAGE, 'big.dat', noise);
    assert.ok(result.tooLong > LINK_LIMIT, JSON.stringify(result));
    assert.equal(result.link, undefined);
});

test('a link without a deck holds none; one cut short or changed cannot be read', async () => {
    assert.equal(await deckOfLink(''), null);
    assert.equal(await deckOfLink('#play=a.dat'), null);
    const {link} = await deckLink(PAGE, 'a.dat', 'genr\nおやつ\n'.repeat(20));
    const hash = new URL(link).hash;
    await assert.rejects(deckOfLink(hash.slice(0, hash.length - 8)));
    await assert.rejects(deckOfLink(hash.replace(/text=../, 'text=zz')));
});
