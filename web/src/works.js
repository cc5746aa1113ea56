// The saved works (rata.txt) outside the game: downloaded as the game saved them, or shown as
// text.
import {WORKS_FILE} from './files.js';

const URL_KEPT_MS = 10000;

export function downloadWorks(bytes) {
    const url = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    const link = document.createElement('a');
    link.href = url;
    link.download = WORKS_FILE;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), URL_KEPT_MS);
}

// Shows the works' text in the viewer, a modal dialog.
export function viewWorks(text) {
    document.getElementById('works-text').textContent = text;
    document.getElementById('works').showModal();
}
