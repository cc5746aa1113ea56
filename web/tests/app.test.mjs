// The page as an app: Chromium finds it installable, its service worker keeps every file of the
// site, a whole game plays with the server stopped, decks and works intact, a new version of the
// site is offered at the next visit and taken only when the player reloads, and opened from a
// file the page says how to open it.
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {test} from 'node:test';
import {pathToFileURL} from 'node:url';

import {
    deckFile,
    downloadWorks,
    expectFrame,
    nativeFrame,
    nativeGame,
    newContext,
    openGame,
    pickDecks,
    playGame,
    sampleDecks,
    siteDir,
    startServer,
    typeKeys,
    waitForKey,
    withServerAndBrowser
} from './support.mjs';

const SECONDS = 1797054321;

let server;
let browser;
withServerAndBrowser((startedServer, startedBrowser) => {
    server = startedServer;
    browser = startedBrowser;
});

// Every file of a folder, as paths relative to it with forward slashes.
function filesOf(folder) {
    return fs.readdirSync(folder, {recursive: true, withFileTypes: true})
        .filter((entry) => entry.isFile())
        .map((entry) => path.relative(folder, path.join(entry.parentPath, entry.name)))
        .map((name) => name.split(path.sep).join('/'))
        .sort();
}

// Waits until the page's service worker is active and controls the page.
async function waitForServiceWorker(page) {
    await page.waitForFunction(() => navigator.serviceWorker.controller?.state === 'activated');
}

// The URLs the page's caches hold, relative to the site and without Workbox's revision.
function cachedFiles(page, siteUrl) {
    return page.evaluate(async (site) => {
        const names = [];
        for (const name of await caches.keys()) {
            const cache = await caches.open(name);
            for (const request of await cache.keys()) {
                const url = new URL(request.url);
                url.searchParams.delete('__WB_REVISION__');
                names.push(url.href.slice(site.length));
            }
        }
        return names.sort();
    }, siteUrl);
}

test('Chromium can install the page, whose worker keeps every file of the site', async () => {
    const context = await newContext(browser, server, {offline: true});
    const failed = [];
    context.on('response', (response) => {
        if (response.status() >= 400) {
            failed.push(`${response.status()} ${response.url()}`);
        }
    });
    const page = await openGame(context, server);
    await waitForServiceWorker(page);

    const cdp = await context.newCDPSession(page);
    const {errors, data} = await cdp.send('Page.getAppManifest');
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    assert.equal(manifest.name, 'ヌエラタ');
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.theme_color, '#000000');
    // A test's browser context is incognito, where Chromium installs nothing: that is the
    // browser's profile, not the page.
    const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors.filter((error) => error.errorId !== 'in-incognito'), []);

    // Each icon is a picture of the size the manifest says, and one is for masks.
    for (const icon of manifest.icons) {
        const size = await page.evaluate(async (src) => {
            const bitmap = await createImageBitmap(await (await fetch(src)).blob());
            return `${bitmap.width}x${bitmap.height}`;
        }, icon.src);
        assert.equal(size, icon.sizes, icon.src);
    }
    assert.ok(manifest.icons.some((icon) => icon.purpose === 'maskable'));

    // Every file of the site but the worker itself and the compressed copies (for servers that
    // send them) is kept, under the page's own cache.
    const expected =
        filesOf(siteDir).filter((name) => name !== 'service_worker.js' && !/\.(gz|br)$/.test(name));
    assert.deepEqual(await cachedFiles(page, server.url), expected);
    assert.ok((await page.evaluate(() => caches.keys())).every((name) => /^nuerata-/.test(name)));

    // Nothing the page asks for is missing, its favicon included.
    await page.reload();
    await waitForKey(page);
    assert.deepEqual(failed, []);
    assert.deepEqual(page.errors, []);
    await context.close();
});

// Sorted after the sample decks: the fourth in the list.
const MINE = {
    'mine.dat': deckFile({
        genre: 'Offline deck',
        cards: Array.from({length: 12}, (_, i) => `card${i + 1}a,card${i + 1}b,card${i + 1}c`),
    }),
};
const PLAY_THE_FOURTH = [
    'ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter', 'ArrowDown', 'Enter', 'Enter', 's', 'Escape',
    'Escape', 'Escape', 'y'
];

