// The saved works (rata.txt) outside the game: shown as `nuerata works` lists them, downloaded as
// the game's Shift-JIS file or as UTF-8 text, and restored from a rata.txt the player gives.
import {downloadFile, WORKS_FILE} from './files.js';
import {text} from './texts.js';

export const UTF8_WORKS_FILE = 'rata-utf8.txt';

const utf8 = new TextEncoder();

// How many games and works a listing of saved works holds: a game's line starts with its date,
// each work's line with two blanks.
export function worksSummary(listing) {
    const lines = listing.split('\n').filter((line) => line !== '');
    const works = lines.filter((line) => line.startsWith('  ')).length;
    return {games: lines.length - works, works};
}

// The saved works `stored` with `restored` after them, as if the game had gone on saving: each
// game's header starts by ending the line before it.
export function appendedWorks(stored, restored) {
    const joined = new Uint8Array(stored.length + restored.length);
    joined.set(stored);
    joined.set(restored, stored.length);
    return joined;
}

export function downloadWorks(bytes) { downloadFile(bytes, WORKS_FILE); }

// The viewer, a modal dialog: the listing and both downloads.  `game` is the game's module.
export class WorksViewer {
    constructor(dialog, game) {
        this.dialog = dialog;
        this.game = game;
        this.bytes = null;
        dialog.querySelector('#works-sjis')
            .addEventListener('click', () => downloadWorks(this.bytes));
        dialog.querySelector('#works-utf8').addEventListener('click', async () => {
            downloadFile(utf8.encode((await this.game).utf8Of(this.bytes)), UTF8_WORKS_FILE);
        });
    }

    // Shows the works `bytes`, or says there are none yet (null).
    async show(bytes) {
        this.bytes = bytes;
        this.dialog.querySelector('#works-text').textContent =
            bytes ? (await this.game).listWorks(bytes) : text('restoreNothingStored');
        this.dialog.showModal();
    }
}

// "Restore works": shows what the chosen file holds beside what is stored, and takes it in as
// the player confirms, appended or in place of the stored works.  Replaced works stay offered
// as a download until the page is left.
export class WorksRestore {
    constructor(dialog, game, page, replacedButton) {
        this.dialog = dialog;
        this.game = game;
        this.page = page;
        this.replacedButton = replacedButton;
        this.replaced = null;
        dialog.querySelector('#restore-download').addEventListener('click', () => {
            downloadWorks(this.page.works());
        });
        replacedButton.addEventListener('click', () => downloadFile(this.replaced, WORKS_FILE));
    }

    // Resolves once the player chose, and the choice was stored.
    async offer(file) {
        const game = await this.game;
        const restored = new Uint8Array(await file.arrayBuffer());
        const holds = worksSummary(game.listWorks(restored));
        if (holds.works === 0 && holds.games === 0) {
            this.page.view.report(text('notWorks', file.name), true);
            return;
        }
        const stored = this.page.works() || new Uint8Array(0);
        const had = worksSummary(stored.length > 0 ? game.listWorks(stored) : '');
        const nothingStored = had.games === 0 && had.works === 0;
        this.show('#restore-holds', text('restoreHolds', file.name, holds.games, holds.works));
        this.show('#restore-text', game.listWorks(restored));
        this.show(
            '#restore-stored',
            nothingStored ? text('restoreNothingStored') :
                            text('restoreStored', had.games, had.works));
        this.show(
            '#restore-replace',
            nothingStored ? text('restoreReplaceEmpty') :
                            text('restoreReplace', had.games, had.works));
        this.dialog.querySelector('#restore-download').hidden = nothingStored;
        const choice = await this.choose();
        if (choice === 'append') {
            await this.store(appendedWorks(stored, restored), file.name);
        } else if (choice === 'replace') {
            if (await this.store(restored, file.name) && !nothingStored) {
                this.replaced = stored;
                this.replacedButton.hidden = false;
                this.page.view.report(text('restored', file.name) + '; ' + text('replacedKept'));
            }
        }
    }

    show(selector, shown) { this.dialog.querySelector(selector).textContent = shown; }

    choose() {
        this.dialog.returnValue = '';
        this.dialog.showModal();
        return new Promise((resolve) => {
            this.dialog.addEventListener(
                'close', () => resolve(this.dialog.returnValue), {once: true});
        });
    }

    async store(bytes, name) {
        if (!(await this.page.storeFile(WORKS_FILE, bytes))) {
            return false;  // storeFile reported it
        }
        this.page.view.report(text('restored', name));
        return true;
    }
}
