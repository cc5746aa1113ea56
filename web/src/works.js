// The saved works (rata.txt) outside the game: shown as `nuerata works` lists them, downloaded as
// the game's Shift-JIS file or as UTF-8 text, and restored from a rata.txt the player gives.
// The works a restore replaced are kept in the browser (storage.js) until the player lets them
// go.
import {downloadFile, isShiftJisText, WORKS_FILE} from './files.js';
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

// Why a file given as saved works may be none, as the names of texts: not text (bytes that
// are no Shift-JIS text, as a picture or a program has), or no game's header in its listing
// `holds` (worksSummary's).
export function worksDoubts(bytes, holds) {
    const doubts = [];
    if (!isShiftJisText(bytes)) {
        doubts.push('restoreNotText');
    }
    if (holds.games === 0) {
        doubts.push('restoreNoGame');
    }
    return doubts;
}

export function downloadWorks(bytes) { downloadFile(bytes, WORKS_FILE); }

// The viewer, a modal dialog: the listing of the works `works()` gives and both downloads,
// shown anew while open whenever the works change.  `game` is the game's module.
export class WorksViewer {
    constructor(dialog, game, works) {
        this.dialog = dialog;
        this.game = game;
        this.works = works;
        this.bytes = null;
        dialog.querySelector('#works-sjis')
            .addEventListener('click', () => downloadWorks(this.bytes));
        dialog.querySelector('#works-utf8').addEventListener('click', async () => {
            downloadFile(utf8.encode((await this.game).utf8Of(this.bytes)), UTF8_WORKS_FILE);
        });
    }

    async show() {
        await this.list();
        this.dialog.showModal();
    }

    // The works have changed.
    async refresh() {
        if (this.dialog.open) {
            await this.list();
        }
    }

    async list() {
        const bytes = this.works();
        this.bytes = bytes;
        this.dialog.querySelector('#works-text').textContent =
            bytes ? (await this.game).listWorks(bytes) : text('restoreNothingStored');
    }
}

// "Restore works": shows what the chosen file holds beside what is stored, with a warning when
// it does not look like saved works, and takes it in as the player confirms, appended or in
// place of the stored works.  Replaced works are kept in the browser and offered as a download
// until the player forgets them.
export class WorksRestore {
    constructor(dialog, game, page, {downloadReplaced, forgetReplaced}) {
        this.dialog = dialog;
        this.game = game;
        this.page = page;
        this.replacedButtons = [downloadReplaced, forgetReplaced];
        this.replaced = null;
        dialog.querySelector('#restore-download').addEventListener('click', () => {
            downloadWorks(this.page.works());
        });
        downloadReplaced.addEventListener('click', () => downloadFile(this.replaced, WORKS_FILE));
        forgetReplaced.addEventListener('click', async () => {
            await this.page.changeFile(WORKS_FILE, (store) => store.forgetReplacedWorks());
        });
        page.store.listenToReplacedWorks((bytes) => {
            this.replaced = bytes;
            this.replacedButtons.forEach((button) => {
                button.hidden = bytes === null;
            });
        });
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
        const doubts = worksDoubts(restored, holds);
        const warning = this.dialog.querySelector('#restore-warning');
        warning.hidden = doubts.length === 0;
        warning.textContent = doubts.map((doubt) => text(doubt, file.name)).join(' ');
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
        // A file in doubt is taken only by a choice the player goes out of the way for.
        const choice = await this.choose(doubts.length > 0 ? '#restore-cancel' : '#restore-append');
        if (choice === 'append') {
            await this.store(file.name, (store) => store.append(WORKS_FILE, restored), '');
        } else if (choice === 'replace') {
            await this.store(
                file.name, (store) => store.replaceWorks(restored),
                nothingStored ? '' : text('replacedKept'));
        }
    }

    show(selector, shown) { this.dialog.querySelector(selector).textContent = shown; }

    choose(focused) {
        this.dialog.returnValue = '';
        this.dialog.showModal();
        this.dialog.querySelector(focused).focus();
        return new Promise((resolve) => {
            this.dialog.addEventListener(
                'close', () => resolve(this.dialog.returnValue), {once: true});
        });
    }

    // Stores the works as `change` does it, and says so, with `more` when there is more to say.
    async store(name, change, more) {
        if (await this.page.changeFile(WORKS_FILE, change)) {
            this.page.view.report(text('restored', name) + (more ? '; ' + more : ''));
        }
    }
}
