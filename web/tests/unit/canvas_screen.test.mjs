// The screen's size on the page: whole device pixels per pixel of the frame, whatever the
// device pixel ratio.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {screenSize} from '../../src/canvas_screen.js';

test('the screen takes the most whole device pixels per pixel that fit', () => {
    const cases = [
        // stage (CSS px), device pixel ratio, CSS width: device pixels per frame pixel
        [[1400, 874], 1, 1280],     // 2
        [[1400, 874], 1.25, 1024],  // 2, not 2.5: the CSS scale 2 would be 2.5 device pixels
        [[1400, 874], 1.5, 1280],   // 3
        [[1400, 874], 2, 1280],     // 4
        [[700, 500], 1, 640],       // 1
        [[640, 400], 3, 640],       // 3: the stage exactly
        [[639, 400], 3, 640 * 2 / 3], [[360, 300], 3, 640 / 3],  // a phone: 1 device pixel
        [[360, 300], 1, 360],  // less than one device pixel: as large as fits
    ];
    for (const [[width, height], ratio, expected] of cases) {
        const size = screenSize(width, height, ratio);
        assert.ok(Math.abs(size.width - expected) < 1e-9, `${width}x${height} at ${ratio}`);
        assert.ok(Math.abs(size.height - expected * 400 / 640) < 1e-9);
    }
});
