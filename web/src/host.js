// The page's side of the browser host: it shows the game's frames on the canvas, queues the
// player's keys for the game, sounds the beeper, keeps the game's files in the browser
// (IndexedDB) and runs the bar below the screen.  Bundled into the site's host.js, which runs
// before the game's module (nuerata.js): the game reaches the page as Module.page.
import {Bar} from './bar.js';
import {Beeper} from './beeper.js';
import {Gamepads} from './gamepad.js';
import {compiledWasm, GameModule, runGameScriptAgain} from './game_module.js';
import {HowToPlay} from './how_to_play.js';
import {Keyboard, takeKey} from './keys.js';
import {startLanguage} from './language.js';
import {keepOffline, openedFromFile} from './offline.js';
import {Pad} from './pad.js';
import {Page} from './page.js';
import {PaletteSwitch} from './palette.js';
import {CanvasScreen} from './canvas_screen.js';
import {ScreenReader} from './screen_reader.js';
import {listenToShare} from './share.js';
import {FileStore} from './storage.js';
import {text} from './texts.js';

const canvas = document.getElementById('screen');
const screen = new CanvasScreen(canvas, document.getElementById('stage'));
const screenText =
    new ScreenReader(document.getElementById('screen-text'), document.getElementById('screen-news'));
const ended = document.getElementById('ended');
const bar = new Bar();
const palette = new PaletteSwitch(document.getElementById('palette'));
startLanguage(document.getElementById('language'), () => {
    bar.showSound();
    palette.show();
    screen.focus();
});
let pad = null;
let asking = false;  // whether the game asks a yes-or-no question

const page = new Page({
    screen,
    store: new FileStore(),
    beeper: new Beeper(),
    firstDeck: new URLSearchParams(location.search).get('play'),
    view: {
        report: (message, isError) => bar.report(message, isError),
        hasError: () => bar.hasError(),
        worksAvailable: (available) => bar.worksAvailable(available),
        setGameState: (state) => {
            document.body.dataset.game = state;
        },
        showEnded: (shown) => {
            ended.hidden = !shown;
        },
        focus: () => screen.focus(),
        showAnswers: (question) => {
            asking = question;
            pad.showAnswers(question);
        },
        showText: (rows, news) => screenText.show(rows, news),
        played: () => bar.reportPassed(),
    },
});
const keyboard = new Keyboard(canvas, page);
pad = new Pad(
    document.getElementById('pad'), document.getElementById('pad-toggle'),
    (action, key, shift) => takeKey(page, action, key, shift), screen);
pad.show();  // before the page is first painted (the script blocks it till then)
new Gamepads(
    (action, key, shift) => takeKey(page, action, key, shift), () => asking, (connected) => {
        document.getElementById('gamepad-help').hidden = !connected;
    });

// Start: the game's code compiles, the decks load and the store opens all at once; the game
// starts once all are there.
let moduleReady = null;
const gameModule = new Promise((resolve) => {
    moduleReady = resolve;
});
bar.listen(page, screen, gameModule, palette);
listenToShare(document.querySelectorAll('[data-share]'), {
    game: gameModule,
    works: () => page.works(),
    report: (message, isError) => bar.report(message, isError),
    done: () => screen.focus(),
});
keepOffline(document.getElementById('update'));
const howToPlay = new HowToPlay(
    document.getElementById('how-to-play'), document.getElementById('how-to-play-button'),
    () => screen.focus());
if (openedFromFile()) {
    document.getElementById('from-file').hidden = false;
    page.view.setGameState('failed');
} else {
    howToPlay.openAtFirstVisit();
}

const loaded = page.load();
keepStorage();
// Why the game's code could not be loaded: an Error, with `dropped` set when a damaged copy of
// it was dropped from the page's cache (which only the network can make good).
const codeFailed = (error) => {
    page.failed(error.dropped ? text('gameCodeDropped') : text('gameNotLoaded', error.message));
};
const module = {
    page,
    instantiateWasm: compiledWasm('nuerata.wasm', codeFailed),
    onRuntimeInitialized: async () => {
        const game = new GameModule(module);
        keyboard.gameKeyCodes = game.keyCodes();
        palette.drawWith(game);
        moduleReady(game);
        try {
            await loaded;
        } catch (error) {
            page.failed(text('decksNotLoaded', error.message));
            return;
        }
        page.view.setGameState('running');
        screen.focus();
        page.chooseFirstDeck();
        module.callMain([]);
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
};
window.Module = module;
// The game's script (nuerata.js) comes after this one and has run by the time the document is
// read.  When it has not set the module up, it is fetched anew once.
document.addEventListener('DOMContentLoaded', () => {
    if (!module.callMain && !openedFromFile()) {
        runGameScriptAgain('nuerata.js', module).catch(codeFailed);
    }
});

// Asks the browser to keep the page's files even when it runs short of room; the bar says so
// when it will not, since the works could then be cleared.  body[data-storage] tells once the
// browser has answered.
async function keepStorage() {
    let kept = true;
    try {
        kept = !navigator.storage?.persist || (await navigator.storage.persisted()) ||
            (await navigator.storage.persist());
    } catch {
        kept = false;
    }
    if (!kept) {
        bar.storageNotKept();
    }
    document.body.dataset.storage = kept ? 'kept' : 'not kept';
}
