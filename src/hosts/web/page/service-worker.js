"use strict";
// Keeps the page working without its server: the site's files are kept in a cache named
// after their version and served from it first. The build writes the version and the list
// of files (stamp_service_worker.cmake); a new version is fetched in the background when the
// browser finds this script changed, and takes over once no page of the old one is open, so
// a running page never mixes the two. The record is the page's, in its storage: the worker
// never touches it.
const version = "@ZUDUZOZE_PAGE_VERSION@";
const files = "@ZUDUZOZE_PAGE_FILES@".split(" ");
const cachePrefix = "zuduzoze-";
const cacheName = cachePrefix + version;

self.addEventListener("install", (event) => {
    // Past any HTTP cache, so that the version's files are the version's.
    const requests = files.map((file) => new Request(file, { cache: "reload" }));
    event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(requests)));
});

self.addEventListener("activate", (event) => {
    event.waitUntil(caches.keys().then((names) => Promise.all(
        names.filter((name) => name.startsWith(cachePrefix) && name !== cacheName)
            .map((name) => caches.delete(name)))));
});

self.addEventListener("fetch", (event) => {
    const request = event.request;
    if (request.method === "GET" && new URL(request.url).origin === location.origin) {
        event.respondWith(answer(request));
    }
});

// The cached file, whatever the query (the tests' ?now=); the folder itself is the page.
async function answer(request) {
    const cache = await caches.open(cacheName);
    const url = new URL(request.url);
    const cached = await cache.match(request, { ignoreSearch: true }) ??
        (request.mode === "navigate" && url.pathname.endsWith("/")
            ? await cache.match("index.html") : undefined);
    return cached ?? fetch(request);
}
