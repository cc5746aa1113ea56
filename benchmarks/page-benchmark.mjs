// The page benchmark, run by hand (not a test): the game's page and a minimal emscripten page of
// the same build (benchmarks/page/peer.cpp), each served by scripts/serve-site and loaded in
// headless Chromium in turns, their order changing every round, with a fresh browser context (no
// cache) each time.  It prints the medians of: navigation to the first putImageData, the bytes
// moved to load the page (compressed as served, and with compression refused), and the main
// thread's time per key, the game's in its file list (a key that moves the highlight: two rows
// and a click) and the peer's (it draws its whole frame again on every key), after a first key
// timed apart.  The keys come KEY_PACE_MS apart at the least, faster than a keyboard repeats
// them but each after the click of the one before (a key that comes sooner finds the game in
// that click, and may share a frame with it).
//
// Usage: node benchmarks/page-benchmark.mjs [RUNS]   (after scripts/web --build-only; 15 runs)
//   NUERATA_WEB_BUILD=DIR  the web build (build-web): the site in site/, the peer in wasm/peer/
//   NUERATA_KEY_PACE_MS=MS the least time from one key to the next (25; 0: each at once)
import {spawn} from 'node:child_process';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const {chromium} = await import(path.join(root, 'web/node_modules/playwright-core/index.mjs'));
const build = path.resolve(process.env.NUERATA_WEB_BUILD || path.join(root, 'build-web'));
const runs = Number(process.argv[2] || 15);
const KEYS = 20;
const KEY_PACE_MS = Number(process.env.NUERATA_KEY_PACE_MS ?? 25);

function serve(folder, port) {
    const server = spawn('python3', ['-u', path.join(root, 'scripts/serve-site'), folder, port],
                         {stdio: ['ignore', 'pipe', 'ignore']});
    return new Promise((resolve) => {
        server.stdout.setEncoding('utf8');
        server.stdout.on('data', (line) => {
            const match = line.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
            if (match) {
                resolve({url: match[0], stop: () => server.kill()});
            }
        });
    });
}

// Resolves once the page waits for a key: the game says so in its state, the peer always does.
// The state is watched as it changes, not polled on every animation frame, which would make the
// page draw frames of its own for the waiting alone.
function waitForKeyWait(page) {
    return page.evaluate(() => new Promise((resolve) => {
        const waits = () => (document.body.dataset.game ?? 'waiting') === 'waiting';
        if (waits()) {
            resolve();
            return;
        }
        const watch = new MutationObserver(() => {
            if (waits()) {
                watch.disconnect();
                resolve();
            }
        });
        watch.observe(document.body, {attributes: true, attributeFilter: ['data-game']});
    }));
}

// One load of `url`: ms to the first putImageData, bytes moved; with `keys`, the main thread's
// ms per key as well.
async function load(browser, url, {compressed, keys}) {
    const context = await browser.newContext();
    await context.addInitScript(() => {
        const put = CanvasRenderingContext2D.prototype.putImageData;
        CanvasRenderingContext2D.prototype.putImageData = function(...args) {
            if (window.firstFrame === undefined) {
                window.firstFrame = performance.now();
            }
            return put.apply(this, args);
        };
    });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', {cacheDisabled: true});
    if (!compressed) {
        await cdp.send('Network.setExtraHTTPHeaders', {headers: {'Accept-Encoding': 'identity'}});
    }
    let bytes = 0;
    cdp.on('Network.loadingFinished', (event) => {
        bytes += event.encodedDataLength;
    });
    await page.goto(url);
    await page.waitForFunction(() => window.firstFrame !== undefined, null, {timeout: 30000});
    const result = {firstFrame: await page.evaluate(() => window.firstFrame), bytes};
    if (keys) {
        await waitForKeyWait(page);
        // The first visit's How to play opens after the first frame; a key closes it.
        if (await page.$('#how-to-play')) {
            await page.waitForSelector('#how-to-play', {state: 'visible'});
            await page.keyboard.press('Escape');
            await page.waitForSelector('#how-to-play', {state: 'hidden'});
        }
        await cdp.send('Performance.enable');
        const busy = async () => (await cdp.send('Performance.getMetrics'))
                                     .metrics.find((metric) => metric.name === 'TaskDuration').value;
        const press = async (key) => {
            const paced = new Promise((resolve) => setTimeout(resolve, KEY_PACE_MS));
            await page.keyboard.press(key);
            await waitForKeyWait(page);
            await paced;
        };
        // The game's first key starts its sound (an AudioContext, which a page may make only
        // once the player did something): it is timed apart from the others.
        const before = await busy();
        await press('ArrowDown');
        const first = await busy();
        for (let i = 1; i <= KEYS; ++i) {
            await press(i % 2 === 0 ? 'ArrowDown' : 'ArrowUp');
        }
        result.msFirstKey = (first - before) * 1000;
        result.msPerKey = ((await busy()) - first) * 1000 / KEYS;
    }
    await context.close();
    return result;
}

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
};

const site = await serve(path.join(build, 'site'), '8150');
const peer = await serve(path.join(build, 'wasm/peer'), '8180');
const browser = await chromium.launch({
    executablePath: process.env.NUERATA_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    chromiumSandbox: process.getuid?.() !== 0,
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking'],
});
const results = {game: [], peer: [], gamePlain: [], peerPlain: []};
try {
    for (let run = 0; run < runs; ++run) {
        const turns = [
            async () => results.game.push(await load(browser, site.url, {compressed: true, keys: true})),
            async () => results.peer.push(await load(browser, peer.url, {compressed: true, keys: true})),
        ];
        for (const turn of run % 2 === 0 ? turns : turns.reverse()) {
            await turn();
        }
        results.gamePlain.push(await load(browser, site.url, {compressed: false}));
        results.peerPlain.push(await load(browser, peer.url, {compressed: false}));
    }
} finally {
    await browser.close();
    site.stop();
    peer.stop();
}
const of = (name, key) => median(results[name].map((result) => result[key]));
const gameFrame = of('game', 'firstFrame');
const peerFrame = of('peer', 'firstFrame');
console.log(`medians of ${runs} runs, interleaved`);
console.log(`first frame  game ${gameFrame.toFixed(1)} ms  peer ${peerFrame.toFixed(1)} ms  ` +
            `(${(gameFrame / peerFrame).toFixed(2)}x)`);
console.log(`bytes moved  game ${of('game', 'bytes')} compressed, ${of('gamePlain', 'bytes')} ` +
            `plain  peer ${of('peer', 'bytes')} compressed, ${of('peerPlain', 'bytes')} plain`);
const gameKey = of('game', 'msPerKey');
const peerKey = of('peer', 'msPerKey');
console.log(`main thread per key  game ${gameKey.toFixed(2)} ms  peer ${peerKey.toFixed(2)} ms  ` +
            `(${(gameKey / peerKey).toFixed(2)}x); the first key, which starts the sound: ` +
            `game ${of('game', 'msFirstKey').toFixed(2)} ms  peer ${of('peer', 'msFirstKey').toFixed(2)} ms`);
