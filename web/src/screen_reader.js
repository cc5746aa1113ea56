// The game's screen as text, for screen readers: a visually hidden copy of its rows, and a polite
// announcement of what each change tells.  The game reads both from the screen's cells
// (src/hosts/browser/screen_reader_text.hpp); the page only shows them.

export class ScreenReader {
    constructor(copy, news) {
        this.news = news;
        // Text nodes kept and changed in place: a node put in their stead would have its style
        // worked out anew at every key.
        this.rows = copy.appendChild(document.createTextNode(''));
        this.told = news.appendChild(document.createTextNode(''));
    }

    // `rows`: the 25 rows, each ending in a line feed, or null when they read as before;
    // `news`: lines of what changed, or ''.  Rows that read as before (a highlight moved) are
    // left as they are: laying them out again would cost more than all else a key does.
    show(rows, news) {
        if (rows !== null && rows !== this.rows.data) {
            this.rows.data = rows;
        }
        if (news === '') {
            return;
        }
        if (news === this.told.data) {
            // The same news again is told again: a new node is new to the listener.
            this.told = document.createTextNode(news);
            this.news.replaceChildren(this.told);
        } else {
            this.told.data = news;
        }
    }
}