test(
    'after one visit a whole game plays with the server stopped, decks and works intact',
    async () => {
        const ownServer = await startServer();
        const context = await newContext(browser, ownServer, {offline: true});
        await context.clock.setFixedTime(SECONDS * 1000);
        const page = await openGame(context, ownServer);
        await pickDecks(page, MINE);
        await page.waitForFunction(
            () => /Added/.test(document.getElementById('status').textContent));
        await waitForKey(page);
        await playGame(page, PLAY_THE_FOURTH);
        const firstWorks = await downloadWorks(page);
        await waitForServiceWorker(page);

        ownServer.stop();
        await page.reload();
        await waitForKey(page);
        await expectFrame(
            page, nativeFrame({...sampleDecks(), ...MINE}, SECONDS, []), 'the offline list');
        await playGame(page, PLAY_THE_FOURTH);
        assert.deepEqual(
            await downloadWorks(page),
            nativeGame(
                {...sampleDecks(), ...MINE, 'rata.txt': firstWorks}, SECONDS, PLAY_THE_FOURTH));
        // The checker's module, loaded only for findings, is kept as well.
        await page.click('#decks');
        await page.waitForSelector('#deck-list[open]');
        assert.ok((await page.locator('#deck-entries > li').allInnerTexts())
                      .some((entry) => /^mine\.dat \(added\)\s+warning line 11: /.test(entry)));
        assert.deepEqual(page.errors, []);
        await context.close();
    });

// A version of the site whose page differs: a style the old one lacks, in its CSS and in the
// worker's list of files, as a build after a change of nuerata.css makes them.  `workerEnd` is
// added at the end of its worker.
function makeNewVersion(folder, workerEnd = '') {
    const css = path.join(folder, 'nuerata.css');
    fs.appendFileSync(css, '\n#bar { --site-version: 2; }\n');
    const worker = path.join(folder, 'service_worker.js');
    const source = fs.readFileSync(worker, 'utf8');
    const entry = /\{"integrity":"[^"]+","revision":"[0-9a-f]+","url":"nuerata\.css"\}/;
    assert.match(source, entry);
    const integrity =
        'sha384-' + crypto.createHash('sha384').update(fs.readFileSync(css)).digest('base64');
    const newEntry = `{"integrity":"${integrity}","revision":"2","url":"nuerata.css"}`;
    fs.writeFileSync(worker, source.replace(entry, newEntry) + workerEnd);
    // The server answers If-Modified-Since by whole seconds: a change made in the second the
    // site was copied would be taken for no change.
    for (const file of [css, worker]) {
        const later = new Date(fs.statSync(file).mtimeMs + 2000);
        fs.utimesSync(file, later, later);
    }
}

// A copy of the site served on its own, for a test that changes it.
async function withOwnSite(use) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'nuerata-site-'));
    fs.cpSync(siteDir, folder, {recursive: true});
    const ownServer = await startServer(folder);
    try {
        await use(folder, ownServer);
    } finally {
        ownServer.stop();
        fs.rmSync(folder, {recursive: true, force: true});
    }
}

test('a new version is offered at the next visit and taken when the player reloads', async () => {
    await withOwnSite(async (folder, ownServer) => {
        const context = await newContext(browser, ownServer, {offline: true, locale: 'ja-JP'});
        const page = await openGame(context, ownServer);
        await waitForServiceWorker(page);
        const version = () => page.evaluate(
            () => getComputedStyle(document.getElementById('bar'))
                      .getPropertyValue('--site-version'));
        assert.equal(await page.isVisible('#update'), false);

        makeNewVersion(folder);
        await page.reload();
        await waitForKey(page);
        await page.waitForSelector('#update', {state: 'visible'});
        assert.equal(await page.textContent('#update'), '新しい版があります： 読み込み直す');
        // The game in play goes on with the version it started with.
        assert.equal(await version(), '');
        await typeKeys(page, ['ArrowDown', 'Enter']);
        assert.equal(await page.isVisible('#update'), true);

        await Promise.all([page.waitForEvent('load'), page.click('#reload')]);
        await waitForKey(page);
        assert.equal(await version(), '2');
        assert.equal(await page.isVisible('#update'), false);
        assert.deepEqual(page.errors, []);
        await context.close();
    });
});

