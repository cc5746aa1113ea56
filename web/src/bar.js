// The bar below the screen: the player's decks in, the saved works out, the sound and colour
// switches and the page's reports.  Decks dropped anywhere on the page are taken as from the bar's picker.
import {text} from './texts.js';
import {downloadWorks, viewWorks} from './works.js';

export class Bar {
    constructor() {
        this.status = document.getElementById('status');
        this.downloadButton = document.getElementById('download-works');
        this.viewButton = document.getElementById('view-works');
        this.soundButton = document.getElementById('sound');
        this.picker = document.getElementById('deck-picker');
        this.viewer = document.getElementById('works');
    }

    report(message, isError = false) {
        this.status.textContent = message;
        this.status.classList.toggle('error', isError);
    }

    hasError() { return this.status.classList.contains('error'); }

    worksAvailable(available) {
        this.downloadButton.disabled = !available;
        this.viewButton.disabled = !available;
    }

    // `textOf(bytes)` resolves to the text of Shift-JIS bytes; `palette` is the colour switch
    // (palette.js).
    listen(page, screen, textOf, palette) {
        const backToGame = () => {
            if (!this.viewer.open) {
                screen.focus();
            }
        };
        const addDecks = async (files) => {
            await page.addDecks(files);
            backToGame();
        };
        document.getElementById('add-decks').addEventListener('click', () => this.picker.click());
        this.picker.addEventListener('change', async () => {
            const files = [...this.picker.files];
            this.picker.value = '';
            await addDecks(files);
        });
        this.downloadButton.addEventListener('click', () => {
            const works = page.works();
            if (works) {
                downloadWorks(works);
            }
            backToGame();
        });
        this.viewButton.addEventListener('click', async () => {
            const works = page.works();
            viewWorks(works ? await textOf(works) : '');
        });
        this.viewer.addEventListener('close', () => screen.focus());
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
