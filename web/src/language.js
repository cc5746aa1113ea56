// The page in the player's language: the document's texts, its title, description and
// <html lang>, and the bar's switch to the other language, which the browser remembers.
import {chooseLanguage, currentLanguage, LANGUAGES, setLanguage, text} from './texts.js';

const SETTING = 'nuerata.language';

// Fills the document's texts in the page's language.
export function showTexts(root = document) {
    document.documentElement.lang = currentLanguage();
    document.title = text('title');
    for (const element of root.querySelectorAll('[data-text]')) {
        element.textContent = text(element.dataset.text);
    }
    for (const element of root.querySelectorAll('[data-text-title]')) {
        element.title = text(element.dataset.textTitle);
    }
    for (const element of root.querySelectorAll('[data-text-label]')) {
        element.setAttribute('aria-label', text(element.dataset.textLabel));
    }
    for (const element of root.querySelectorAll('[data-text-paragraphs]')) {
        element.replaceChildren(...text(element.dataset.textParagraphs).map((paragraph) => {
            const p = document.createElement('p');
            p.textContent = paragraph;
            return p;
        }));
    }
    for (const element of root.querySelectorAll('[data-text-keys]')) {
        showKeys(element, text(element.dataset.textKeys));
    }
    document.querySelector('meta[name="description"]')?.setAttribute(
        'content', text('description'));
}

// Keys and what they do, each pair kept on one line: a narrow page wraps between pairs only.
function showKeys(element, keys) {
    element.replaceChildren();
    for (const [key, meaning] of keys) {
        const pair = document.createElement('span');
        pair.className = 'key';
        const name = document.createElement('kbd');
        name.textContent = key;
        pair.append(name, ' ' + meaning);
        element.append(pair, ' ');
    }
}

// Takes the page's language and shows it.  `changed()` is told after each switch, for the texts
// the page writes itself (the sound button, say).
export function startLanguage(switchButton, changed = () => {}) {
    let saved = null;
    try {
        saved = localStorage.getItem(SETTING);
    } catch {
        // no storage: the browser's language
    }
    setLanguage(chooseLanguage(saved, navigator.languages || [navigator.language]));
    const showSwitch = () => {
        const other = LANGUAGES.find((language) => language !== currentLanguage());
        switchButton.lang = other;
    };
    switchButton.addEventListener('click', () => {
        const other = LANGUAGES.find((language) => language !== currentLanguage());
        setLanguage(other);
        try {
            localStorage.setItem(SETTING, other);
        } catch {
            // kept for this visit only
        }
        showTexts();
        showSwitch();
        changed();
    });
    showTexts();
    showSwitch();
}
