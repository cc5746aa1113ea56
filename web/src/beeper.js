// The PC-98 beeper: one square-wave oscillator, heard through a gain switched on and off.  The
// player's choice of sound on or off is kept in the browser.

const VOLUME = 0.08;
const SETTING = 'nuerata.sound';

export class Beeper {
    constructor() {
        this.audio = null;
        this.gain = null;
        this.oscillator = null;
        this.muted = localStorage.getItem(SETTING) === 'off';
    }

    // Browsers let a page sound only after the player did something: the first key.
    start() {
        if (this.audio || typeof AudioContext === 'undefined') {
            return;
        }
        this.audio = new AudioContext();
        this.gain = this.audio.createGain();
        this.gain.gain.value = 0;
        this.oscillator = this.audio.createOscillator();
        this.oscillator.type = 'square';
        this.oscillator.connect(this.gain).connect(this.audio.destination);
        this.oscillator.start();
    }

    // Sounds `hertz` (0: silence) from `laterMs` milliseconds on.
    tone(hertz, laterMs = 0) {
        if (!this.audio) {
            return;
        }
        const at = this.audio.currentTime + laterMs / 1000;
        if (hertz > 0) {
            this.oscillator.frequency.setValueAtTime(hertz, at);
        }
        this.gain.gain.setValueAtTime(hertz > 0 && !this.muted ? VOLUME : 0, at);
    }

    setMuted(muted) {
        this.muted = muted;
        localStorage.setItem(SETTING, muted ? 'off' : 'on');
        if (muted && this.audio) {
            // A tone to come is not heard either.
            this.gain.gain.cancelScheduledValues(this.audio.currentTime);
            this.tone(0);
        }
    }
}
