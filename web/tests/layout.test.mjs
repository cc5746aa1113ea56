// The pages' layout on laptops and phones: the screen as large as the page allows and sharp at
// any scale, the focus outline beside the screen and never on it, and nothing that moves while
// the pages open.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {
    canvasFrame,
    launchBrowser,
    newContext,
    openGame,
    pngPixels,
    startServer
} from './support.mjs';

// A browser for each device pixel ratio, with that ratio for its own (see launchBrowser).
let server;
const browsers = new Map();
before(async () => {
    server = await startServer();
});
after(async () => {
    for (const browser of browsers.values()) {
        await browser.close();
    }
    server?.stop();
});

// The sizes players open the page at: laptops, phones upright and on their side.
const SIZES = [
    {width: 1350, height: 940, ratio: 1},
    {width: 1280, height: 800, ratio: 1},
    {width: 1366, height: 768, ratio: 1},
    {width: 360, height: 640, ratio: 3, phone: true},
    {width: 412, height: 915, ratio: 2.625, phone: true},
    {width: 640, height: 360, ratio: 3, phone: true},
];

async function contextAt(size, options = {}) {
    if (!browsers.has(size.ratio)) {
        browsers.set(size.ratio, await launchBrowser({deviceScaleFactor: size.ratio}));
    }
    return newContext(browsers.get(size.ratio), server, {
        viewport: {width: size.width, height: size.height},
        deviceScaleFactor: size.ratio,
        hasTouch: Boolean(size.phone),
        isMobile: Boolean(size.phone),
        ...options,
    });
}

function label(size) { return `${size.width} x ${size.height} at ${size.ratio}`; }

// The screen as the page shows it, in device pixels: {x, y, width, height, rgba} of the
// page's screenshot where the canvas is.
async function shownScreen(page, ratio) {
    const box = await page.evaluate(() => {
        const canvas = document.getElementById('screen');
        const {x, y} = canvas.getBoundingClientRect();
        return {x, y, width: canvas.width, height: canvas.height};
    });
    const shot = await pngPixels(page, await page.screenshot());
    const left = Math.round(box.x * ratio);
    const top = Math.round(box.y * ratio);
    const rgba = Buffer.alloc(box.width * box.height * 4);
    for (let y = 0; y < box.height; ++y) {
        const from = ((top + y) * shot.width + left) * 4;
        shot.rgba.copy(rgba, y * box.width * 4, from, from + box.width * 4);
    }
    // The page's pixels just outside the screen, at the middle of each side.
    const at = (x, y) => [...shot.rgba.subarray((y * shot.width + x) * 4, (y * shot.width + x) * 4 + 3)];
    const middleX = left + Math.floor(box.width / 2);
    const middleY = top + Math.floor(box.height / 2);
    const around = [
        at(middleX, top - 1), at(left + box.width, middleY), at(middleX, top + box.height),
        at(left - 1, middleY)
    ];
    return {...box, rgba, around};
}

// Where the device pixels of the screen lie in the frame and what each may be.  A device pixel
// within one pixel of the frame has its colour; one across an edge lies between the colours of
// the frame's pixels it covers, and only those: so every edge is at most one device pixel soft,
// and every pixel of the frame as wide as the scale makes it, none doubled or left out.  One that
// covers two pixels of the frame side by side, each by 30 to 70 %, is neither of them wholly:
// nearest pixels alone would make one of the two wider than the other.
export function sharpnessFaults(shown, frame) {
    const faults = [];
    const scaleX = shown.width / 640;
    const scaleY = shown.height / 400;
    // The frame's pixels device pixel `at` covers, the first and the last, and the share of the
    // first.
    const covered = (at, scale, size) => {
        const first = Math.floor(at / scale);
        const last = Math.min(Math.ceil((at + 1) / scale - 1e-9) - 1, size - 1);
        return {first, last, share: Math.min((first + 1) * scale - at, 1)};
    };
    const framePixel = (column, row) => frame.subarray((row * 640 + column) * 4, (row * 640 + column) * 4 + 3);
    for (let y = 0; y < shown.height && faults.length < 5; ++y) {
        const rows = covered(y, scaleY, 400);
        for (let x = 0; x < shown.width && faults.length < 5; ++x) {
            const columns = covered(x, scaleX, 640);
            const shownPixel = shown.rgba.subarray((y * shown.width + x) * 4, (y * shown.width + x) * 4 + 3);
            const where = `device pixel ${x}, ${y} (frame ${columns.first}-${columns.last}, ` +
                `${rows.first}-${rows.last})`;
            for (let channel = 0; channel < 3; ++channel) {
                const values = [];
                for (let row = rows.first; row <= rows.last; ++row) {
                    for (let column = columns.first; column <= columns.last; ++column) {
                        values.push(framePixel(column, row)[channel]);
                    }
                }
                const low = Math.min(...values);
                const high = Math.max(...values);
                const slack = low === high ? 0 : 2;
                if (shownPixel[channel] < low - slack || shownPixel[channel] > high + slack) {
                    faults.push(`${where}: ${shownPixel[channel]} not in ${low}-${high}`);
                    break;
                }
                const between = rows.first === rows.last && columns.first < columns.last &&
                    columns.share >= 0.3 && columns.share <= 0.7 && high - low >= 64;
                if (between && (shownPixel[channel] <= low + (high - low) / 8 ||
                                shownPixel[channel] >= high - (high - low) / 8)) {
                    faults.push(`${where}: ${shownPixel[channel]}, ${columns.share} of ${low}` +
                                ` and the rest of ${high}, is one of them`);
                    break;
                }
            }
        }
    }
    return faults;
}

