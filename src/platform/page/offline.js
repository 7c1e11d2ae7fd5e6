// The web app's service worker: keeps the app's files for use without a
// network. They are cached as it installs and served from the cache first;
// a link's query is ignored there, so every lesson's settings open the one
// kept page. A new release comes with a new cache name (the page's hash) and
// drops the caches of the releases before it in this folder.
"use strict";
const release = "@RELEASE@";
const files = ["./", "index.html", "manifest.webmanifest", "icon-180.png", "icon-192.png", "icon-512.png"];
const prefix = "spektrolin " + self.registration.scope + " ";
const cacheName = prefix + release;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith(prefix) && name !== cacheName)
                                      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(request)));
});
