// The screen's size on the page: a whole number of device pixels per pixel of the frame where
// that fills nearly all the room, else as large as fits; in whole device pixels at any ratio.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {screenSize} from '../../src/canvas_screen.js';

test('the screen takes a whole scale where it fills 90 % of the room, else all of it', () => {
    const cases = [
        // stage (CSS px), device pixel ratio, device pixels wide, device pixels per frame pixel
        [[1400, 874], 1, 1280, 2],      // 2 of 2.185
        [[1400, 874], 1.25, 1748, 2.73125],  // 2 of 2.73 would fill too little
        [[1400, 874], 1.5, 1920, 3],    // 3 of 3.28
        [[1400, 874], 2, 2560, 4],      // 4 of 4.37
        [[1366, 700], 1, 1120, 1.75],   // a laptop: 1 of 1.75 would leave most of it black
        [[700, 500], 1, 640, 1],        // 1 of 1.09: 91 %
        [[640, 400], 3, 1920, 3],       // the stage exactly
        [[352, 1000], 3, 1056, 1.65],   // a phone upright: its whole width
        [[360, 300], 1, 360, 0.5625],   // less than one device pixel: as large as fits
    ];
    for (const [[width, height], ratio, devicePixels, scale] of cases) {
        const size = screenSize(width, height, ratio);
        const where = `${width}x${height} at ${ratio}`;
        assert.ok(Math.abs(size.width * ratio - devicePixels) < 1e-9, where);
        assert.ok(Math.abs(size.scale - scale) < 1e-9, where);
        assert.ok(Math.abs(size.height * ratio - Math.floor(400 * scale + 1e-6)) < 1e-9, where);
    }
});
