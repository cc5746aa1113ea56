// The deck studio: an author writes a deck and sees, as the game would, what it makes of it —
// the checker's findings at their lines and the first deal in the game's own pixels — then plays
// it, downloads it as the game's card data file or opens another.  Bundled into the site's
// studio.js, which loads the studio's module (nuerata_studio.js); the studio never starts the
// game, it calls the module's studio functions.
import {deckLink, deckOfLink, LINK_LIMIT} from './deck_link.js';
import {deckRefusal, downloadFile, WORKS_FILE} from './files.js';
import {studioModule} from './game_module.js';
import {keepLanguage, pageLanguage} from './language.js';
import {CanvasScreen} from './canvas_screen.js';
import {DraftStore, FileStore} from './storage.js';
import {createEditor} from './studio_editor.js';
import {newDeck} from './studio_template.js';
import {placeOf, wordsOf} from './studio_texts.js';

const NEW_DECK_NAME = 'mydeck.dat';

const element = (id) => document.getElementById(id);
const nameInput = element('deck-name');
const status = element('studio-status');
const canvas = element('deal');
const dealScreen = new CanvasScreen(canvas);
const drafts = new DraftStore();
const files = new FileStore();

let game = null;  // the module, once loaded
// The site's language, the one the page's bar chose too; the studio's switch changes both.
let language = pageLanguage();
let words = wordsOf(language);
let seed = 1;
// The deck's last deal that could be made, shown while it deals none: {pixels, rounds}.  A deck
// opened anew has none.
let lastDeal = null;

function report(message, isError = false) {
    status.textContent = message;
    status.classList.toggle('error', isError);
}

// The page's words in its language, on every element that names one.
function showWords() {
    document.documentElement.lang = language;
    document.title = words.title;
    for (const node of document.querySelectorAll('[data-words]')) {
        node.textContent = words[node.dataset.words];
    }
    element('open').title = words.openTitle;
    element('share-link').title = words.shareLinkTitle;
    canvas.setAttribute('aria-label', words.preview);
    document.querySelector('meta[name="description"]').content = words.description;
    for (const guide of document.querySelectorAll('#guide [lang]')) {
        guide.hidden = guide.lang !== language;
    }
}

function deckName() { return nameInput.value.trim() || NEW_DECK_NAME; }

// Keeps the draft at each change; body[data-draft] tells when the last change is kept.
let draftChanges = 0;
function keepDraft() {
    const change = ++draftChanges;
    forgetLink();
    document.body.dataset.draft = 'changed';
    drafts.save({name: nameInput.value, text: editor.text()})
        .then(() => {
            if (change === draftChanges) {
                document.body.dataset.draft = 'kept';
            }
        })
        .catch(() => {});
}

// The findings listed below the editor, errors apart from warnings; a click on one goes there.
function listFindings(findings) {
    for (const severity of ['error', 'warning']) {
        const list = element(severity + 's');
        const shown = findings.filter((finding) => finding.severity === severity);
        list.replaceChildren(...shown.map((finding) => {
            const item = document.createElement('li');
            const button = document.createElement('button');
            button.type = 'button';
            button.textContent = placeOf(finding, words) + ' ' + finding.message;
            button.addEventListener('click', () => editor.goTo(finding));
            item.append(button);
            return item;
        }));
        element(severity + 's-heading').hidden = shown.length === 0;
    }
    element('no-findings').hidden = findings.length > 0;
}

// The deal and the rounds the deck gives; while it deals none, its last deal that could be made,
// marked as such, or none.
function showDeal(text) {
    const deal = game.deal(text, seed);
    const shown = deal || lastDeal;
    lastDeal = shown;
    element('no-deal').hidden = shown !== null;
    canvas.hidden = shown === null;
    element('deal-frame').classList.toggle('earlier', !deal && shown !== null);
    const rounds = element('rounds');
    rounds.classList.toggle('earlier', !deal && shown !== null);
    rounds.textContent = deal ? words.rounds(deal.rounds) : shown ? words.earlierDeal : '';
    if (shown) {
        dealScreen.show(shown.pixels);
    }
}

// What the checker and the game make of the text: the findings for the editor, the list and
// the deal.  Null until the module has come.
function check(text) {
    if (!game) {
        return null;
    }
    const findings = game.findings(deckName(), text, language);
    listFindings(findings);
    showDeal(text);
    return findings;
}

const editor = createEditor(element('editor'), {
    text: '',
    label: words.editor,
    check,
    changed: keepDraft,
    helpText: (name) => words.help[name],
});

// The deck as the game's card data file, or null after telling why there is none.
function cardFile() {
    if (!game) {
        report(words.loading);
        return null;
    }
    const converted = game.cardFile(editor.text(), language);
    if (converted.errors) {
        report(words.notConverted, true);
        listFindings(converted.errors);
        return null;
    }
    const refusal = deckRefusal(deckName(), converted.bytes.length);
    if (refusal) {
        report(words.refused(refusal), true);
        return null;
    }
    report('');
    return converted.bytes;
}

