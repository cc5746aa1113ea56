// Share in the page: the work on the screen, or the last one saved, as the PNG `nuerata works
// --image` draws and the text `nuerata works --text` prints.  A browser that shares files gets
// both for its share sheet (navigator.share stubbed here, recording what it is given); one that
// does not gets the text on its clipboard and the PNG as a download.  The screen and the game go
// on as they were.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {test} from 'node:test';

import {
    canvasFrame,
    downloadWorks,
    nativeShare,
    newContext,
    openGame,
    pngPixels,
    typeKeys,
    waitForKey,
    withServerAndBrowser
} from './support.mjs';

const SECONDS = 1797023456;  // 2026-12-11 in UTC, the pages' time zone
const PICTURE_NAME = 'nuerata-2026-12-11-211056.png';
// The first sample deck, a phrase, a connector and the next phrase: a work on the screen.
const COMPOSE = ['Enter', 'ArrowDown', 'Enter', 'Enter'];

let server;
let browser;
withServerAndBrowser((startedServer, startedBrowser) => {
    server = startedServer;
    browser = startedBrowser;
});

// A browser that shares files: what it is asked to share goes to window.shared.
function stubShare() {
    window.shared = [];
    navigator.canShare = (data) => Array.isArray(data?.files) && data.files.length > 0;
    navigator.share = async ({files, text}) => {
        for (const file of files) {
            window.shared.push({
                name: file.name,
                type: file.type,
                text,
                bytes: [...new Uint8Array(await file.arrayBuffer())],
            });
        }
    };
}

// A browser without the Web Share API.
function noShare() {
    delete Navigator.prototype.share;
    delete Navigator.prototype.canShare;
}

async function status(page, pattern) {
    await page.waitForFunction(
        (source) => new RegExp(source).test(document.getElementById('status').textContent),
        pattern.source);
    return page.textContent('#status');
}

async function expectNativePicture(page, png, works) {
    const native = nativeShare(works);
    const shared = await pngPixels(page, png);
    const expected = await pngPixels(page, native.png);
    assert.deepEqual([shared.width, shared.height], [expected.width, expected.height]);
    assert.ok(shared.rgba.equals(expected.rgba), 'the shared picture has the native pixels');
    return native.text;
}

test('Share gives the share sheet the work on the screen as the native PNG and text',
     async () => {
         const context = await newContext(browser, server);
         await context.clock.setFixedTime(SECONDS * 1000);
         await context.addInitScript(stubShare);
         const page = await openGame(context, server);
         await typeKeys(page, COMPOSE);
         const screen = await canvasFrame(page);

         await page.click('#share');
         assert.equal(await status(page, /shared/), 'Work shared');
         await waitForKey(page);
         const [shared] = await page.evaluate(() => window.shared);
         assert.equal(await page.evaluate(() => window.shared.length), 1);
         assert.deepEqual([shared.name, shared.type], [PICTURE_NAME, 'image/png']);
         assert.ok((await canvasFrame(page)).equals(screen), 'the screen is as it was');
         assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');

         // Saved, the work is the file's last: the native tools draw and tell it alike.
         await typeKeys(page, ['s']);
         const works = await downloadWorks(page);
         const text = await expectNativePicture(page, Buffer.from(shared.bytes), works);
         assert.match(text, /^「.+」（.+）$/u);
         assert.equal(shared.text, text);
         assert.deepEqual(page.errors, []);
         await context.close();
     });

test('without the Web Share API, the pad\'s Share copies the last saved work and downloads it',
     async () => {
         const context = await newContext(browser, server, {
             viewport: {width: 360, height: 640},
             hasTouch: true,
             isMobile: true,
         });
         await context.clock.setFixedTime(SECONDS * 1000);
         await context.grantPermissions(['clipboard-read', 'clipboard-write'], {
             origin: new URL(server.url).origin,
         });
         await context.addInitScript(noShare);
         const page = await openGame(context, server);

         // Nothing saved and nothing on the screen: nothing to share.
         await page.tap('#pad [data-share]');
         assert.equal(await status(page, /share/), 'No work to share yet');

         // The message goes once the player plays on.
         await typeKeys(page, COMPOSE.slice(0, 1));
         assert.equal(await page.textContent('#status'), '');

         // A saved work, then a new game: the file list is on the screen, the work in rata.txt.
         await typeKeys(page, [...COMPOSE.slice(1), 's', 'Escape', 'Escape', 'Escape']);
         await page.keyboard.press('y');
         await page.waitForFunction(() => document.body.dataset.game === 'over');
         await page.tap('#new-game');
         await waitForKey(page);
         const works = await downloadWorks(page);
         const screen = await canvasFrame(page);

         const [download] =
             await Promise.all([page.waitForEvent('download'), page.tap('#pad [data-share]')]);
         assert.equal(
             await status(page, /clipboard/),
             'The work\'s text is on the clipboard; its picture was downloaded as ' +
                 PICTURE_NAME);
         assert.equal(download.suggestedFilename(), PICTURE_NAME);
         const text =
             await expectNativePicture(page, fs.readFileSync(await download.path()), works);
         assert.equal(await page.evaluate(() => navigator.clipboard.readText()), text);
         assert.ok((await canvasFrame(page)).equals(screen), 'the screen is as it was');
         assert.deepEqual(await downloadWorks(page), works);
         assert.deepEqual(page.errors, []);
         await context.close();
     });
