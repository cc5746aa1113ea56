// The game's screen as text, for screen readers: a visually hidden copy of its rows, and a polite
// announcement of what each change tells.  The game reads both from the screen's cells
// (src/hosts/browser/screen_reader_text.hpp); the page only shows them.

export class ScreenReader {
    constructor(copy, news) {
        this.copy = copy;
        this.news = news;
    }

    // `rows`: the 25 rows, each ending in a line feed; `news`: lines of what changed, or ''.
    show(rows, news) {
        this.copy.textContent = rows;
        if (news !== '') {
            this.news.textContent = news;
        }
    }
}
