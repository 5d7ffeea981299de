// Offline play: once the game has drawn its first frame, the service worker
// (service-worker.js, written by the build with this build's files and their
// digests) is registered; it keeps the build whole in the browser's cache, so
// the next visit starts without a network. Runs inside the game's module.

(function () {
  if (!('serviceWorker' in navigator)) return;
  window.addEventListener('grubbins-first-frame', function () {
    navigator.serviceWorker.register('service-worker.js').catch(function (error) {
      console.warn('web: no offline copy of the game: ' + error);
    });
  });
})();
