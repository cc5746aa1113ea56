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

    tone(hertz) {
        if (!this.audio) {
            return;
        }
        const now = this.audio.currentTime;
        if (hertz > 0) {
            this.oscillator.frequency.setValueAtTime(hertz, now);
        }
        this.gain.gain.setValueAtTime(hertz > 0 && !this.muted ? VOLUME : 0, now);
    }

    setMuted(muted) {
        this.muted = muted;
        localStorage.setItem(SETTING, muted ? 'off' : 'on');
        if (muted) {
            this.tone(0);
        }
    }
}
