// The bar's colour switch: the PC-98's own palette, or the bright one in which every colour reads
// on black (its blue made light).  The choice is kept in the browser and told to the game, which
// draws the screen in it (nuerata_set_palette); a choice made before the game runs waits for it.
const SETTING = 'nuerata.palette';

export class PaletteSwitch {
    constructor(button, storage = globalThis.localStorage) {
        this.button = button;
        this.storage = storage;
        this.name = storage.getItem(SETTING) === 'bright' ? 'bright' : 'pc98';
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
        this.storage.setItem(SETTING, this.name);
        this.game?.setPalette(this.name);
        this.show();
    }

    show() {
        this.button.textContent = this.name === 'bright' ? 'Colours: bright' : 'Colours: PC-98';
        this.button.setAttribute('aria-pressed', String(this.name === 'bright'));
    }
}
