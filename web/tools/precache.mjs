// Puts the list of the site's files, each with a hash of its bytes, into the page's service
// worker (web/src/service_worker.js, bundled), with workbox-build's injectManifest.  Run while
// building (cmake/site.cmake), once every other file of the site is in place.
//
// Usage: node tools/precache.mjs BUNDLED_WORKER SITE_FOLDER
import path from 'node:path';
import {injectManifest} from 'workbox-build';

const [worker, site] = process.argv.slice(2);
if (!worker || !site) {
    console.error('usage: node tools/precache.mjs BUNDLED_WORKER SITE_FOLDER');
    process.exit(2);
}
const {warnings} = await injectManifest({
    swSrc: worker,
    swDest: path.join(site, 'service_worker.js'),
    globDirectory: site,
    globPatterns: ['**/*'],
    // The worker is the browser's to fetch; files compressed beside their originals are a
    // server's business, the cache keeps what the page gets.
    globIgnores: ['service_worker.js', '**/*.gz', '**/*.br'],
    maximumFileSizeToCacheInBytes: 64 * 1024 * 1024,
});
for (const warning of warnings) {
    console.error('precache: ' + warning);
}
if (warnings.length > 0) {
    process.exit(1);  // a file left out would be missing offline
}
