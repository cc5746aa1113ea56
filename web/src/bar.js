// The bar below the screen: the player's decks in (and out again), the saved works out and back
// in, the sound and colour switches and the page's reports.  Decks dropped anywhere on the page
// are taken as from the bar's picker.
import {DeckList} from './decks.js';
import {studioModule} from './game_module.js';
import {text} from './texts.js';
import {downloadWorks, WorksRestore, WorksViewer} from './works.js';

export class Bar {
    constructor() {
        this.status = document.getElementById('status');
        this.downloadButton = document.getElementById('download-works');
        this.viewButton = document.getElementById('view-works');
        this.soundButton = document.getElementById('sound');
        this.picker = document.getElementById('deck-picker');
        this.worksPicker = document.getElementById('works-picker');
        this.storageNote = document.getElementById('storage-note');
        this.dialogs = [...document.querySelectorAll('dialog')];
    }

    report(message, isError = false) {
        this.status.textContent = message;
        this.status.classList.toggle('error', isError);
    }

    hasError() { return this.status.classList.contains('error'); }

    // The player plays on: a report that tells what was done (a deck added, a work shared) has
    // been seen and goes; one of an error stays until it is mended.
    reportPassed() {
        if (this.status.textContent !== '' && !this.hasError()) {
            this.report('');
        }
    }

    // Says, for as long as the page is open, that the browser may clear what it keeps.
    storageNotKept() {
        this.storageNote.dataset.text = 'storageNotKept';
        this.storageNote.dataset.textTitle = 'storageNotKeptTitle';
        this.storageNote.textContent = text('storageNotKept');
        this.storageNote.title = text('storageNotKeptTitle');
        this.storageNote.hidden = false;
    }

    worksAvailable(available) {
        this.downloadButton.disabled = !available;
        for (const id of ['works-sjis', 'works-utf8']) {
            document.getElementById(id).disabled = !available;
        }
        this.viewer?.refresh();
    }

    // `game` resolves to the game's module; `palette` is the colour switch (palette.js).
    listen(page, screen, game, palette) {
        const backToGame = () => {
            if (!this.dialogs.some((dialog) => dialog.open)) {
                screen.focus();
            }
        };
        const decks = new DeckList(document.getElementById('deck-list'), studioModule, page);
        const addDecks = async (files) => {
            const added = await page.addDecks(files);
            // The findings are told, not forced on the player: the game goes on with the keys.
            const findings = await decks.findingCounts(added);
            if (findings.length > 0) {
                this.report(
                    [this.status.textContent, ...findings].join('; ') + text('seeDecks'),
                    this.hasError());
            }
            backToGame();
        };
        document.getElementById('add-decks').addEventListener('click', () => this.picker.click());
        this.picker.addEventListener('change', async () => {
            const files = [...this.picker.files];
            this.picker.value = '';
            await addDecks(files);
        });
        document.getElementById('decks').addEventListener('click', () => decks.show());
        this.downloadButton.addEventListener('click', () => {
            const works = page.works();
            if (works) {
                downloadWorks(works);
            }
            backToGame();
        });
        this.viewer = new WorksViewer(document.getElementById('works'), game, () => page.works());
        this.viewButton.addEventListener('click', () => this.viewer.show());
        const restore = new WorksRestore(document.getElementById('restore'), game, page, {
            downloadReplaced: document.getElementById('download-replaced'),
            forgetReplaced: document.getElementById('forget-replaced'),
        });
        // The viewer stays open under the restore, and shows the works restored.
        document.getElementById('restore-works')
            .addEventListener('click', () => this.worksPicker.click());
        this.worksPicker.addEventListener('change', async () => {
            const [file] = this.worksPicker.files;
            this.worksPicker.value = '';
            if (file) {
                await restore.offer(file);
            }
            backToGame();
        });
        for (const dialog of this.dialogs) {
            dialog.addEventListener('close', backToGame);
        }
        document.getElementById('new-game').addEventListener('click', () => page.endGame?.());
        this.listenToSound(page.beeper, backToGame);
        palette?.listen(backToGame);
        this.listenToDrops(addDecks);
    }

    listenToSound(beeper, backToGame) {
        const showSound = () => {
            this.soundButton.textContent = text(beeper.muted ? 'soundOff' : 'soundOn');
            this.soundButton.setAttribute('aria-pressed', String(!beeper.muted));
        };
        this.soundButton.addEventListener('click', () => {
            beeper.setMuted(!beeper.muted);
            showSound();
            backToGame();
        });
        showSound();
        this.showSound = showSound;
    }

    listenToDrops(addDecks) {
        window.addEventListener('dragover', (event) => {
            event.preventDefault();
            document.body.classList.add('dropping');
        });
        window.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
        window.addEventListener('drop', async (event) => {
            event.preventDefault();
            document.body.classList.remove('dropping');
            await addDecks([...event.dataTransfer.files]);
        });
    }
}
