// The offline copy of one build of the game. The build writes this file as
// service-worker.js with a first line of its own,
//   const BUILD = { version: '...', files: { 'index.html': 'SHA-256 hex', ... } };
// so that every build is a new worker with a cache of its own name.
//
// Installing fetches every file of the build and checks its digest: a cache
// is filled whole, with this build's files only, or the installation fails
// and the build before stays in charge (a server half-way through an update
// cannot leave a mix). The new worker takes over once no page runs the old
// one, and then drops every older cache in one step. Pages are answered from
// the cache; anything that is not a file of the build (an analytics hit) goes
// to the network as without a worker. The child's saved files live in
// IndexedDB, which this worker never touches.

/* global BUILD */
const CACHE_PREFIX = 'grubbins-';
const CACHE = CACHE_PREFIX + BUILD.version;

const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
const inScope = (name) => new URL(name, self.registration.scope).href;

async function fetchChecked(name) {
  const response = await fetch(inScope(name), { cache: 'no-cache', credentials: 'same-origin' });
  if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
  const digest = hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
  if (digest !== BUILD.files[name]) throw new Error(`${name} on the server is not this build's`);
  return response;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const names = Object.keys(BUILD.files);
    const responses = await Promise.all(names.map(fetchChecked));
    await caches.delete(CACHE);  // what an earlier, failed try left
    const cache = await caches.open(CACHE);
    await Promise.all(names.map((name, i) => cache.put(inScope(name), responses[i])));
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const old = (await caches.keys()).filter((key) => key.startsWith(CACHE_PREFIX) && key !== CACHE);
    await Promise.all(old.map((key) => caches.delete(key)));
  })());
});

// The build's file a request asks for ('' and a query-only address are the page), or null.
function buildFile(request) {
  if (request.method !== 'GET') return null;
  const url = new URL(request.url), scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const name = decodeURIComponent(url.pathname.slice(scope.pathname.length)) || 'index.html';
  return Object.prototype.hasOwnProperty.call(BUILD.files, name) ? name : null;
}

self.addEventListener('fetch', (event) => {
  const name = buildFile(event.request);
  if (!name) return;
  event.respondWith((async () => {
    const cached = await (await caches.open(CACHE)).match(inScope(name));
    return cached || fetch(event.request);
  })());
});
