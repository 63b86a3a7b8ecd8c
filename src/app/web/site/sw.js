// Keeps the build for offline play: installed with every file of one build's first download (the page
// adds the files it fetches after the first frame, pictures and sounds, to the same cache), it answers from that copy;
// a new build (another BUILD) installs its own copy beside it and removes the old one once active. The
// page itself is asked of the network first, so that a new build is played as soon as it is served;
// without a network the cached page loads the cached build, whose addresses carry its BUILD.
"use strict";
const BUILD = "@BUILD@";
const CACHE = "quizrun-" + BUILD;
const FILES = @FILES@;
const PAGE = "index.html";

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith("quizrun-") && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

// The network's answer, or none after `ms` (a phone on a bad connection plays from the cache).
function fetchWithin(request, ms) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error("timeout")), ms);
    fetch(request).then((r) => { clearTimeout(timer); resolve(r); }, (e) => { clearTimeout(timer); reject(e); });
  });
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === "navigate") {
    event.respondWith(
      fetchWithin(request, 4000)
        .then((response) => response.ok ? response : caches.match(PAGE, { cacheName: CACHE }).then((hit) => hit || response))
        .catch(() => caches.match(PAGE, { cacheName: CACHE }).then((hit) => hit || Response.error())));
    return;
  }
  event.respondWith(caches.match(request, { cacheName: CACHE }).then((hit) => hit || fetch(request)));
});
