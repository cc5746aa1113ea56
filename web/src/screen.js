// The game's screen on the canvas: its frames, drawn as they change, and its scale.

export const FRAME_WIDTH = 640;
export const FRAME_HEIGHT = 400;

export class Screen {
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

    // The largest whole factor that fits, pixels kept square and sharp.  Below the frame's own
    // size (a phone) the screen is made as large as fits, in a fraction.
    fit() {
        const fit =
            Math.min(this.stage.clientWidth / FRAME_WIDTH, this.stage.clientHeight / FRAME_HEIGHT);
        const scale = fit >= 1 ? Math.floor(fit) : Math.max(fit, 0.1);
        this.canvas.style.width = FRAME_WIDTH * scale + 'px';
        this.canvas.style.height = FRAME_HEIGHT * scale + 'px';
    }

    focus() { this.canvas.focus(); }
}
