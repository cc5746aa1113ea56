// What the page tests share: the site served on 127.0.0.1, headless Chromium from the system,
// a page opened with every request watched, and keys typed as the game takes them.
import {execFileSync, spawn, spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before} from 'node:test';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const sourceDir = path.resolve(here, '../..');
export const siteDir = process.env.NUERATA_SITE || path.join(sourceDir, 'build-web/site');

// Serves the site (or another folder) with Python's http.server on a free port of 127.0.0.1.
export async function startServer(directory = siteDir) {
    const server = spawn(
        'python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1', '--directory', directory, '0'],
        {stdio: ['ignore', 'pipe', 'pipe']});
    let log = '';
    server.stderr.setEncoding('utf8');
    server.stderr.on('data', (chunk) => {
        log = (log + chunk).slice(-4000);
    });
    server.on('exit', (code, signal) => {
        if (!server.stopping) {
            console.error(`the web server ended (${code ?? signal}): ${log}`);
        }
    });
    const port = await new Promise((resolve, reject) => {
        let output = '';
        server.stdout.setEncoding('utf8');
        server.stdout.on('data', (chunk) => {
            output += chunk;
            const match = output.match(/port (\d+)/);
            if (match) {
                resolve(match[1]);
            }
        });
        server.on('exit', () => reject(new Error('the web server did not start: ' + log)));
    });
    return {
        url: `http://127.0.0.1:${port}/`,
        stop: () => {
            server.stopping = true;
            server.kill();
        },
    };
}

function findChromium() {
    if (process.env.NUERATA_CHROMIUM) {
        return process.env.NUERATA_CHROMIUM;
    }
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
        try {
            return execFileSync('sh', ['-c', `command -v ${name}`], {encoding: 'utf8'}).trim();
        } catch {
            // not on PATH; try the next
        }
    }
    throw new Error('no chromium on PATH (set NUERATA_CHROMIUM)');
}

// Headless Chromium that makes no connections of its own.  Chromium's sandbox cannot run as
// root: only then does it run without.
//
// A context's deviceScaleFactor is emulated: Chromium lays the page out in CSS pixels and scales
// the picture, so a box that begins between two CSS pixels is shown resampled.  A browser given
// `deviceScaleFactor` has it as a phone has its own, laying out in device pixels; a context of it
// is to ask for the same.
export function launchBrowser({deviceScaleFactor = null} = {}) {
    return chromium.launch({
        executablePath: findChromium(),
        headless: true,
        chromiumSandbox: process.getuid?.() !== 0,
        args: [
            '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
            '--disable-component-update', '--disable-sync',
            ...(deviceScaleFactor ? [`--force-device-scale-factor=${deviceScaleFactor}`] : [])
        ],
    });
}

// A browser context in UTC (the game's clock is the page's local time), in English unless
// `locale` says otherwise.  Every request is recorded; any to another host than the server is
// refused.  Unless `offline` is set, the page's service worker is not run (each context would
// fetch the whole site for it), and unless `newcomer` is set, the player has seen how to play.
export async function newContext(browser, server, {offline = false, newcomer = false, ...options} = {}) {
    const context = await browser.newContext({
        timezoneId: 'UTC',
        locale: 'en-US',
        acceptDownloads: true,
        serviceWorkers: offline ? 'allow' : 'block',
        ...options,
    });
    if (!newcomer) {
        await context.addInitScript(() => localStorage.setItem('nuerata.howToPlay', 'seen'));
    }
    context.requests = [];
    const origin = new URL(server.url).origin;
    await context.route('**/*', (route) => {
        const url = route.request().url();
        context.requests.push(url);
        return new URL(url).origin === origin ? route.continue() : route.abort('blockedbyclient');
    });
    return context;
}

// Opens the page and waits until the game waits for its first key.  Errors of the page's
// scripts are collected in page.errors.
export async function openGame(context, server) {
    const page = await context.newPage();
    page.errors = [];
    page.on('pageerror', (error) => page.errors.push(error.message));
    page.on('console', (message) => {
        if (message.type() === 'error') {
            page.errors.push(message.text());
        }
    });
    await page.goto(server.url);
    await waitForKey(page);
    return page;
}

// Waits until the game has taken every key so far and waits for the next.
export async function waitForKey(page) {
    await page.waitForFunction(
        () => document.body.dataset.game === 'waiting', null, {timeout: 15000});
}

// Types `keys` one at a time, each once the game waits for it, as a player who watches the
// screen would.  A key is a Playwright key name, or "Shift+Enter" and the like.
export async function typeKeys(page, keys) {
    for (const key of keys) {
        await page.keyboard.press(key);
        await waitForKey(page);
    }
}

// The sample decks of the site, by name.
export function sampleDecks() {
    const decks = {};
    for (const name of JSON.parse(fs.readFileSync(path.join(siteDir, 'decks/index.json')))) {
        decks[name] = fs.readFileSync(path.join(siteDir, 'decks', name));
    }
    return decks;
}

