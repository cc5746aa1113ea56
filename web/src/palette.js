// The bar's colour switch: the PC-98's own palette, or the bright one in which every colour reads
// on black (its blue made light).  The choice is kept in the browser and told to the game, which
// draws the screen in it (nuerata_set_palette); a choice made before the game runs waits for it.
import {text} from './texts.js';

const SETTING = 'nuerata.palette';

export class PaletteSwitch {
    constructor(button, storage = globalThis.localStorage) {
        this.button = button;
        this.storage = storage;
        this.name = this.stored() === 'bright' ? 'bright' : 'pc98';
        this.game = null;
    }

    // `game` (GameModule) draws in the palette chosen, from now on.
    drawWith(game) {
        this.game = game;
        game.setPalette(this.name);
    }

    // The button switches the palette, then `after` runs (the focus goes back to the game).
    listen(after) {
        this.button.addEventListener('click', () => {
            this.toggle();
            after();
        });
        this.show();
    }

    toggle() {
        this.name = this.name === 'bright' ? 'pc98' : 'bright';
        try {
            this.storage.setItem(SETTING, this.name);
        } catch {
            // no storage: kept for this visit only
        }
        this.game?.setPalette(this.name);
        this.show();
    }

    stored() {
        try {
            return this.storage.getItem(SETTING);
        } catch {
            return null;  // no storage: the PC-98's palette
        }
    }

    show() {
        this.button.textContent = text(this.name === 'bright' ? 'paletteBright' : 'palettePc98');
        this.button.setAttribute('aria-pressed', String(this.name === 'bright'));
    }
}
