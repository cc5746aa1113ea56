// The player's keys, from the keyboard or the pad, as the game takes them: KeyboardEvent.key
// names with an action and whether SHIFT is down.

// Key event actions, named as the game names them (src/hosts/browser/page_keys.hpp; the module's
// _nuerata_page_key_actions lists them).
export const PRESS = 'press';
export const REPEAT = 'repeat';
export const RELEASE = 'release';
export const RELEASE_ALL = 'release_all';

// The KeyboardEvent.code values of a list the game gives, separated by spaces.
export function parseKeyCodes(list) {
    return new Set(list.split(' ').filter((code) => code !== ''));
}

// What a keyboard event is for the game, or null for the browser's own keys: its shortcuts and
// Tab, which moves the focus (the page sees SHIFT itself, so the game needs no Tab for it).
export function keyboardKey(event, down) {
    if (event.ctrlKey || event.altKey || event.metaKey || event.key === 'Tab') {
        return null;
    }
    let action = PRESS;
    if (!down) {
        action = RELEASE;
    } else if (event.repeat) {
        action = REPEAT;
    }
    return {action, key: event.key, shift: event.shiftKey};
}

// Whether the browser is to do nothing else with a key the game took: the game's keys (no
// scrolling, no focus moving) and the keys that type characters, which it would otherwise not
// use either.
export function keepFromBrowser(event, gameKeyCodes) {
    return gameKeyCodes.has(event.code) || event.key.length === 1;
}

// Between games RETURN and SPACE start the next; the game does not see them, nor any other key.
const STARTS_NEXT_GAME = new Set(['Enter', ' ']);

// Hands a key going down or up to the game, through `game`: {endGame, startSound, queueKey}
// (endGame is set between games).  Returns whether the page took the key.
export function takeKey(game, action, key, shift) {
    if (game.endGame) {
        if (action === PRESS && STARTS_NEXT_GAME.has(key)) {
            game.endGame();
        }
        return STARTS_NEXT_GAME.has(key);
    }
    if (action !== RELEASE) {
        game.startSound();  // browsers let a page sound only after the player did something
    }
    game.queueKey(action, key, shift);
    return true;
}

// The keyboard on the game's screen.  The game's key codes come once the game has started
// (`gameKeyCodes`); keys typed before are taken all the same.
export class Keyboard {
    constructor(target, game) {
        this.gameKeyCodes = new Set();
        const onKey = (event, down) => {
            const taken = keyboardKey(event, down);
            if (taken && takeKey(game, taken.action, taken.key, taken.shift) &&
                keepFromBrowser(event, this.gameKeyCodes)) {
                event.preventDefault();
            }
        };
        target.addEventListener('keydown', (event) => onKey(event, true));
        target.addEventListener('keyup', (event) => onKey(event, false));
        // Keys released while the page had no focus are never reported.
        target.addEventListener('blur', () => game.queueKey(RELEASE_ALL, '', false));
        target.addEventListener('pointerdown', () => target.focus());
    }
}