// The native build the page is tested against: its game and its tools.
const nativeBuild = process.env.NUERATA_REFERENCE_GAME ?
    path.resolve(path.dirname(process.env.NUERATA_REFERENCE_GAME), '..') :
    path.join(sourceDir, 'build');

// The card data file `nuerata import` makes of a deck source (UTF-8 text).
export function nativeImport(source) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'nuerata-import-'));
    try {
        fs.writeFileSync(path.join(folder, 'deck.txt'), source);
        execFileSync(path.join(nativeBuild, 'nuerata'), ['import', 'deck.txt', 'deck.dat'],
                     {cwd: folder, stdio: 'ignore'});
        return fs.readFileSync(path.join(folder, 'deck.dat'));
    } finally {
        fs.rmSync(folder, {recursive: true, force: true});
    }
}

// What `nuerata check` says of a card data file `name` holding `bytes`: {status, output}.
export function nativeCheck(name, bytes) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'nuerata-check-'));
    try {
        fs.writeFileSync(path.join(folder, name), bytes);
        const run = spawnSync(path.join(nativeBuild, 'nuerata'), ['check', name],
                              {cwd: folder, encoding: 'utf8'});
        return {status: run.status, output: run.stdout + run.stderr};
    } finally {
        fs.rmSync(folder, {recursive: true, force: true});
    }
}

// What `nuerata works --image --text` makes of the last work of the rata.txt `works`: the PNG's
// bytes and the share text, without its line end.
export function nativeShare(works) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'nuerata-share-'));
    try {
        fs.writeFileSync(path.join(folder, 'rata.txt'), works);
        const text = execFileSync(
            path.join(nativeBuild, 'nuerata'),
            ['works', '--image', 'work.png', '--text', 'rata.txt'], {cwd: folder, encoding: 'utf8'});
        return {png: fs.readFileSync(path.join(folder, 'work.png')), text: text.replace(/\n$/, '')};
    } finally {
        fs.rmSync(folder, {recursive: true, force: true});
    }
}

// The pixels of a PNG as the browser decodes it, without colour management: {width, height,
// rgba}, rgba a Buffer.
export async function pngPixels(page, png) {
    const {width, height, base64} = await page.evaluate(async (bytes) => {
        const bitmap = await createImageBitmap(
            new Blob([new Uint8Array(bytes)], {type: 'image/png'}),
            {colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const context = canvas.getContext('2d');
        context.drawImage(bitmap, 0, 0);
        const data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
        let text = '';
        for (let i = 0; i < data.length; i += 0x8000) {
            text += String.fromCharCode(...data.subarray(i, i + 0x8000));
        }
        return {width: bitmap.width, height: bitmap.height, base64: btoa(text)};
    }, [...png]);
    return {width, height, rgba: Buffer.from(base64, 'base64')};
}

// The native game on the headless host (tests/system/page_reference_game.cpp): plays `keys`
// with `files` (name: bytes) in its folder at the calendar second `seconds`.  Its exit status
// tells whether the game ended with the last key (0) or waits for another (3).
function runNative(files, seconds, keys, expectedStatus) {
    const binary = process.env.NUERATA_REFERENCE_GAME ||
        path.join(sourceDir, 'build/tests/page_reference_game');
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'nuerata-native-'));
    try {
        fs.mkdirSync(path.join(folder, 'in'));
        for (const [name, bytes] of Object.entries(files)) {
            fs.writeFileSync(path.join(folder, 'in', name), bytes);
        }
        const run = spawnSync(
            binary, [path.join(folder, 'in'), String(seconds), path.join(folder, 'out'), ...keys]);
        if (run.status !== expectedStatus) {
            throw new Error(
                `page_reference_game ended with ${run.status}, not ${expectedStatus}: ` +
                String(run.stderr || run.error));
        }
        const works = path.join(folder, 'out/rata.txt');
        return {
            works: fs.existsSync(works) ? fs.readFileSync(works) : Buffer.alloc(0),
            frame: fs.readFileSync(path.join(folder, 'out/frame.rgba')),
        };
    } finally {
        fs.rmSync(folder, {recursive: true, force: true});
    }
}

// The rata.txt the native game leaves when `keys` play it to its end (empty when none).
export function nativeGame(files, seconds, keys) {
    return runNative(files, seconds, keys, 0).works;
}

// The screen, as the native pixel display draws it, on which the native game waits for the
// key after `keys`: 640 x 400 RGBA pixels.
export function nativeFrame(files, seconds, keys) {
    return runNative(files, seconds, keys, 3).frame;
}

// The frame a canvas of the page shows (the game's screen, or the studio's deal), as it was
// drawn before it was scaled: 640 x 400 RGBA pixels.
export async function canvasFrame(page, id = 'screen') {
    const base64 = await page.evaluate((canvasId) => {
        const canvas = document.getElementById(canvasId).frame;
        const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        let text = '';
        for (let i = 0; i < data.length; i += 0x8000) {
            text += String.fromCharCode(...data.subarray(i, i + 0x8000));
        }
        return btoa(text);
    }, id);
    return Buffer.from(base64, 'base64');
}

