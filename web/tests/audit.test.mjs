// Both pages as accessibility checkers and search engines see them: axe-core finds nothing
// serious or critical on either, on a laptop and on a phone, in English and Japanese, and each
// has one main heading and a description in its language.
import assert from 'node:assert/strict';
import {createRequire} from 'node:module';
import {test} from 'node:test';

import {newContext, waitForKey, withServerAndBrowser} from './support.mjs';

const axePath = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

let server;
let browser;
withServerAndBrowser((startedServer, startedBrowser) => {
    server = startedServer;
    browser = startedBrowser;
});

const SIZES = {
    laptop: {viewport: {width: 1366, height: 768}},
    phone: {viewport: {width: 360, height: 640}, deviceScaleFactor: 3, hasTouch: true, isMobile: true},
};

// The serious and critical findings of axe-core on the page, each with the elements it names.
async function axeFindings(page) {
    await page.addScriptTag({path: axePath});
    const results = await page.evaluate(() => window.axe.run(document, {resultTypes: ['violations']}));
    return results.violations.filter((violation) => ['serious', 'critical'].includes(violation.impact))
        .map((violation) => `${violation.id} (${violation.impact}): ` +
             violation.nodes.map((node) => node.target.join(' ')).join(', '));
}

// The page's main headings and its description.
function headingsAndDescription(page) {
    return page.evaluate(() => ({
        headings: [...document.querySelectorAll('h1')].map((heading) => heading.textContent),
        description: document.querySelector('meta[name="description"]')?.content,
        language: document.documentElement.lang,
    }));
}

const DESCRIBED = {
    'en-US': {language: 'en', description: /^Write a deck of word cards for nuerata/},
    'ja-JP': {language: 'ja', description: /言葉のカード/},
};

for (const [sizeName, size] of Object.entries(SIZES)) {
    for (const locale of ['en-US', 'ja-JP']) {
        test(`axe finds nothing serious on either page on a ${sizeName} in ${locale}`, async () => {
            const context = await newContext(browser, server, {...size, locale});
            const game = await context.newPage();
            await game.goto(server.url);
            await waitForKey(game);
            assert.deepEqual(await axeFindings(game), [], 'the game');
            const gameHead = await headingsAndDescription(game);
            assert.deepEqual(gameHead.headings, ['ヌエラタ']);
            assert.match(gameHead.description, locale === 'ja-JP' ? /言葉のカードゲーム/ : /word-card game/);
            const studio = await context.newPage();
            await studio.goto(server.url + 'studio.html');
            await studio.waitForFunction(() => document.body.dataset.studio === 'ready' &&
                document.querySelector('.cm-lint-marker, #no-findings:not([hidden])'));
            assert.deepEqual(await axeFindings(studio), [], 'the studio');
            const studioHead = await headingsAndDescription(studio);
            assert.deepEqual(studioHead.headings.length, 1);
            assert.equal(studioHead.language, DESCRIBED[locale].language);
            assert.match(studioHead.description, DESCRIBED[locale].description);
            await context.close();
        });
    }
}
