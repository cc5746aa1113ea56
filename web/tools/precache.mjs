// Puts the list of the site's files, each with a hash of its bytes, into the page's service
// worker (web/src/service_worker.js, bundled), with workbox-build's injectManifest.  Run while
// building (cmake/site.cmake), once every other file of the site is in place.
//
// Usage: node tools/precache.mjs BUNDLED_WORKER SITE_FOLDER
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import {injectManifest} from 'workbox-build';

const [worker, site] = process.argv.slice(2);
if (!worker || !site) {
    console.error('usage: node tools/precache.mjs BUNDLED_WORKER SITE_FOLDER');
    process.exit(2);
}
// Each file but the pages with the hash of its bytes as subresource integrity: the worker
// fetches and keeps only a copy that matches it, and puts a copy fetched again in place of one
// the page dropped (a damaged one).  A page's own address is fetched as a navigation, which
// takes no integrity.
function withIntegrity(entries) {
    const manifest = entries.map((entry) => {
        if (entry.url.endsWith('.html')) {
            return entry;
        }
        const bytes = fs.readFileSync(path.join(site, entry.url));
        const hash = crypto.createHash('sha384').update(bytes).digest('base64');
        return {...entry, integrity: 'sha384-' + hash};
    });
    return {manifest, warnings: []};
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
    manifestTransforms: [withIntegrity],
});
for (const warning of warnings) {
    console.error('precache: ' + warning);
}
if (warnings.length > 0) {
    process.exit(1);  // a file left out would be missing offline
}
