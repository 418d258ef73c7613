// The page's service worker: the page's files in one cache named after their version, so the game
// reloads and plays offline. scripts/web writes the version (a digest of the files) and the list;
// a new version caches its whole set before it takes over and then drops the old one, so a page
// never mixes files of two versions.
var CACHE = 'brindlecove-@VERSION@';
var FILES = @FILES@;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES);
  }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('brindlecove-') === 0 && name !== CACHE;
    }).map(function (name) {
      return caches.delete(name);
    }));
  }).then(function () {
    return self.clients.claim();
  }));
});

// The page's own files come from the cache (the page under any start options is the one page);
// everything else goes to the network.
self.addEventListener('fetch', function (event) {
  var url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(event.request, {ignoreSearch: true});
  }).then(function (hit) {
    return hit || fetch(event.request);
  }));
});