// Checks that the canvas shows `expected` (RGBA), pixel for pixel.  When it does not, both are
// written as PPM images into the temporary folder, for a person to look at.
export async function expectFrame(page, expected, name, id = 'screen') {
    const shown = await canvasFrame(page, id);
    if (shown.equals(expected)) {
        return;
    }
    let first = 0;
    while (first < shown.length && shown[first] === expected[first]) {
        first += 1;
    }
    const pixel = Math.floor(first / 4);
    const files = [];
    for (const [which, rgba] of [['page', shown], ['native', expected]]) {
        const file = path.join(os.tmpdir(), `nuerata-${name}-${which}.ppm`);
        const rgb = Buffer.alloc(640 * 400 * 3);
        for (let i = 0; i < 640 * 400; ++i) {
            rgba.copy(rgb, i * 3, i * 4, i * 4 + 3);
        }
        fs.writeFileSync(file, Buffer.concat([Buffer.from('P6\n640 400\n255\n'), rgb]));
        files.push(file);
    }
    throw new Error(
        `the ${name} screen differs from the native frame first at x ${pixel % 640}, ` +
        `y ${Math.floor(pixel / 640)}; see ${files.join(' and ')}`);
}

// A card data file as the PC-98 has it: the lines joined with CR LF.  A line is a string of
// ASCII or a Buffer of any bytes.
export function deckFile({genre, dealSize = 4, symbols = false, connectors = ['ga', 'wo'], cards}) {
    const lines = [
        'genr', genre, 'draw', String(dealSize), 'code', symbols ? 'on' : 'off', 'conj',
        ...connectors, 'card', ...cards
    ];
    return Buffer.concat(
        lines.map((line) => Buffer.concat([Buffer.from(line, 'latin1'), Buffer.from('\r\n')])));
}

// rata.txt as the bar's "Download works" gives it.
export async function downloadWorks(page) {
    const [download] =
        await Promise.all([page.waitForEvent('download'), page.click('#download-works')]);
    return fs.readFileSync(await download.path());
}

// Types the keys of a whole game, the last of which ends it, and waits for the page's end.
export async function playGame(page, keys) {
    await typeKeys(page, keys.slice(0, -1));
    await page.keyboard.press(keys[keys.length - 1]);
    await page.waitForFunction(() => document.body.dataset.game === 'over');
}

// Adds `files` (name: bytes) with the bar's file picker.
export async function pickDecks(page, files) {
    await page.setInputFiles(
        '#deck-picker',
        Object.entries(files).map(
            ([name, bytes]) => ({name, mimeType: 'application/octet-stream', buffer: bytes})));
}

// Drops `files` (name: bytes) on the page, as a file manager would.
export async function dropDecks(page, files) {
    const transfer = await page.evaluateHandle((entries) => {
        const data = new DataTransfer();
        for (const [name, bytes] of entries) {
            data.items.add(new File([new Uint8Array(bytes)], name));
        }
        return data;
    }, Object.entries(files).map(([name, bytes]) => [name, [...bytes]]));
    await page.dispatchEvent('#screen', 'dragover', {dataTransfer: transfer});
    await page.dispatchEvent('#screen', 'drop', {dataTransfer: transfer});
}

// Records what the page asks of WebAudio, in window.audioLog: the oscillators made and the
// levels set.  Runs in the page, as an init script.
export function recordAudio() {
    window.audioLog = [];
    const createOscillator = AudioContext.prototype.createOscillator;
    AudioContext.prototype.createOscillator = function() {
        const oscillator = createOscillator.call(this);
        window.audioLog.push('oscillator');
        const setFrequency = oscillator.frequency.setValueAtTime.bind(oscillator.frequency);
        oscillator.frequency.setValueAtTime = (value, time) => {
            window.audioLog.push(`${oscillator.type} ${value} Hz`);
            return setFrequency(value, time);
        };
        return oscillator;
    };
    const createGain = AudioContext.prototype.createGain;
    AudioContext.prototype.createGain = function() {
        const gain = createGain.call(this);
        const setLevel = gain.gain.setValueAtTime.bind(gain.gain);
        gain.gain.setValueAtTime = (value, time) => {
            window.audioLog.push(value > 0 ? 'on' : 'off');
            return setLevel(value, time);
        };
        return gain;
    };
}

// Starts the page's server and a browser before a test file's tests, hands both to `use`, and
// stops them after the last test.
export function withServerAndBrowser(use) {
    let server;
    let browser;
    before(async () => {
        server = await startServer();
        browser = await launchBrowser();
        use(server, browser);
    });
    after(async () => {
        await browser?.close();
        server?.stop();
    });
}
