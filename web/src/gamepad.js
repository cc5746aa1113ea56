// A gamepad on the page, through the Gamepad API's standard layout (an Xbox pad's positions): its
// buttons stand for the game's keys as in the window (src/hosts/window/gamepad_keys.hpp).
//
//   d-pad   the cursor keys             A       RETURN (choose)
//   B       ESC (back)                  X       SHIFT+RETURN (a connector, then a symbol)
//   Y       S (save the work)           L       SHIFT+SPACE (a mixed game, in the file list)
//   R       Z (the next deal)           START   ESC; y while the game asks もうやめる？
//
// The browser tells of a gamepad when one of its buttons is first pressed; from then on the
// buttons are read at every frame the page draws, while a gamepad is there.
import {PRESS, RELEASE} from './keys.js';

const BUTTON_KEYS = new Map([
    [0, ['Enter']], [1, ['Escape']], [2, ['Shift', 'Enter']], [3, ['s']], [4, ['Shift', ' ']],
    [5, ['z']], [12, ['ArrowUp']], [13, ['ArrowDown']], [14, ['ArrowLeft']], [15, ['ArrowRight']],
]);
const START = 9;

// The keys the standard layout's button `index` presses, in order (SHIFT first); none for a
// button that stands for no key.  `asking` tells whether the game asks a yes-or-no question.
export function gamepadKeys(index, asking) {
    if (index === START) {
        return [asking ? 'y' : 'Escape'];
    }
    return BUTTON_KEYS.get(index) || [];
}

export class Gamepads {
    // `takeKey(action, key, shift)` hands a key to the game; `asking()` tells whether the game
    // asks a yes-or-no question; `connected(any)` hears whether a gamepad is there.
    constructor(takeKey, asking, connected = () => {}) {
        this.takeKey = takeKey;
        this.asking = asking;
        this.connected = connected;
        this.held = new Map();  // "gamepad:button" -> the keys it holds down
        this.reading = false;
        window.addEventListener('gamepadconnected', () => this.read());
        window.addEventListener('gamepaddisconnected', () => this.releaseGone());
    }

    pads() { return [...(navigator.getGamepads?.() || [])].filter(Boolean); }

    read() {
        if (this.reading) {
            return;
        }
        this.reading = true;
        this.connected(true);
        const frame = () => {
            const pads = this.pads();
            for (const pad of pads) {
                pad.buttons.forEach((button, index) => this.follow(pad.index, index, button.pressed));
            }
            if (pads.length > 0) {
                requestAnimationFrame(frame);
            } else {
                this.reading = false;
                this.connected(false);
            }
        };
        frame();
    }

    // Presses the keys of a button that went down, releases those of one that came up.
    follow(padIndex, index, pressed) {
        const name = padIndex + ':' + index;
        const held = this.held.get(name);
        if (pressed && !held) {
            const keys = gamepadKeys(index, this.asking());
            this.held.set(name, keys);
            const shift = keys.includes('Shift');
            for (const key of keys) {
                this.takeKey(PRESS, key, shift);
            }
        } else if (!pressed && held) {
            this.held.delete(name);
            const shift = held.includes('Shift');
            for (const key of [...held].reverse()) {
                this.takeKey(RELEASE, key, shift && key !== 'Shift');
            }
        }
    }

    // The buttons of a gamepad that went are let go.
    releaseGone() {
        const there = new Set(this.pads().map((pad) => String(pad.index)));
        for (const name of [...this.held.keys()]) {
            const [padIndex, index] = name.split(':');
            if (!there.has(padIndex)) {
                this.follow(padIndex, Number(index), false);
            }
        }
    }
}
