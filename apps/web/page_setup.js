// The page around the game: the canvas letterboxed in the window above the
// footer (the drawings link), the writable folder kept in the browser's
// storage, the loading and failure notices. Runs inside the game's module, before the game starts.

var grubbinsPage = (function () {
  var FRAME_WIDTH = 640, FRAME_HEIGHT = 960;
  var WRITABLE = '/save';
  var SYNC_DELAY_MS = 250;

  var canvas = document.getElementById('canvas');
  var status = document.getElementById('status');
  var syncTimer = null, syncing = false, syncAgain = false;

  // The frame keeps its shape: as large as the window allows above the page's
  // footer, centred, with black bars on the two other sides.
  function fit() {
    var w = window.innerWidth, h = Math.max(1, window.innerHeight - footerHeight());
    var scale = Math.min(w / FRAME_WIDTH, h / FRAME_HEIGHT);
    var cw = Math.max(1, Math.floor(FRAME_WIDTH * scale)), ch = Math.max(1, Math.floor(FRAME_HEIGHT * scale));
    canvas.style.width = cw + 'px';
    canvas.style.height = ch + 'px';
    canvas.style.left = Math.floor((w - cw) / 2) + 'px';
    canvas.style.top = Math.floor((h - ch) / 2) + 'px';
  }
  // The footer (the drawings link) is never under the game.
  function footerHeight() {
    var footer = document.getElementById('footer');
    return footer ? footer.offsetHeight : 0;
  }
  window.addEventListener('resize', fit);
  fit();
  // A pinch or a double tap must not zoom the page (iOS ignores user-scalable).
  ['gesturestart', 'gesturechange', 'dblclick'].forEach(function (type) {
    document.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
  });
  document.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });

  function say(text) {
    status.textContent = text;
    status.hidden = !text;
  }

  // Writes under the writable folder reach the browser's storage shortly after
  // they are made (the settings and the snapshot are written whole, then renamed).
  // One store at a time; a store asked for meanwhile follows it.
  function sync() {
    if (syncTimer !== null) { clearTimeout(syncTimer); syncTimer = null; }
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.warn('web: the saved files could not be stored: ' + error);
      if (syncAgain) { syncAgain = false; sync(); }
    });
  }
  function scheduleSync() {
    // A hidden page may be on its way out: what the game writes now (a
    // drawing kept as it goes to the background) is stored at once.
    if (document.hidden) { sync(); return; }
    if (syncTimer === null) syncTimer = setTimeout(sync, SYNC_DELAY_MS);
  }
  function underWritable(path) {
    return typeof path === 'string' && (path === WRITABLE || path.indexOf(WRITABLE + '/') === 0);
  }
  function watchWrites() {
    var close = FS.close, rename = FS.rename, unlink = FS.unlink;
    FS.close = function (stream) {
      var written = stream && (stream.flags & 3) !== 0 && underWritable(stream.path);
      var result = close.apply(this, arguments);
      if (written) scheduleSync();
      return result;
    };
    FS.rename = function (from, to) {
      var result = rename.apply(this, arguments);
      if (underWritable(from) || underWritable(to)) scheduleSync();
      return result;
    };
    FS.unlink = function (path) {
      var result = unlink.apply(this, arguments);
      if (underWritable(path)) scheduleSync();
      return result;
    };
    // Whatever is still waiting goes out when the page is hidden or closed.
    document.addEventListener('visibilitychange', function () { if (document.hidden) sync(); });
    window.addEventListener('pagehide', sync);
  }

  var page = {
    firstFrameAt: null,
    // The game's own milliseconds per frame, summed since the last resetFrameTimes().
    frames: 0,
    frameMs: 0,
    frameDone: function (ms) { page.frames++; page.frameMs += ms; },
    resetFrameTimes: function () { page.frames = 0; page.frameMs = 0; },
    firstFrame: function () {
      page.firstFrameAt = performance.now();
      say('');
    },
    showFailure: function (text) { say(text); },
    say: say,
  };

  Module.canvas = canvas;
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    // The writable folder is restored from the browser's storage before the game reads its settings.
    FS.mkdir(WRITABLE);
    FS.mount(IDBFS, {}, WRITABLE);
    addRunDependency('grubbins-saved-files');
    FS.syncfs(true, function (error) {
      if (error) console.warn('web: the saved files could not be read back: ' + error);
      watchWrites();
      removeRunDependency('grubbins-saved-files');
    });
  });
  Module.setStatus = function (text) {
    if (page.firstFrameAt === null && text) say(text.replace(/\(.*\)/, '').trim() || 'Loading…');
  };
  Module.onAbort = function (what) { say('The game stopped: ' + what); };
  return page;
})();
