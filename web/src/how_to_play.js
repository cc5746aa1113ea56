// How to play: what the game is, its keys and, on touch screens, the pad.  Shown by itself at the
// first visit and by the bar's button whenever the player asks; one key or one tap closes it,
// and the browser remembers it was seen.

const SETTING = 'nuerata.howToPlay';

function seen() {
    try {
        return localStorage.getItem(SETTING) === 'seen';
    } catch {
        return false;
    }
}

function rememberSeen() {
    try {
        localStorage.setItem(SETTING, 'seen');
    } catch {
        // shown again at the next visit
    }
}

export class HowToPlay {
    // `closed()` is told when the player closed it, to give the game the keyboard back.
    constructor(dialog, button, closed) {
        this.dialog = dialog;
        this.closed = closed;
        button.addEventListener('click', () => this.open());
        // A key closes it when it comes up, so that the game sees neither its press nor its
        // release (ESC's own closing of the dialog waits for that too); a key pressed before it
        // opened (the RETURN that clicked the bar's button) does not.
        this.keyPressed = false;
        dialog.addEventListener('keydown', (event) => {
            event.preventDefault();
            this.keyPressed = true;
        });
        dialog.addEventListener('keyup', (event) => {
            event.preventDefault();
            if (this.keyPressed) {
                this.close();
            }
        });
        dialog.addEventListener('cancel', (event) => event.preventDefault());
        dialog.addEventListener('click', () => this.close());
    }

    openAtFirstVisit() {
        if (!seen()) {
            this.open();
        }
    }

    open() {
        if (this.dialog.open) {
            return;
        }
        const touch = matchMedia('(pointer: coarse)').matches ||
            document.body.classList.contains('with-pad');
        this.dialog.classList.toggle('touch', touch);
        this.keyPressed = false;
        this.dialog.showModal();
        this.dialog.focus();
    }

    close() {
        if (!this.dialog.open) {
            return;
        }
        this.dialog.close();
        rememberSeen();
        this.closed();
    }
}
