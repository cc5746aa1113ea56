// The saved works (rata.txt) outside the game: downloaded as the game saved them, or shown as
// text.
import {downloadFile, WORKS_FILE} from './files.js';

export function downloadWorks(bytes) {
    downloadFile(bytes, WORKS_FILE);
}

// Shows the works' text in the viewer, a modal dialog.
export function viewWorks(text) {
    document.getElementById('works-text').textContent = text;
    document.getElementById('works').showModal();
}
