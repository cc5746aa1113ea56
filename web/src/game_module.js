// What the page asks of the game's module (nuerata.js, nuerata.wasm) besides running the game:
// the keys it takes and the text of its Shift-JIS bytes (src/hosts/browser/page_exports.hpp).
import {parseKeyCodes} from './keys.js';

export class GameModule {
    constructor(module) { this.module = module; }

    // The KeyboardEvent.code values the browser is to do nothing else with.
    keyCodes() {
        return parseKeyCodes(this.module.UTF8ToString(this.module._nuerata_game_key_codes()));
    }

    // Shift-JIS bytes as the game's screen shows them, lines ending in a line feed.
    textOf(bytes) {
        const module = this.module;
        const address = module._malloc(Math.max(bytes.length, 1));
        try {
            module.HEAPU8.set(bytes, address);
            const text = module.UTF8ToString(module._nuerata_sjis_to_utf8(address, bytes.length));
            return text.replace(/\r\n/g, '\n');
        } finally {
            module._free(address);
        }
    }
}