const FOCUS_OUTLINE = [0xff, 0xcc, 0x33];

for (const size of SIZES) {
    test(`at ${label(size)} the screen is as large as fits, sharp, whole and outlined beside`, async () => {
        const context = await contextAt(size);
        const page = await openGame(context, server);
        // Drawn at the browser's next frame.
        await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
        const shown = await shownScreen(page, size.ratio);
        const scale = shown.width / 640;
        assert.ok(Math.abs(shown.height / 400 - scale) < 0.01, `${label(size)}: in proportion`);
        const viewport = {width: size.width * size.ratio, height: size.height * size.ratio};
        assert.ok(shown.width <= viewport.width && shown.height <= viewport.height);
        if (size.width === 360) {
            assert.ok(shown.width >= 0.9 * viewport.width, `${shown.width} device pixels wide`);
        }
        if (size.width === 1366) {
            assert.ok(scale >= 1.6, `at ${scale}`);
        }
        if (!Number.isInteger(scale)) {
            assert.ok(Math.floor(scale) < 0.9 * scale, `at ${scale}, not the whole scale under it`);
        }
        assert.deepEqual(sharpnessFaults(shown, await canvasFrame(page)), [], label(size));
        // The screen has the focus, and its outline shows all round it, on none of its pixels.
        assert.ok(await page.evaluate(() => document.activeElement.matches('#screen:focus-visible')));
        assert.deepEqual(shown.around, Array(4).fill(FOCUS_OUTLINE), 'outlined above, right, below, left');
        await context.close();
    });
}

// Adds up the page's layout shifts, as the browser reports them, in window.layoutShifts.  Runs
// in the page, as an init script.
function recordLayoutShifts() {
    window.layoutShifts = [];
    new PerformanceObserver((list) => {
        for (const shift of list.getEntries()) {
            window.layoutShifts.push({
                value: shift.value,
                moved: shift.sources.map((source) => source.node?.id || source.node?.nodeName),
            });
        }
    }).observe({type: 'layout-shift', buffered: true});
}

// The page's layout shifts while it opens, up to `ready` and the frame after it: their sum (no
// less than the cumulative layout shift the browser tells) and what moved.
async function shiftsWhileOpening(size, locale, address, ready) {
    const context = await contextAt(size, {locale});
    await context.addInitScript(recordLayoutShifts);
    const page = await context.newPage();
    await page.goto(server.url + address);
    await page.waitForFunction(ready, null, {timeout: 15000});
    const shifts = await page.evaluate(() => new Promise((resolve) => {
        requestAnimationFrame(() => requestAnimationFrame(() => resolve(window.layoutShifts)));
    }));
    await context.close();
    return {
        sum: shifts.reduce((sum, shift) => sum + shift.value, 0),
        moved: shifts.map((shift) => `${shift.value.toFixed(3)}: ${shift.moved.join(', ')}`),
    };
}

for (const size of SIZES) {
    test(`at ${label(size)} neither page moves while it opens`, async () => {
        for (const locale of ['en-US', 'ja-JP']) {
            // The game waits for its first key, its decks listed and the browser's answer about
            // keeping its files given; the studio has the findings of its deck.
            const game = await shiftsWhileOpening(
                size, locale, '', () => document.body.dataset.game === 'waiting' &&
                    document.body.dataset.storage !== undefined);
            const studio = await shiftsWhileOpening(
                size, locale, 'studio.html', () => document.body.dataset.studio === 'ready' &&
                    document.querySelector('.cm-lint-marker, #no-findings:not([hidden])'));
            assert.ok(game.sum < 0.1, `the game in ${locale}: ${game.moved.join('; ')}`);
            assert.ok(studio.sum < 0.1, `the studio in ${locale}: ${studio.moved.join('; ')}`);
        }
    });
}
