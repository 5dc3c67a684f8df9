// The web app's service worker. It keeps every file of the game in a cache named after the build's
// contents, so that once the game has been loaded it starts with no network at all, and a new build
// (a new name) replaces the old cache as soon as it is installed. tools/web/service-worker makes
// sw.js from this file, filling in the build's version and its list of files.
'use strict';

const VERSION = '@VERSION@';
const FILES = @FILES@;
const PREFIX = 'airport-trip-';
const CACHE = PREFIX + VERSION;

self.addEventListener('install', function (event) {
  // Each file is checked with the server (a copy the browser holds already costs one short answer),
  // so that no stale copy of an earlier build slips into this build's cache.
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(['./'].concat(FILES).map(function (file) {
      return new Request(file, { cache: 'no-cache' });
    }));
  }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.startsWith(PREFIX) && name !== CACHE;
    }).map(function (name) {
      return caches.delete(name);
    }));
  }).then(function () {
    return self.clients.claim();
  }));
});

// The game's own files come from the cache; the page with any options in its address is the one
// page; anything else (a test's script, say) goes to the network as usual.
self.addEventListener('fetch', function (event) {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, { ignoreSearch: request.mode === 'navigate' });
  }).then(function (kept) {
    return kept || fetch(request);
  }));
});
