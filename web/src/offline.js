// The page as an app that plays offline: its service worker (service_worker.js) is registered,
// a new version of the site is looked for at each visit, and when one has been fetched beside
// the one running, the bar offers to reload into it.  The running game is never reloaded under the
// player: only the player's click does it, and otherwise the new version starts at the next visit.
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
        // A new version is offered once it is installed, and only to a page an older version
        // runs (the first version takes the page itself).
        const offerOnceInstalled = (worker) => {
            if (!worker) {
                return;
            }
            const offerIfInstalled = () => {
                if (worker.state === 'installed' && navigator.serviceWorker.controller !== null) {
                    offer(worker);
                }
            };
            worker.addEventListener('statechange', offerIfInstalled);
            offerIfInstalled();
        };
        // The browser may have found the new version before the page asked: it is waiting
        // then, or still installing.
        offerOnceInstalled(registration.waiting);
        offerOnceInstalled(registration.installing);
        registration.addEventListener(
            'updatefound', () => offerOnceInstalled(registration.installing));
        // The browser looks for a new version after a visit, but may put that off for as long
        // as the page fetches through the worker: the page asks at once.  Offline there is
        // none to find.
        registration.update().catch(() => {});
    }, (error) => console.warn('no offline play: ' + error.message));
}

// Drops the copies of the site's file `name` (nuerata.wasm, say) that the page's caches hold,
// and resolves to whether there were any.  A damaged copy is then fetched anew: through the
// worker, whose list has each file's hash that a fetched copy must match, and which then keeps
// that copy in place of the one dropped.
export async function dropCachedCopies(name) {
    const path = new URL(name, location.href).pathname;
    let dropped = false;
    try {
        for (const cacheName of await caches.keys()) {
            if (!cacheName.startsWith('nuerata-')) {
                continue;  // another app's of the same site
            }
            const cache = await caches.open(cacheName);
            for (const request of await cache.keys()) {
                if (new URL(request.url).pathname === path && (await cache.delete(request))) {
                    dropped = true;
                }
            }
        }
    } catch {
        // no caches here (an insecure origin, or storage refused): nothing to drop
    }
    return dropped;
}

// Fetches the site's file `name` from the network, past the browser's own cache as well.
export async function fetchAnew(name) {
    const response = await fetch(name, {cache: 'reload'});
    if (!response.ok) {
        throw new Error(name + ': ' + response.status + ' ' + response.statusText);
    }
    return response;
}
