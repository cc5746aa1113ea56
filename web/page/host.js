// The page's side of the browser host: it shows the game's frames on the canvas, queues the
// player's keys for the game, sounds the beeper, keeps the game's files in the browser
// (IndexedDB) and runs the bar below the screen.  The game (nuerata.js, nuerata.wasm) reaches it
// as Module.page; src/hosts/wasm/js_page.cpp makes the calls.
'use strict';

(() => {
    const FRAME_WIDTH = 640;
    const FRAME_HEIGHT = 400;
    const WORKS_FILE = 'rata.txt';
    // Names the game lists: printable ASCII ending in .dat (any case).
    const DECK_NAME = /^[\x20-\x7E]{1,60}\.dat$/i;
    const MAX_DECK_BYTES = 1 << 20;
    const BEEP_VOLUME = 0.08;

    // The keys the game uses: the browser does nothing else with them (no scrolling, no focus
    // moving), nor with the letters, which it would otherwise not use either.
    const GAME_KEYS =
        new Set(['Escape', 'Enter', 'Tab', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', ' ']);
    // Key event actions, as src/hosts/browser/page_keys.hpp numbers them.
    const PRESS = 0;
    const REPEAT = 1;
    const RELEASE = 2;
    const RELEASE_ALL = 3;

    const canvas = document.getElementById('screen');
    const context = canvas.getContext('2d', {alpha: false});
    const status = document.getElementById('status');
    const ended = document.getElementById('ended');
    const downloadButton = document.getElementById('download-works');
    const viewButton = document.getElementById('view-works');
    const soundButton = document.getElementById('sound');
    const picker = document.getElementById('deck-picker');

    function setGameState(state) { document.body.dataset.game = state; }

    function report(message, isError = false) {
        status.textContent = message;
        status.classList.toggle('error', isError);
    }

    // ---- Storage: one IndexedDB store of files, the name as key, the bytes as value. ----

    class FileStore {
        constructor() { this.db = null; }

        async open() {
            this.db = await new Promise((resolve, reject) => {
                const request = indexedDB.open('nuerata', 1);
                request.onupgradeneeded = () => request.result.createObjectStore('files');
                request.onsuccess = () => resolve(request.result);
                request.onerror = () => reject(request.error);
            });
        }

        async readAll() {
            const files = new Map();
            if (!this.db) {
                return files;
            }
            await new Promise((resolve, reject) => {
                const request = this.db.transaction('files').objectStore('files').openCursor();
                request.onsuccess = () => {
                    const cursor = request.result;
                    if (!cursor) {
                        resolve();
                        return;
                    }
                    files.set(String(cursor.key), new Uint8Array(cursor.value));
                    cursor.continue();
                };
                request.onerror = () => reject(request.error);
            });
            return files;
        }

        // Resolves once the bytes are stored; rejects when the browser refused them.
        put(name, bytes) {
            if (!this.db) {
                return Promise.reject(new Error('the browser keeps no files for this page'));
            }
            return new Promise((resolve, reject) => {
                const transaction = this.db.transaction('files', 'readwrite');
                transaction.oncomplete = () => resolve();
                transaction.onabort = () => reject(transaction.error || new Error('aborted'));
                transaction.onerror = () => reject(transaction.error || new Error('failed'));
                transaction.objectStore('files').put(bytes, name);
            });
        }
    }

    // ---- Text of the saved works: Shift-JIS, with the NEC box-drawing row. ----

    // The browser's Shift-JIS decoder does not know the NEC row 0x86A2-0x86ED; it is U+2500 on.
    function decodeShiftJis(bytes) {
        const decoder = new TextDecoder('shift_jis');
        let text = '';
        let start = 0;
        let i = 0;
        while (i < bytes.length) {
            const byte = bytes[i];
            const lead = (byte >= 0x81 && byte <= 0x9f) || (byte >= 0xe0 && byte <= 0xfc);
            if (!lead || i + 1 >= bytes.length) {
                i += 1;
                continue;
            }
            const trail = bytes[i + 1];
            if (byte === 0x86 && trail >= 0xa2 && trail <= 0xed) {
                text += decoder.decode(bytes.subarray(start, i));
                text += String.fromCharCode(0x2500 + trail - 0xa2);
                start = i + 2;
            }
            i += 2;
        }
        return (text + decoder.decode(bytes.subarray(start))).replace(/\r\n/g, '\n');
    }

    // ---- The beeper: one square-wave oscillator, heard through a gain switched on and off. ----

    class Beeper {
        constructor() {
            this.audio = null;
            this.gain = null;
            this.oscillator = null;
            this.muted = localStorage.getItem('nuerata.sound') === 'off';
        }

        // Browsers let a page sound only after the player did something: the first key.
        start() {
            if (this.audio || typeof AudioContext === 'undefined') {
                return;
            }
            this.audio = new AudioContext();
            this.gain = this.audio.createGain();
            this.gain.gain.value = 0;
            this.oscillator = this.audio.createOscillator();
            this.oscillator.type = 'square';
            this.oscillator.connect(this.gain).connect(this.audio.destination);
            this.oscillator.start();
        }

        tone(hertz) {
            if (!this.audio) {
                return;
            }
            const now = this.audio.currentTime;
            if (hertz > 0) {
                this.oscillator.frequency.setValueAtTime(hertz, now);
            }
            this.gain.gain.setValueAtTime(hertz > 0 && !this.muted ? BEEP_VOLUME : 0, now);
        }

        setMuted(muted) {
            this.muted = muted;
            localStorage.setItem('nuerata.sound', muted ? 'off' : 'on');
            if (muted) {
                this.tone(0);
            }
        }
    }

    // ---- The page object the game calls. ----

    class Page {
        constructor() {
            this.keys = [];
            this.wake = null;
            this.files = new Map();
            this.names = [];
            this.store = new FileStore();
            this.beeper = new Beeper();
            this.image = null;
            this.frame = null;
            this.endGame = null;
            this.restartRequested = false;
            this.keysThisGame = 0;
            // Other tabs of the page share the stored files: each tells the others what it
            // stored, so that a save in one never overwrites the works another saved.
            this.tabs = typeof BroadcastChannel === 'undefined' ?
                null :
                new BroadcastChannel('nuerata-files');
            if (this.tabs) {
                this.tabs.onmessage = ({data}) => {
                    this.files.set(data.name, data.bytes);
                    this.filesChanged();
                };
            }
        }

        // The sample decks of the site, then what the browser kept (the player's decks and the
        // saved works), which wins over a sample deck of the same name.
        async load() {
            const index = await fetch('decks/index.json').then((response) => response.json());
            for (const name of index) {
                const response = await fetch('decks/' + encodeURIComponent(name));
                if (response.ok) {
                    this.files.set(name, new Uint8Array(await response.arrayBuffer()));
                }
            }
            try {
                await this.store.open();
                for (const [name, bytes] of await this.store.readAll()) {
                    this.files.set(name, bytes);
                }
            } catch (error) {
                report(
                    'This browser keeps no files for the page: decks and works cannot be ' +
                        'saved (' + error.message + ')',
                    true);
            }
            this.filesChanged();
        }

        filesChanged() {
            this.names = [...this.files.keys()];
            const hasWorks = this.files.has(WORKS_FILE);
            downloadButton.disabled = !hasWorks;
            viewButton.disabled = !hasWorks;
        }

        // Called by the game.

        showFrame(rgba, x, y, width, height) {
            if (!this.frame || this.frame.buffer !== rgba.buffer ||
                this.frame.byteOffset !== rgba.byteOffset) {
                // A new view whenever the game's memory grew (the old one is then detached).
                this.frame = rgba;
                this.image = new ImageData(
                    new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length), FRAME_WIDTH,
                    FRAME_HEIGHT);
            }
            context.putImageData(this.image, 0, 0, x, y, width, height);
        }

        wait(timeoutMs) {
            if (this.keys.length > 0 || this.restartRequested) {
                return Promise.resolve();
            }
            return new Promise((resolve) => {
                let timer = null;
                this.wake = () => {
                    if (timer !== null) {
                        clearTimeout(timer);
                    }
                    this.wake = null;
                    setGameState('running');
                    resolve();
                };
                if (timeoutMs >= 0) {
                    timer = setTimeout(this.wake, timeoutMs);
                } else {
                    setGameState('waiting');
                }
            });
        }

        takeKeyEvent() { return this.keys.shift() || null; }

        // Whether the game is to start anew (it had no key yet when the player added decks).
        takeRestart() {
            const restart = this.restartRequested;
            this.restartRequested = false;
            if (restart) {
                this.keys = [];
                this.keysThisGame = 0;
            }
            return restart;
        }

        fileNames() { return this.names; }

        readFile(name) { return this.files.get(name) || null; }

        async storeFile(name, bytes) {
            try {
                await this.store.put(name, bytes);
            } catch (error) {
                report(
                    'Not saved: the browser could not store ' + name + ' (' +
                        (error.name || error.message) + ')',
                    true);
                return false;
            }
            this.files.set(name, bytes);
            this.filesChanged();
            this.tabs?.postMessage({name, bytes});
            if (status.classList.contains('error')) {
                report('');  // the browser stores again
            }
            return true;
        }

        tone(hertz) { this.beeper.tone(hertz); }

        question(asking) { showAnswers(asking); }

        gameOver() {
            setGameState('over');
            ended.hidden = false;
            return new Promise((resolve) => {
                this.endGame = () => {
                    this.endGame = null;
                    ended.hidden = true;
                    this.keys = [];
                    this.keysThisGame = 0;
                    setGameState('running');
                    resolve();
                    canvas.focus();
                };
            });
        }

        failed(what) {
            setGameState('failed');
            report('The game stopped: ' + what, true);
        }

        // From the page.

        queueKey(action, key, shift) {
            this.keys.push({action, key, shift});
            if (action !== RELEASE_ALL) {
                this.keysThisGame += 1;
            }
            if (this.wake) {
                this.wake();
            }
        }

        async addDecks(fileList) {
            const added = [];
            const refused = [];
            for (const file of fileList) {
                if (!DECK_NAME.test(file.name)) {
                    refused.push(file.name + ' (only .dat files with plain ASCII names)');
                    continue;
                }
                if (file.size > MAX_DECK_BYTES) {
                    refused.push(file.name + ' (larger than 1 MiB)');
                    continue;
                }
                const bytes = new Uint8Array(await file.arrayBuffer());
                if (await this.storeFile(file.name, bytes)) {
                    added.push(file.name);
                } else {
                    return;  // storeFile reported it
                }
            }
            const told = [];
            if (added.length > 0) {
                told.push('Added ' + added.join(', '));
            }
            if (refused.length > 0) {
                told.push('Not added: ' + refused.join(', '));
            }
            if (told.length > 0) {
                report(told.join('; '), refused.length > 0);
            }
            // A game nobody has touched yet starts anew, so that its list shows the new decks.
            if (added.length > 0 && this.keysThisGame === 0 && !this.endGame) {
                this.restartRequested = true;
                if (this.wake) {
                    this.wake();
                }
            }
        }

        downloadWorks() {
            const bytes = this.files.get(WORKS_FILE);
            if (!bytes) {
                return;
            }
            const url = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
            const link = document.createElement('a');
            link.href = url;
            link.download = WORKS_FILE;
            document.body.append(link);
            link.click();
            link.remove();
            setTimeout(() => URL.revokeObjectURL(url), 10000);
        }

        viewWorks() {
            const bytes = this.files.get(WORKS_FILE);
            document.getElementById('works-text').textContent = bytes ? decodeShiftJis(bytes) : '';
            document.getElementById('works').showModal();
        }
    }

    const page = new Page();

    // ---- Keys. ----

    // A key going down or up, from the keyboard or the pad.  Between games, RETURN and SPACE
    // start the next; the game does not see them.  Returns whether the page took the key.
    function gameKey(action, key, shift) {
        if (page.endGame) {
            if (action === PRESS && (key === 'Enter' || key === ' ')) {
                page.endGame();
            }
            return key === 'Enter' || key === ' ';
        }
        if (action !== RELEASE) {
            page.beeper.start();
        }
        page.queueKey(action, key, shift);
        return true;
    }

    function onKey(event, down) {
        if (event.ctrlKey || event.altKey || event.metaKey) {
            return;  // the browser's own shortcuts
        }
        const action = !down ? RELEASE : event.repeat ? REPEAT : PRESS;
        if (gameKey(action, event.key, event.shiftKey) &&
            (GAME_KEYS.has(event.key) || event.key.length === 1)) {
            event.preventDefault();
        }
    }

    canvas.addEventListener('keydown', (event) => onKey(event, true));
    canvas.addEventListener('keyup', (event) => onKey(event, false));
    // Keys released while the page had no focus are never reported.
    canvas.addEventListener('blur', () => page.queueKey(RELEASE_ALL, '', false));
    canvas.addEventListener('pointerdown', () => canvas.focus());

    // ---- The pad: the game's keys on the screen, for touch. ----
    //
    // A touch presses its key and the touch's end releases it, as a key goes down and up; a
    // held arrow repeats as a held key does.  SHIFT is held while touched, for the keys touched
    // meanwhile, or, tapped alone, latched for the next key.

    const pad = document.getElementById('pad');
    const padToggle = document.getElementById('pad-toggle');
    const shiftButton = pad.querySelector('[data-key="Shift"]');
    const REPEAT_DELAY_MS = 500;
    const REPEAT_INTERVAL_MS = 50;
    const REPEATING = new Set(['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight']);

    const shift = {touched: false, latched: false, usedWhileTouched: false};
    const held = new Map();  // touch or mouse -> {button, key, timer}

    function shiftIsDown() { return shift.touched || shift.latched; }

    function showShift() { shiftButton.setAttribute('aria-pressed', String(shiftIsDown())); }

    // The key a button types: the letters in upper case with SHIFT, as the keyboard types them.
    function keyOf(button) {
        const key = button.dataset.key;
        return key.length === 1 && shiftIsDown() ? key.toUpperCase() : key;
    }

    function pressButton(pointer, button) {
        if (button.dataset.key === 'Shift') {
            shift.touched = true;
            shift.usedWhileTouched = false;
            if (!shift.latched) {
                gameKey(PRESS, 'Shift', true);
            }
            showShift();
            return;
        }
        if (shift.touched) {
            shift.usedWhileTouched = true;
        }
        const key = keyOf(button);
        const entry = {button, key, timer: null};
        held.set(pointer, entry);
        button.classList.add('down');
        gameKey(PRESS, key, shiftIsDown());
        if (REPEATING.has(key)) {
            entry.timer = setTimeout(function repeat() {
                gameKey(REPEAT, key, shiftIsDown());
                entry.timer = setTimeout(repeat, REPEAT_INTERVAL_MS);
            }, REPEAT_DELAY_MS);
        }
    }

    function releaseShift() {
        shift.latched = false;
        gameKey(RELEASE, 'Shift', false);
    }

    function releaseButton(pointer, button) {
        if (button.dataset.key === 'Shift') {
            shift.touched = false;
            if (shift.latched || shift.usedWhileTouched) {
                releaseShift();  // a second tap ends the latch; a hold ends with its touch
            } else {
                shift.latched = true;  // tapped alone: held for the next key
            }
            showShift();
            return;
        }
        const entry = held.get(pointer);
        if (!entry) {
            return;
        }
        held.delete(pointer);
        clearTimeout(entry.timer);
        entry.button.classList.remove('down');
        gameKey(RELEASE, entry.key, shiftIsDown());
        if (shift.latched && !shift.touched) {
            releaseShift();
            showShift();
        }
    }

    function buttonOf(target) {
        return target instanceof Element ? target.closest('#pad button') : null;
    }

    pad.addEventListener('touchstart', (event) => {
        event.preventDefault();  // no mouse events after it, no zoom, no focus taken
        for (const touch of event.changedTouches) {
            const button = buttonOf(touch.target);
            if (button && !button.hidden) {
                pressButton(touch.identifier, button);
            }
        }
    }, {passive: false});
    for (const type of ['touchend', 'touchcancel']) {
        pad.addEventListener(type, (event) => {
            event.preventDefault();
            for (const touch of event.changedTouches) {
                const button = buttonOf(touch.target);
                if (button) {
                    releaseButton(touch.identifier, button);
                }
            }
        }, {passive: false});
    }
    // A mouse works the pad too, where the player asked for it.
    pad.addEventListener('mousedown', (event) => {
        event.preventDefault();  // the screen keeps the keyboard
        const button = buttonOf(event.target);
        if (button && !button.hidden) {
            pressButton('mouse', button);
            window.addEventListener('mouseup', () => releaseButton('mouse', button), {once: true});
        }
    });

    // The answers to the game's yes-or-no question, while it asks one.
    function showAnswers(asking) {
        for (const button of pad.querySelectorAll('.answer')) {
            button.hidden = !asking;
        }
    }

    // The pad is shown on touch screens and narrow pages, or when the player asks for it.
    const padWanted = () => localStorage.getItem('nuerata.pad');
    function showPad() {
        const wanted = padWanted();
        const automatic = matchMedia('(pointer: coarse)').matches || window.innerWidth < 640;
        const shown = wanted === null ? automatic : wanted === 'on';
        document.body.classList.toggle('with-pad', shown);
        padToggle.setAttribute('aria-pressed', String(shown));
        fitScreen();
    }
    padToggle.addEventListener('click', () => {
        localStorage.setItem(
            'nuerata.pad', document.body.classList.contains('with-pad') ? 'off' : 'on');
        showPad();
        canvas.focus();
    });

    // ---- Scaling: the largest whole factor that fits, pixels kept square and sharp. ----

    // Below the frame's own size (a phone) the screen is made as large as fits, in a fraction.
    function fitScreen() {
        const stage = document.getElementById('stage');
        const fit = Math.min(stage.clientWidth / FRAME_WIDTH, stage.clientHeight / FRAME_HEIGHT);
        const scale = fit >= 1 ? Math.floor(fit) : Math.max(fit, 0.1);
        canvas.style.width = FRAME_WIDTH * scale + 'px';
        canvas.style.height = FRAME_HEIGHT * scale + 'px';
    }

    window.addEventListener('resize', () => showPad());

    // ---- The bar. ----

    function backToGame() {
        if (!document.getElementById('works').open) {
            canvas.focus();
        }
    }

    document.getElementById('add-decks').addEventListener('click', () => picker.click());
    picker.addEventListener('change', async () => {
        await page.addDecks([...picker.files]);
        picker.value = '';
        backToGame();
    });
    downloadButton.addEventListener('click', () => {
        page.downloadWorks();
        backToGame();
    });
    viewButton.addEventListener('click', () => page.viewWorks());
    document.getElementById('works').addEventListener('close', () => canvas.focus());
    document.getElementById('new-game').addEventListener('click', () => {
        if (page.endGame) {
            page.endGame();
        }
    });

    function showSound() {
        soundButton.textContent = page.beeper.muted ? 'Sound: off' : 'Sound: on';
        soundButton.setAttribute('aria-pressed', String(!page.beeper.muted));
    }
    soundButton.addEventListener('click', () => {
        page.beeper.setMuted(!page.beeper.muted);
        showSound();
        backToGame();
    });
    showSound();

    // Decks dropped anywhere on the page.
    window.addEventListener('dragover', (event) => {
        event.preventDefault();
        document.body.classList.add('dropping');
    });
    window.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
    window.addEventListener('drop', async (event) => {
        event.preventDefault();
        document.body.classList.remove('dropping');
        await page.addDecks([...event.dataTransfer.files]);
        backToGame();
    });

    // ---- Start: the files first, then the game. ----

    const loaded = page.load();
    window.Module = {
        page,
        onRuntimeInitialized: async () => {
            try {
                await loaded;
            } catch (error) {
                page.failed('the sample decks could not be loaded (' + error.message + ')');
                return;
            }
            showPad();
            setGameState('running');
            canvas.focus();
            Module.callMain([]);
        },
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
    };
})();
