// Share (the bar's button, and the pad's): the work on the screen, or the last one saved, as a
// player shares it: its picture, drawn by the game's own pixel display (src/page/web_share.cpp)
// and made a PNG by a canvas, and its text, 「作品」（ジャンル）.  A browser that shares files (a
// phone's share sheet) takes both; elsewhere the text goes to the clipboard, the picture is
// downloaded, and the bar says so.
import {downloadFile} from './files.js';
import {text} from './texts.js';

// The picture's file: nuerata-2026-12-20-090501.png at the page's local time, as the window
// names the pictures it saves.
export function pictureName(now) {
    const two = (number) => String(number).padStart(2, '0');
    return `nuerata-${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}-` +
        `${two(now.getHours())}${two(now.getMinutes())}${two(now.getSeconds())}.png`;
}

// The RGBA picture {width, height, rgba} as a PNG.  Every pixel is opaque, so the canvas keeps
// each as the game drew it.
export function pngOf({width, height, rgba}) {
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    const pixels = new ImageData(new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length),
                                 width, height);
    canvas.getContext('2d').putImageData(pixels, 0, 0);
    return new Promise((resolve, reject) => canvas.toBlob(
        (blob) => (blob ? resolve(blob) : reject(new Error('the canvas made no PNG'))),
        'image/png'));
}

// Shares `share` ({picture, text}) at `now` and gives what the bar is to say ('' for nothing).
export async function shareWork(share, now, browser = navigator) {
    const name = pictureName(now);
    const png = await pngOf(share.picture);
    const file = new File([png], name, {type: 'image/png'});
    if (browser.canShare?.({files: [file]})) {
        try {
            await browser.share({files: [file], text: share.text});
            return text('shared');
        } catch (error) {
            if (error.name === 'AbortError') {
                return '';  // the player closed the share sheet
            }
            // refused (no permission, say): shared the other way
        }
    }
    let copied = true;
    try {
        await browser.clipboard.writeText(share.text);
    } catch {
        copied = false;
    }
    downloadFile(new Uint8Array(await png.arrayBuffer()), name);
    return copied ? text('sharedElsewhere', name) : text('sharedNotCopied', name);
}

// Makes each of `buttons` share: `game` gives the module (GameModule), `works()` the saved
// works' bytes, `report(message, isError)` tells the bar, and `done()` gives the keyboard back
// to the game.
export function listenToShare(buttons, {game, works, report, done}) {
    for (const button of buttons) {
        button.addEventListener('click', async () => {
            const now = new Date();
            const share = (await game).shareOf(works(), now);
            if (!share) {
                report(text('nothingToShare'), false);
            } else {
                try {
                    report(await shareWork(share, now), false);
                } catch (error) {
                    report(text('notShared', error.message), true);
                }
            }
            done();
        });
    }
}
