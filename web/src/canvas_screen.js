// The game's screen on the canvas: its frames, drawn as they change, and its scale.
//
// The frame itself (640 x 400) is kept in a canvas of its own; the one on the page holds as many
// pixels as the device shows for it, so that the browser shows them one for one.  At a whole
// scale each pixel of the frame is drawn as a square of device pixels; at any other the frame is
// drawn so at the next whole scale above, then made smaller with smoothing: every pixel of the
// frame keeps its width, and an edge between two of them is at most one device pixel soft
// (the "sharp bilinear" scaling of emulators).  A frame drawn larger with smoothing would be
// blurred; one drawn with the nearest pixels alone would double every second or third column.

export const FRAME_WIDTH = 640;
export const FRAME_HEIGHT = 400;

// A whole scale is kept where it fills at least this share of the room: a little room is worth
// giving up for pixels that are all squares.
const WHOLE_SCALE_SHARE = 0.9;

// The screen's size in a stage of `stageWidth` x `stageHeight` CSS pixels at `pixelRatio`
// device pixels per CSS pixel: {width, height} in CSS pixels, whole device pixels each, and
// `scale`, the device pixels per pixel of the frame.
export function screenSize(stageWidth, stageHeight, pixelRatio) {
    const fit = Math.max(Math.min(stageWidth / FRAME_WIDTH, stageHeight / FRAME_HEIGHT), 0) *
        pixelRatio;
    const whole = Math.floor(fit);
    const scale = whole >= 1 && whole >= WHOLE_SCALE_SHARE * fit ? whole : Math.max(fit, 0.1);
    // Device pixels, rounded down unless the scale is all but whole (a stage of 1366 CSS pixels
    // at 1.5 makes 2049 device pixels, and the float a hair less).
    const devicePixels = (size) => Math.floor(size * scale + 1e-6);
    return {
        width: devicePixels(FRAME_WIDTH) / pixelRatio,
        height: devicePixels(FRAME_HEIGHT) / pixelRatio,
        scale,
    };
}

// Draws the frame `frame` (a canvas of 640 x 400) over the whole of the canvas `canvas`, as the
// comment at the top says.  `prescaled` is a canvas it may use for the whole scale above.
export function drawScaled(canvas, frame, prescaled) {
    const {width, height} = canvas;
    const context = canvas.getContext('2d', {alpha: false});
    const whole = Math.ceil(Math.max(width / FRAME_WIDTH, height / FRAME_HEIGHT) - 1e-6);
    if (width === whole * FRAME_WIDTH && height === whole * FRAME_HEIGHT) {
        context.imageSmoothingEnabled = false;
        context.drawImage(frame, 0, 0, width, height);
        return;
    }
    if (whole <= 1) {
        // Smaller than the frame: every device pixel the average of the frame's pixels it shows.
        context.imageSmoothingEnabled = true;
        context.imageSmoothingQuality = 'high';
        context.drawImage(frame, 0, 0, width, height);
        return;
    }
    prescaled.width = whole * FRAME_WIDTH;
    prescaled.height = whole * FRAME_HEIGHT;
    const large = prescaled.getContext('2d', {alpha: false});
    large.imageSmoothingEnabled = false;
    large.drawImage(frame, 0, 0, prescaled.width, prescaled.height);
    // Plain bilinear (no mipmaps): less than twice smaller, it blends two pixels of the large
    // frame only across the edge of two of the frame's.
    context.imageSmoothingEnabled = true;
    context.imageSmoothingQuality = 'low';
    context.drawImage(prescaled, 0, 0, width, height);
}

export class CanvasScreen {
    // `canvas` is shown on the page, in the element `stage`, as large as it allows.  Without a
    // stage the canvas's size comes from the page's style alone, and the canvas follows it.
    constructor(canvas, stage = null) {
        this.canvas = canvas;
        this.stage = stage;
        this.frame = document.createElement('canvas');
        this.frame.width = FRAME_WIDTH;
        this.frame.height = FRAME_HEIGHT;
        this.frameContext = this.frame.getContext('2d', {alpha: false});
        // The frame as it is, 640 x 400, for those who compare it with the native game's.
        canvas.frame = this.frame;
        this.prescaled = document.createElement('canvas');
        this.image = null;
        this.drawing = 0;
        this.watchSize();
    }

    // Draws the changed rectangle of the game's frame (RGBA, in the game's memory), or a whole
    // frame of its own when only `rgba` is given.
    show(rgba, x = 0, y = 0, width = FRAME_WIDTH, height = FRAME_HEIGHT) {
        if (!this.image || this.image.data.buffer !== rgba.buffer ||
            this.image.data.byteOffset !== rgba.byteOffset) {
            // A new view whenever the game's memory grew (the old one is then detached).
            this.image = new ImageData(
                new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length),
                FRAME_WIDTH, FRAME_HEIGHT);
        }
        this.frameContext.putImageData(this.image, 0, 0, x, y, width, height);
        this.drawSoon();
    }

    // The canvas is drawn once per frame of the browser's, however many of the game's came.
    drawSoon() {
        if (!this.drawing) {
            this.drawing = requestAnimationFrame(() => this.draw());
        }
    }

    draw() {
        if (this.drawing) {
            cancelAnimationFrame(this.drawing);
            this.drawing = 0;
        }
        drawScaled(this.canvas, this.frame, this.prescaled);
    }

    // The canvas's size follows the stage's; without a stage, the canvas's pixels follow its
    // size in the page's style.  The first size is known before the page is first painted, so
    // that the first paint has the screen at its size.  The device pixel ratio changes with the
    // page's zoom, or where the window moves to another display.
    watchSize() {
        const resize = () => (this.stage ? this.fit() : this.followStyle());
        new ResizeObserver(resize).observe(this.stage || this.canvas);
        const watchRatio = () => {
            matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`)
                .addEventListener('change', () => {
                    resize();
                    watchRatio();
                }, {once: true});
        };
        watchRatio();
    }

    // The canvas holds `width` x `height` pixels, drawn anew when that changed.
    setPixels(width, height) {
        if (width > 0 && height > 0 &&
            (width !== this.canvas.width || height !== this.canvas.height)) {
            this.canvas.width = width;
            this.canvas.height = height;
            this.draw();
        }
    }

    followStyle() {
        const ratio = window.devicePixelRatio || 1;
        const {width, height} = this.canvas.getBoundingClientRect();
        this.setPixels(Math.round(width * ratio), Math.round(height * ratio));
    }

    // The largest size that fits the stage (see screenSize), set on the canvas.
    fit() {
        const style = getComputedStyle(this.stage);
        const room = (size, start, end) =>
            size - parseFloat(style[start]) - parseFloat(style[end]);
        const ratio = window.devicePixelRatio || 1;
        const {width, height} = screenSize(
            room(this.stage.clientWidth, 'paddingLeft', 'paddingRight'),
            room(this.stage.clientHeight, 'paddingTop', 'paddingBottom'), ratio);
        // Centred on whole device pixels: a canvas that begins between two of them is shown
        // resampled, soft all over.
        const offset = (room, size) => Math.round((room - size) / 2 * ratio) / ratio;
        const canvasStyle = this.canvas.style;
        canvasStyle.width = width + 'px';
        canvasStyle.height = height + 'px';
        canvasStyle.marginLeft =
            offset(this.stage.clientWidth, width) - parseFloat(style.paddingLeft) + 'px';
        canvasStyle.marginTop =
            offset(this.stage.clientHeight, height) - parseFloat(style.paddingTop) + 'px';
        this.setPixels(Math.round(width * ratio), Math.round(height * ratio));
    }

    focus() { this.canvas.focus(); }
}
