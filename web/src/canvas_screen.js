// The game's screen on the canvas: its frames, drawn as they change, and its scale.

export const FRAME_WIDTH = 640;
export const FRAME_HEIGHT = 400;

// The screen's size in CSS pixels in a stage of `stageWidth` x `stageHeight` CSS pixels at
// `pixelRatio` device pixels per CSS pixel.
export function screenSize(stageWidth, stageHeight, pixelRatio) {
    const fit = Math.min(stageWidth / FRAME_WIDTH, stageHeight / FRAME_HEIGHT) * pixelRatio;
    const devicePixels = fit >= 1 ? Math.floor(fit) : Math.max(fit, 0.1);
    return {
        width: FRAME_WIDTH * devicePixels / pixelRatio,
        height: FRAME_HEIGHT * devicePixels / pixelRatio
    };
}

export class CanvasScreen {
    constructor(canvas, stage) {
        this.canvas = canvas;
        this.stage = stage;
        this.context = canvas.getContext('2d', {alpha: false});
        this.frame = null;
        this.image = null;
    }

    // Draws the changed rectangle of the game's frame (RGBA, in the game's memory).
    show(rgba, x, y, width, height) {
        if (!this.frame || this.frame.buffer !== rgba.buffer ||
            this.frame.byteOffset !== rgba.byteOffset) {
            // A new view whenever the game's memory grew (the old one is then detached).
            this.frame = rgba;
            this.image = new ImageData(
                new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length), FRAME_WIDTH,
                FRAME_HEIGHT);
        }
        this.context.putImageData(this.image, 0, 0, x, y, width, height);
    }

    // The largest whole number of device pixels per pixel of the frame that fits, so that every
    // pixel is as wide as the next and stays sharp at any devicePixelRatio (1.25 gives 2 device
    // pixels, not 2.5).  Below one device pixel (a small phone) the screen is made as large as
    // fits, in a fraction.
    fit() {
        const {width, height} = screenSize(
            this.stage.clientWidth, this.stage.clientHeight, window.devicePixelRatio || 1);
        this.canvas.style.width = width + 'px';
        this.canvas.style.height = height + 'px';
    }

    focus() { this.canvas.focus(); }
}
