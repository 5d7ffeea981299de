// The page around the game: the game's frame chosen for the screen, the
// canvas letterboxed in the window above the footer (the drawings link), the
// writable folder kept in the browser's storage, the failure notices. Runs
// inside the game's module, before the game starts. The other page pieces
// (loading_screen.js, turn_cue.js, offline.js) hear the first frame as the
// window event 'grubbins-first-frame'.

var grubbinsPage = (function () {
  // The frame's shape (2:3); its size follows the screen.
  var FRAME_WIDTH = 640, FRAME_HEIGHT = 960;
  // Device pixels per CSS pixel taken at most, and the tallest frame: beyond
  // them a phone would fill more pixels than a child can tell apart.
  var MAX_DEVICE_SCALE = 3;
  var MAX_FRAME_HEIGHT = 1920;
  var MIN_FRAME_HEIGHT = 480;
  // A touch screen whose shorter side is below this (CSS pixels) is a phone's
  // (the screen's, not the window's: a laptop's small window is no phone).
  var PHONE_SHORT_SIDE = 600;
  var WRITABLE = '/save';
  var SYNC_DELAY_MS = 250;

  var canvas = document.getElementById('canvas');
  var status = document.getElementById('status');
  var syncTimer = null, syncing = false, syncAgain = false;

  // The frame's box in a window of w x h CSS pixels: as large as it allows.
  function fitted(w, h) {
    var scale = Math.min(w / FRAME_WIDTH, h / FRAME_HEIGHT);
    return { width: Math.max(1, Math.floor(FRAME_WIDTH * scale)), height: Math.max(1, Math.floor(FRAME_HEIGHT * scale)) };
  }

  // A phone held sideways (a tablet or a computer in landscape just shows the
  // game letterboxed).
  function phoneTurned() {
    var touch = navigator.maxTouchPoints > 0 || (window.matchMedia && matchMedia('(pointer: coarse)').matches);
    var phone = touch && Math.min(screen.width, screen.height) < PHONE_SHORT_SIDE;
    return phone && window.innerWidth > window.innerHeight;
  }

  // The game's frame in device pixels, chosen once when the page opens: the
  // canvas's size on screen times the device's pixel ratio, so that a phone
  // draws at its own resolution instead of enlarging a small frame. A phone
  // held sideways is measured as if upright, the way the game will be played.
  function chooseFrame() {
    var w = window.innerWidth, h = window.innerHeight;
    if (phoneTurned()) { var t = w; w = h; h = t; }
    h = Math.max(1, h - footerHeight());
    var ratio = Math.min(window.devicePixelRatio || 1, MAX_DEVICE_SCALE);
    var height = Math.round(fitted(w, h).height * ratio);
    height = Math.max(MIN_FRAME_HEIGHT, Math.min(MAX_FRAME_HEIGHT, height));
    return { width: Math.round((height * FRAME_WIDTH) / FRAME_HEIGHT), height: height };
  }

  // The frame keeps its shape: as large as the window allows above the page's
  // footer, centred, with black bars on the two other sides.
  function fit() {
    var w = window.innerWidth, h = Math.max(1, window.innerHeight - footerHeight());
    var box = fitted(w, h);
    canvas.style.width = box.width + 'px';
    canvas.style.height = box.height + 'px';
    canvas.style.left = Math.floor((w - box.width) / 2) + 'px';
    canvas.style.top = Math.floor((h - box.height) / 2) + 'px';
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
    frame: chooseFrame(),
    phoneTurned: phoneTurned,
    firstFrameAt: null,
    // The game's own milliseconds per frame, summed since the last resetFrameTimes().
    frames: 0,
    frameMs: 0,
    frameDone: function (ms) { page.frames++; page.frameMs += ms; },
    resetFrameTimes: function () { page.frames = 0; page.frameMs = 0; },
    firstFrame: function () {
      page.firstFrameAt = performance.now();
      window.dispatchEvent(new Event('grubbins-first-frame'));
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
  Module.onAbort = function (what) { say('The game stopped: ' + what); };
  return page;
})();
