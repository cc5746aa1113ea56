// The game's screen as text, for screen readers: a visually hidden copy of its rows, and a polite
// announcement of what each change tells.  The game reads both from the screen's cells
// (src/hosts/browser/screen_reader_text.hpp); the page only shows them.

export class ScreenReader {
    constructor(copy, news) {
        this.copy = copy;
        this.news = news;
        this.rows = null;
    }

    // `rows`: the 25 rows, each ending in a line feed; `news`: lines of what changed, or ''.
    // Rows that read as before (a highlight moved) are left as they are: laying them out again
    // would cost more than all else a key does.
    show(rows, news) {
        if (rows !== this.rows) {
            this.rows = rows;
            this.copy.textContent = rows;
        }
        if (news !== '') {
            this.news.textContent = news;
        }
    }
}