test(
    'a new version still installing when the page registers is offered once installed',
    async () => {
        await withOwnSite(async (folder, ownServer) => {
            const context = await newContext(browser, ownServer, {offline: true});
            const page = await openGame(context, ownServer);
            await waitForServiceWorker(page);

            // The new version installs only when told to, and the page hears from its
            // registration only once the browser has found that version, as when the browser
            // looks for it before the page asks.  The registration is taken as it stands: a
            // register() made while a version installs would wait for that install to end.
            makeNewVersion(folder, `
self.addEventListener('install', (event) => event.waitUntil(new Promise((resolve) => {
    self.addEventListener('message', ({data}) => data === 'finish-install' && resolve());
})));`);
            await page.addInitScript(() => {
                ServiceWorkerContainer.prototype.register = async function() {
                    const registration = await this.getRegistration();
                    if (!registration.installing) {
                        await new Promise((resolve) => {
                            registration.addEventListener('updatefound', resolve, {once: true});
                            registration.update();
                        });
                    }
                    window.registered = true;
                    return registration;
                };
            });
            await page.reload();
            await waitForKey(page);
            await page.waitForFunction(() => window.registered);
            assert.equal(await page.isVisible('#update'), false);
            await page.evaluate(async () => {
                const registration = await navigator.serviceWorker.getRegistration();
                registration.installing.postMessage('finish-install');
            });
            await page.waitForSelector('#update', {state: 'visible'});
            assert.deepEqual(page.errors, []);
            await context.close();
        });
    });

// The SHA-256, in hex, of the page's cached copy of the site's file `name` (null when it has
// none), after garbage is put in its place when `damage` is set.
function cachedCopy(page, name, damage = false) {
    return page.evaluate(async ([file, garbage]) => {
        for (const cacheName of await caches.keys()) {
            const cache = await caches.open(cacheName);
            for (const request of await cache.keys()) {
                if (new URL(request.url).pathname !== '/' + file) {
                    continue;
                }
                if (garbage) {
                    await cache.put(request, new Response('<garbage> \x00\x01 not code'));
                }
                const bytes = await (await cache.match(request)).arrayBuffer();
                const hash = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
                return [...hash].map((byte) => byte.toString(16).padStart(2, '0')).join('');
            }
        }
        return null;
    }, [name, damage]);
}

test(
    'a damaged copy of the game\'s code is fetched anew, and offline the page says so',
    async () => {
        for (const name of ['nuerata.js', 'nuerata.wasm']) {
            await withOwnSite(async (folder, ownServer) => {
                const context = await newContext(browser, ownServer, {offline: true});
                const page = await openGame(context, ownServer);
                await waitForServiceWorker(page);
                const good = crypto.createHash('sha256')
                                 .update(fs.readFileSync(path.join(folder, name)))
                                 .digest('hex');
                assert.equal(await cachedCopy(page, name), good, name);

                // Online the page recovers by itself, and the cache holds a good copy again.
                assert.notEqual(await cachedCopy(page, name, true), good, name);
                await page.reload();
                await waitForKey(page);
                assert.equal(await cachedCopy(page, name), good, name);

                // Offline the damaged copy is dropped and the bar says what to do.
                assert.notEqual(await cachedCopy(page, name, true), good, name);
                ownServer.stop();
                await page.reload();
                await page.waitForFunction(() => document.body.dataset.game === 'failed');
                assert.equal(
                    await page.textContent('#status'),
                    'The game stopped: the game\'s code this browser kept was damaged and has ' +
                        'been dropped, and no new copy could be fetched: open the page again ' +
                        'with the network on',
                    name);
                assert.equal(await cachedCopy(page, name), null, name);
                await context.close();
            });
        }
    });

test('opened from a file, the page says how to open it', async () => {
    for (const [locale, line] of [
             ['en-US', /serve this folder with a web server \(any that/],
             ['ja-JP', /このフォルダーをウェブサーバー（静的な/]]) {
        const context = await browser.newContext({locale});
        const page = await context.newPage();
        await page.goto(pathToFileURL(path.join(siteDir, 'index.html')).href);
        await page.waitForSelector('#from-file', {state: 'visible'});
        assert.match(await page.textContent('#from-file'), line);
        assert.equal(await page.isVisible('#how-to-play'), false);
        assert.equal(await page.evaluate(() => document.body.dataset.game), 'failed');
        await context.close();
    }
});
