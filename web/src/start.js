// The page's start, run from the document's head before the rest of the page is read: what the
// game's first frame waits for begins at once, each beside the others and beside the loading of
// the page's scripts.  The game's code compiles as it arrives, the sample decks are fetched and
// the browser's store of the page's files opens.  The page's script (host.js) takes them up
// from window.nuerataStart, and does each itself when this did not run.
import {compileFrom, fetchSampleDecks, openFiles} from './page_loads.js';

// The sample decks the site was built with (the build defines SAMPLE_DECK_NAMES) are fetched
// beside their list, which says which the page takes.
const started = {
    code: compileFrom('nuerata.wasm'),
    decks: fetchSampleDecks(SAMPLE_DECK_NAMES),
    files: openFiles(),
};
// A failure is the page's to tell, once it takes them up: none is told here.
for (const promise of [started.code, started.decks.index, started.files.entries,
                       ...started.decks.decks.values()]) {
    promise.catch(() => {});
}
window.nuerataStart = started;
