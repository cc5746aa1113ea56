// The page's service worker: every file of the site, kept in the browser's cache at the first
// visit, so that the page loads and plays with no network.  The list of the files with a hash of
// each (self.__WB_MANIFEST) is put in by web/tools/precache.mjs once the site is built: a new
// version of the site is a new list, which the browser finds at a later visit.  The new version
// is fetched beside the one in use and takes over only when the page asks for it (the player's
// "reload") or when no page of the old one is open any more, never under a running game.
import {clientsClaim, setCacheNameDetails} from 'workbox-core';
import {cleanupOutdatedCaches, precacheAndRoute} from 'workbox-precaching';

setCacheNameDetails({prefix: 'nuerata'});
cleanupOutdatedCaches();
// The page's addresses carry what it is to do (index.html?play=DECK from the deck studio): the
// same file whatever the query.
precacheAndRoute(self.__WB_MANIFEST, {ignoreURLParametersMatching: [/.*/]});

// The first version a browser installs takes the page that installed it at once: that visit
// already works offline.  Later versions wait (see above).
clientsClaim();

self.addEventListener('message', (event) => {
    if (event.data?.type === 'SKIP_WAITING') {
        self.skipWaiting();
    }
});
