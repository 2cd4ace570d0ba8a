// Keeps the site in the browser's cache so that the installed game starts offline. The
// version is the site's content (scripts/build-web writes it): a new build is a new cache,
// which replaces the old one once it has everything.
const VERSION = '@VERSION@';
const CACHE = 'xiantu-' + VERSION;
const FILES = ['./', 'index.html', 'shell.js', 'xiantu.js', 'xiantu.wasm', 'xiantu.data',
               'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('xiantu-') && name !== CACHE)
                                      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  // The network time asks the server itself: never an old answer from the cache.
  if (url.origin !== location.origin || url.searchParams.has('time')) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request))));
});
