// What the pages ask of the game's modules.  The game's (nuerata.js, nuerata.wasm), besides
// running the game: the keys it takes and the text of its Shift-JIS bytes
// (src/hosts/browser/page_exports.hpp); a work's picture and text for Share
// (src/page/web_share.cpp); and the listing of saved works (src/page/web_works.cpp).  The
// studio's (nuerata_studio.js, nuerata_studio.wasm; studioModule()): a deck's findings, for the
// deck studio and for the game page's decks (src/page/web_check.cpp), and the studio's card data
// file and deal of its cards (src/page/web_studio.cpp), with the text of Shift-JIS bytes as well.
import {parseKeyCodes} from './keys.js';
import {dropCachedCopies, fetchAnew} from './offline.js';
import {FRAME_HEIGHT, FRAME_WIDTH} from './canvas_screen.js';

const utf8 = new TextEncoder();

// The game's code compiled from `url` (streamed as it arrives where the browser serves it as
// application/wasm); `init` is fetch's.
async function compileFrom(url, init = {}) {
    try {
        return await WebAssembly.compileStreaming(fetch(url, init));
    } catch {
        const response = await fetch(url, init);
        if (!response.ok) {
            throw new Error(url + ': ' + response.status + ' ' + response.statusText);
        }
        return WebAssembly.compile(await response.arrayBuffer());
    }
}

// The module's Module.instantiateWasm: the game's code, compiled from `url` while the page loads
// the rest, and instantiated with the imports the module gives.  Code that does not compile
// (a damaged copy in a cache) is dropped and fetched anew once.  `failed` hears why it could
// not be: an Error, with `dropped` set when a damaged copy was dropped.
export function compiledWasm(url, failed) {
    const compiled = compileFrom(url).catch(async () => {
        const dropped = await dropCachedCopies(url);
        try {
            return await compileFrom(url, {cache: 'reload'});
        } catch (error) {
            error.dropped = dropped;
            throw error;
        }
    });
    return (imports, receive) => {
        compiled.then((code) => WebAssembly.instantiate(code, imports))
            .then((instance) => receive(instance), failed);
        return {};
    };
}

// Runs the script `script` (an element whose src is set) in the page; resolves once it has run.
function run(script) {
    return new Promise((resolve, reject) => {
        script.onload = resolve;
        script.onerror = () => reject(new Error(script.src + ' could not be loaded'));
        document.head.append(script);
    });
}

// Runs the script `url` that did not set `module` up (a damaged copy in a cache, say) once
// more, fetched anew; resolves once it has, and rejects as compiledWasm's `failed` hears.
export async function runGameScriptAgain(url, module) {
    const dropped = await dropCachedCopies(url);
    try {
        await fetchAnew(url);  // the copy the script then runs, kept by the worker
        const script = document.createElement('script');
        script.src = url;
        await run(script);
        if (!module.callMain) {
            throw new Error(url + ' could not be run');
        }
    } catch (error) {
        error.dropped = dropped;
        throw error;
    }
}

let studio = null;

// Resolves to the studio's module (a GameModule), loaded at the first call: its script is added
// to the page, and its createStudioModule() compiles its code.  After a failure the next call
// tries again.
export function studioModule() {
    if (!studio) {
        const script = document.createElement('script');
        script.src = 'nuerata_studio.js';
        studio = run(script)
                     .then(() => window.createStudioModule())
                     .then((module) => new GameModule(module));
        studio.catch(() => {
            script.remove();
            studio = null;
            // A damaged copy of the module in a cache is fetched anew the next time.
            dropCachedCopies('nuerata_studio.js');
            dropCachedCopies('nuerata_studio.wasm');
        });
    }
    return studio;
}

export class GameModule {
    constructor(module) { this.module = module; }

    // The KeyboardEvent.code values the browser is to do nothing else with.
    keyCodes() {
        return parseKeyCodes(this.module.UTF8ToString(this.module._nuerata_game_key_codes()));
    }

    // Draws the screen in the palette `name`, 'pc98' or 'bright', from now on.
    setPalette(name) {
        this.withBytes([utf8.encode(name + '\0')], ([nameAt]) => this.module._nuerata_set_palette(nameAt));
    }

