// The pad: the game's keys on the screen, for touch.
//
// A touch presses its key and the touch's end releases it, as a key goes down and up; a held
// arrow repeats as a held key does.  SHIFT is held while touched, for the keys touched
// meanwhile, or, tapped alone, latched for the next key.
import {PRESS, RELEASE, REPEAT} from './keys.js';

const REPEAT_DELAY_MS = 500;
const REPEAT_INTERVAL_MS = 50;
const REPEATING = new Set(['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight']);
const SETTING = 'nuerata.pad';

export class Pad {
    // `takeKey(action, key, shift)` hands a key to the game; `screen` is fitted to the room the
    // pad leaves and takes the keyboard back.
    constructor(pad, toggle, takeKey, screen) {
        this.pad = pad;
        this.toggle = toggle;
        this.takeKey = takeKey;
        this.screen = screen;
        this.shiftButton = pad.querySelector('[data-key="Shift"]');
        this.shift = {touched: false, latched: false, usedWhileTouched: false};
        this.held = new Map();  // touch or mouse -> {button, key, timer}
        this.listen();
    }

    // The answers to the game's yes-or-no question, while it asks one.
    showAnswers(asking) {
        for (const button of this.pad.querySelectorAll('.answer')) {
            button.hidden = !asking;
        }
    }

    // The pad is shown on touch screens and narrow pages, or when the player asks for it.
    show() {
        const wanted = localStorage.getItem(SETTING);
        const automatic = matchMedia('(pointer: coarse)').matches || window.innerWidth < 640;
        const shown = wanted === null ? automatic : wanted === 'on';
        document.body.classList.toggle('with-pad', shown);
        this.toggle.setAttribute('aria-pressed', String(shown));
        this.screen.fit();
    }

    shiftIsDown() { return this.shift.touched || this.shift.latched; }

    showShift() { this.shiftButton.setAttribute('aria-pressed', String(this.shiftIsDown())); }

    // The key a button types: the letters in upper case with SHIFT, as the keyboard types them.
    keyOf(button) {
        const key = button.dataset.key;
        return key.length === 1 && this.shiftIsDown() ? key.toUpperCase() : key;
    }

    press(pointer, button) {
        const shift = this.shift;
        if (button.dataset.key === 'Shift') {
            shift.touched = true;
            shift.usedWhileTouched = false;
            if (!shift.latched) {
                this.takeKey(PRESS, 'Shift', true);
            }
            this.showShift();
            return;
        }
        if (shift.touched) {
            shift.usedWhileTouched = true;
        }
        const key = this.keyOf(button);
        const entry = {button, key, timer: null};
        this.held.set(pointer, entry);
        button.classList.add('down');
        this.takeKey(PRESS, key, this.shiftIsDown());
        if (REPEATING.has(key)) {
            const repeat = () => {
                this.takeKey(REPEAT, key, this.shiftIsDown());
                entry.timer = setTimeout(repeat, REPEAT_INTERVAL_MS);
            };
            entry.timer = setTimeout(repeat, REPEAT_DELAY_MS);
        }
    }

    releaseShift() {
        this.shift.latched = false;
        this.takeKey(RELEASE, 'Shift', false);
    }

    release(pointer, button) {
        const shift = this.shift;
        if (button.dataset.key === 'Shift') {
            shift.touched = false;
            if (shift.latched || shift.usedWhileTouched) {
                this.releaseShift();  // a second tap ends the latch; a hold ends with its touch
            } else {
                shift.latched = true;  // tapped alone: held for the next key
            }
            this.showShift();
            return;
        }
        const entry = this.held.get(pointer);
        if (!entry) {
            return;
        }
        this.held.delete(pointer);
        clearTimeout(entry.timer);
        entry.button.classList.remove('down');
        this.takeKey(RELEASE, entry.key, this.shiftIsDown());
        if (shift.latched && !shift.touched) {
            this.releaseShift();
            this.showShift();
        }
    }

    listen() {
        const buttonOf = (target) =>
            target instanceof Element ? target.closest('#pad button[data-key]') : null;
        // A button of the pad that is no key (Share) takes a tap as a click.
        const onPlainButton = (event) =>
            event.target instanceof Element && event.target.closest('#pad button:not([data-key])');
        this.pad.addEventListener('touchstart', (event) => {
            if (onPlainButton(event)) {
                return;
            }
            event.preventDefault();  // no mouse events after it, no zoom, no focus taken
            for (const touch of event.changedTouches) {
                const button = buttonOf(touch.target);
                if (button && !button.hidden) {
                    this.press(touch.identifier, button);
                }
            }
        }, {passive: false});
        for (const type of ['touchend', 'touchcancel']) {
            this.pad.addEventListener(type, (event) => {
                if (onPlainButton(event)) {
                    return;
                }
                event.preventDefault();
                for (const touch of event.changedTouches) {
                    const button = buttonOf(touch.target);
                    if (button) {
                        this.release(touch.identifier, button);
                    }
                }
            }, {passive: false});
        }
        // A mouse works the pad too, where the player asked for it.
        this.pad.addEventListener('mousedown', (event) => {
            event.preventDefault();  // the screen keeps the keyboard
            const button = buttonOf(event.target);
            if (button && !button.hidden) {
                this.press('mouse', button);
                window.addEventListener(
                    'mouseup', () => this.release('mouse', button), {once: true});
            }
        });
        this.toggle.addEventListener('click', () => {
            localStorage.setItem(
                SETTING, document.body.classList.contains('with-pad') ? 'off' : 'on');
            this.show();
            this.screen.focus();
        });
        window.addEventListener('resize', () => this.show());
    }
}
