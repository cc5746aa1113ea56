// The page as an app that plays offline: its service worker (service_worker.js) is registered,
// and when a new version of the site has been fetched beside the one running, the bar offers to
// reload into it.  The running game is never reloaded under the player: only the player's click
// does it, and otherwise the new version starts at the next visit.
//
// Opened from a file, the page cannot fetch its game or its decks: it says how to open it.

export function openedFromFile() { return location.protocol === 'file:'; }

// `notice` is the bar's notice of a new version, with its reload button.
export function keepOffline(notice) {
    if (!('serviceWorker' in navigator) || openedFromFile()) {
        return;
    }
    const reloadButton = notice.querySelector('button');
    let waiting = null;
    const offer = (worker) => {
        waiting = worker;
        notice.hidden = false;
    };
    reloadButton.addEventListener('click', () => {
        navigator.serviceWorker.addEventListener('controllerchange', () => location.reload());
        waiting?.postMessage({type: 'SKIP_WAITING'});
    });
    navigator.serviceWorker.register('service_worker.js').then((registration) => {
        if (!registration) {
            return;  // a browser told to run no service workers
        }
        // Only a page an older version runs has anything to reload into.
        const replacesOne = () => navigator.serviceWorker.controller !== null;
        if (registration.waiting && replacesOne()) {
            offer(registration.waiting);
        }
        registration.addEventListener('updatefound', () => {
            const worker = registration.installing;
            worker.addEventListener('statechange', () => {
                if (worker.state === 'installed' && replacesOne()) {
                    offer(worker);
                }
            });
        });
    }, (error) => console.warn('no offline play: ' + error.message));
}
