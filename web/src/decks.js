// The page's decks in a dialog: each with the checker's findings (the same as `nuerata check`),
// and the decks the player added with a button that removes them.  A deck with findings is
// still played: the game reads what it can of it.
import {listedDecks} from './files.js';
import {currentLanguage, text} from './texts.js';

export class DeckList {
    // `game` resolves to the game's module; `page` holds the decks.
    constructor(dialog, game, page) {
        this.dialog = dialog;
        this.game = game;
        this.page = page;
        this.entries = dialog.querySelector('#deck-entries');
    }

    async show() {
        await this.fill();
        this.dialog.showModal();
    }

    // The checker's findings of the deck `name`: [{line, column, severity, message}].
    async findings(name) {
        return (await this.game).deckFindings(name, this.page.readFile(name), currentLanguage());
    }

    // The decks among `names` that have findings, each told with their count.
    async findingCounts(names) {
        const counts = [];
        for (const name of names) {
            const count = (await this.findings(name)).length;
            if (count > 0) {
                counts.push(text('findingsOf', name, count));
            }
        }
        return counts;
    }

    async fill() {
        const added = new Set(this.page.addedDecks());
        const items = [];
        for (const name of listedDecks(this.page.names)) {
            items.push(await this.entry(name, added.has(name)));
        }
        this.entries.replaceChildren(...items);
    }

    async entry(name, added) {
        const item = document.createElement('li');
        const heading = document.createElement('p');
        heading.textContent = name + ' (' + text(added ? 'addedDeck' : 'sampleDeck') + ')';
        item.append(heading);
        const findings = await this.findings(name);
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
        item.append(list);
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
}
