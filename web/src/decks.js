// The page's decks in a dialog: each with the checker's findings (the same as `nuerata check`),
// and the decks the player added with a button that removes them.  A deck with findings is
// still played: the game reads what it can of it.  The checker is in the studio's module, which
// the page loads only the first time it asks for findings.
import {listedDecks} from './files.js';
import {currentLanguage, text} from './texts.js';

export class DeckList {
    // `checker()` resolves to the module with the checker; `page` holds the decks.
    constructor(dialog, checker, page) {
        this.dialog = dialog;
        this.checker = checker;
        this.page = page;
        this.entries = dialog.querySelector('#deck-entries');
    }

    async show() {
        await this.fill();
        this.dialog.showModal();
    }

    // The checker's findings of the deck `name`: [{line, column, severity, message}].
    findings(checker, name) {
        return checker.deckFindings(name, this.page.readFile(name), currentLanguage());
    }

    // The decks among `names` that have findings, each told with their count; none when the
    // checker could not be loaded (the Decks dialog tells why).
    async findingCounts(names) {
        if (names.length === 0) {
            return [];
        }
        let checker;
        try {
            checker = await this.checker();
        } catch (error) {
            console.warn('no findings: ' + error.message);
            return [];
        }
        const counts = [];
        for (const name of names) {
            const count = this.findings(checker, name).length;
            if (count > 0) {
                counts.push(text('findingsOf', name, count));
            }
        }
        return counts;
    }

    async fill() {
        const added = new Set(this.page.addedDecks());
        let checker = null;
        let failure = '';
        try {
            checker = await this.checker();
        } catch (error) {
            failure = error.message;
        }
        const entry = (name) =>
            this.entry(name, added.has(name), checker && this.findings(checker, name));
        const items = listedDecks(this.page.names).map(entry);
        if (!checker) {
            const note = document.createElement('li');
            note.textContent = text('checkerNotLoaded', failure);
            items.unshift(note);
        }
        this.entries.replaceChildren(...items);
    }

    // The entry of the deck `name`, with its `findings` unless they are null.
    entry(name, added, findings) {
        const item = document.createElement('li');
        const heading = document.createElement('p');
        heading.textContent = name + ' (' + text(added ? 'addedDeck' : 'sampleDeck') + ')';
        item.append(heading);
        if (findings) {
            item.append(this.findingList(findings));
        }
        if (added) {
            const remove = document.createElement('button');
            remove.type = 'button';
            remove.textContent = text('removeDeck', name);
            remove.addEventListener('click', async () => {
                if (await this.page.removeDeck(name)) {
                    await this.fill();
                    this.dialog.querySelector('button').focus();
                }
            });
            item.append(remove);
        }
        return item;
    }

    findingList(findings) {
        const list = document.createElement('ul');
        for (const {line, severity, message} of findings) {
            const finding = document.createElement('li');
            finding.className = severity;
            finding.textContent =
                text(severity) + ' ' + (line > 0 ? text('findingLine', line) + ': ' : '') + message;
            list.append(finding);
        }
        if (findings.length === 0) {
            const none = document.createElement('li');
            none.textContent = text('noFindings');
            list.append(none);
        }
        return list;
    }
}