// The text of a deck's bytes: UTF-8 when they are, else Shift-JIS as the game shows it.
function textOfDeck(bytes) {
    let text;
    try {
        text = new TextDecoder('utf-8', {fatal: true}).decode(bytes);
    } catch {
        text = game.textOf(bytes);
    }
    return text.replace(/\r\n/g, '\n');
}

// The address without a deck's link, once the deck in the editor is no longer the link's: a
// reload keeps the draft.
function forgetLink() {
    if (location.hash) {
        history.replaceState(null, '', location.pathname + location.search);
    }
}

// Copies a link that holds the deck; where the browser does not let the page copy, the link
// goes into the address bar.
async function shareLink() {
    const page = location.href.replace(/#.*$/, '');
    const made = await deckLink(page, deckName(), editor.text());
    if (made.tooLong) {
        report(words.linkTooLong(made.tooLong, LINK_LIMIT), true);
        return;
    }
    try {
        await navigator.clipboard.writeText(made.link);
        report(words.linkCopied(made.link.length));
    } catch {
        history.replaceState(null, '', made.link);
        report(words.linkInAddress);
    }
}

// The deck of the link the studio was opened with, if any, in place of the draft.
async function openLink() {
    try {
        const deck = await deckOfLink(location.hash);
        if (deck) {
            openText(deck.name || NEW_DECK_NAME, deck.text);
            report(words.linkOpened(deckName()));
            return true;
        }
    } catch {
        report(words.linkUnreadable, true);
    }
    return false;
}

function openText(name, text) {
    nameInput.value = name.replace(/\.txt$/i, '.dat');
    lastDeal = null;
    editor.replace(text);
}

function openDeck(name, bytes) {
    openText(name, textOfDeck(bytes));
    report(words.opened(name));
}

// The page's decks, the sample decks and those the player added, for "Open".
async function pageDecks() {
    const decks = new Map();
    try {
        const index = await fetch('decks/index.json').then((response) => response.json());
        for (const name of index) {
            decks.set(name, () => fetch('decks/' + encodeURIComponent(name))
                                      .then((response) => response.arrayBuffer()));
        }
    } catch {
        // offline before the samples were ever fetched: the player's decks alone
    }
    try {
        for (const [name, bytes] of await files.open()) {
            if (name !== WORKS_FILE) {
                decks.set(name, async () => bytes);
            }
        }
    } catch {
        // the browser keeps nothing for the page
    }
    return decks;
}

async function listPageDecks() {
    const decks = await pageDecks();
    const chooser = element('page-decks');
    const first = chooser.options[0];
    chooser.replaceChildren(first, ...[...decks.keys()].sort().map((name) => new Option(name)));
    chooser.onchange = async () => {
        const name = chooser.value;
        chooser.selectedIndex = 0;
        if (decks.has(name)) {
            openDeck(name, new Uint8Array(await decks.get(name)()));
        }
    };
}

function listen() {
    element('open').addEventListener('click', () => element('open-picker').click());
    element('open-picker').addEventListener('change', async () => {
        const picker = element('open-picker');
        const [file] = picker.files;
        picker.value = '';
        if (file) {
            openDeck(file.name, new Uint8Array(await file.arrayBuffer()));
        }
    });
    element('download').addEventListener('click', () => {
        const bytes = cardFile();
        if (bytes) {
            downloadFile(bytes, deckName());
        }
    });
    element('play').addEventListener('click', async () => {
        const bytes = cardFile();
        if (!bytes) {
            return;
        }
        const name = deckName();
        try {
            await files.put(name, bytes);
        } catch (error) {
            report(words.notStored(error.name || error.message), true);
            return;
        }
        // An open game's tab takes the deck at once, as from its own bar.
        if (typeof BroadcastChannel !== 'undefined') {
            new BroadcastChannel('nuerata-files').postMessage({name, bytes});
        }
        location.href = 'index.html?play=' + encodeURIComponent(name);
    });
    element('share-link').addEventListener('click', shareLink);
    element('deal-again').addEventListener('click', () => {
        seed = (seed * 25173 + 13849) & 0xffff;
        if (game) {
            showDeal(editor.text());
        }
    });
    element('language').addEventListener('click', () => {
        language = language === 'ja' ? 'en' : 'ja';
        keepLanguage(language);
        words = wordsOf(language);
        showWords();
        editor.recheck();
    });
    nameInput.addEventListener('input', () => {
        keepDraft();
        editor.recheck();
    });
}

async function start() {
    showWords();
    listen();
    report(words.loading);
    const draft = await drafts.load();
    if (!(await openLink())) {
        nameInput.value = draft?.name ?? NEW_DECK_NAME;
        editor.replace(draft?.text ?? newDeck(language));
    }
    await files.open().catch(() => {});
}

const started = start();
studioModule().then(async (module) => {
    await started;
    game = module;
    if (status.textContent === words.loading) {
        report('');
    }
    document.body.dataset.studio = 'ready';
    editor.recheck();
    await listPageDecks();
}, (error) => report(words.notLoaded(error.message), true));