    // Shift-JIS bytes as the game's screen shows them, lines ending in a line feed.
    textOf(bytes) { return this.utf8Of(bytes).replace(/\r\n/g, '\n'); }

    // Shift-JIS bytes as the game's screen shows them, line ends kept as they are.
    utf8Of(bytes) {
        return this.withBytes([bytes], ([address]) =>
            this.module.UTF8ToString(this.module._nuerata_sjis_to_utf8(address, bytes.length)));
    }

    // A rata.txt's games and works, as `nuerata works` lists them (UTF-8, LF).
    listWorks(bytes) {
        return this.withBytes([bytes], ([address]) =>
            this.module.UTF8ToString(this.module._nuerata_list_works(address, bytes.length)));
    }

    // The checker's findings for the card data file `name` holding `text`, told in `language`
    // ('en' or 'ja'): [{line, column, severity, message}], line and column 0 for the whole file
    // or the whole line.
    findings(name, text, language) { return this.deckFindings(name, utf8.encode(text), language); }

    // The same for the bytes of a card data file (Shift-JIS or UTF-8).
    deckFindings(name, deck, language) {
        return this.withBytes([utf8.encode(name + '\0'), deck, utf8.encode(language + '\0')],
            ([nameAt, deckAt, languageAt]) => JSON.parse(this.module.UTF8ToString(
                this.module._nuerata_check_deck(nameAt, deckAt, deck.length, languageAt))));
    }

    // `text` as the game's card data file, as `nuerata import` makes it: {bytes} (Shift-JIS, CR
    // LF), or {errors} as findings when a character has no Shift-JIS code.
    cardFile(text, language) {
        const deck = utf8.encode(text);
        const module = this.module;
        return this.withBytes([deck, utf8.encode(language + '\0')], ([deckAt, languageAt]) => {
            const errors = JSON.parse(
                module.UTF8ToString(module._nuerata_import_deck(deckAt, deck.length, languageAt)));
            if (errors.length > 0) {
                return {errors};
            }
            const at = module._nuerata_imported_file();
            return {bytes: module.HEAPU8.slice(at, at + module._nuerata_imported_size())};
        });
    }

    // The game's first round with the deck `text`, dealt from `seed`: {pixels}, RGBA pixels of
    // the whole screen, and {rounds}, how many rounds the deck gives; or null when the game
    // deals no round.
    deal(text, seed) {
        const deck = utf8.encode(text);
        const module = this.module;
        return this.withBytes([deck], ([deckAt]) => {
            const at = module._nuerata_deal_preview(deckAt, deck.length, seed);
            return at === 0 ? null : {
                pixels: module.HEAPU8.slice(at, at + FRAME_WIDTH * FRAME_HEIGHT * 4),
                rounds: module._nuerata_deal_rounds(),
            };
        });
    }

    // The work on the screen, else the last of the saved works `works` (rata.txt's bytes, or
    // null), as a player shares it (src/page/web_share.cpp): {picture: {width, height, rgba},
    // text}, or null when there is no work.  The work on the screen is dated `today` (a Date).
    shareOf(works, today) {
        const module = this.module;
        const bytes = works || new Uint8Array(0);
        return this.withBytes([bytes], ([worksAt]) => {
            if (!module._nuerata_share_work(worksAt, bytes.length, today.getFullYear(),
                                            today.getMonth() + 1, today.getDate())) {
                return null;
            }
            const width = module._nuerata_share_picture_width();
            const height = module._nuerata_share_picture_height();
            const at = module._nuerata_share_picture();
            return {
                picture: {width, height, rgba: module.HEAPU8.slice(at, at + width * height * 4)},
                text: module.UTF8ToString(module._nuerata_share_text()),
            };
        });
    }

    // Calls `use` with the addresses of copies of `arrays` in the module's memory, freed after.
    withBytes(arrays, use) {
        const module = this.module;
        const addresses = arrays.map((bytes) => {
            const address = module._malloc(Math.max(bytes.length, 1));
            module.HEAPU8.set(bytes, address);
            return address;
        });
        try {
            return use(addresses);
        } finally {
            addresses.forEach((address) => module._free(address));
        }
    }
}
