// The drawings page: every picture the game's design scene kept, newest
// first, each with a download link, and all of them as one ZIP file.
//
// The game keeps its writable folder in the browser's IndexedDB the way
// emscripten's IDBFS stores a mount: database "/save", object store
// "FILE_DATA", one record per path whose "contents" are the file's bytes. The
// drawings are the records under "/save/drawings/" with a drawing's name. The
// page only reads; it never makes the database (the game does, with its own
// layout). Shown again after being hidden, it reads them afresh.
(function () {
  'use strict';
  var DATABASE = '/save';
  var STORE = 'FILE_DATA';
  var FOLDER = '/save/drawings/';
  // drawing-YYYYMMDD-HHMMSS[-N].png, as the game names them.
  var NAME = /^drawing-(\d{4})(\d{2})(\d{2})-(\d{2})(\d{2})(\d{2})(?:-([1-9]\d{0,5}))?\.png$/;

  var list = document.getElementById('drawings');
  var note = document.getElementById('note');
  var all = document.getElementById('all');
  var urls = [];
  var shown = [];

  // Resolves to [{ name, bytes }] in the order of the store; [] when the game
  // has stored nothing in this browser yet.
  function readDrawings() {
    return new Promise(function (resolve, reject) {
      var request = indexedDB.open(DATABASE);
      request.onupgradeneeded = function () { request.transaction.abort(); };
      request.onerror = function (event) {
        if (request.error && request.error.name === 'AbortError') {
          event.preventDefault();
          resolve([]);
        } else {
          reject(request.error);
        }
      };
      request.onsuccess = function () {
        var db = request.result;
        if (!db.objectStoreNames.contains(STORE)) {
          db.close();
          resolve([]);
          return;
        }
        var found = [];
        var tx = db.transaction(STORE, 'readonly');
        tx.objectStore(STORE).openCursor(IDBKeyRange.bound(FOLDER, FOLDER + '\uffff')).onsuccess = function (event) {
          var cursor = event.target.result;
          if (!cursor) return;
          var name = String(cursor.key).slice(FOLDER.length);
          var entry = cursor.value;
          if (NAME.test(name) && entry && entry.contents) found.push({ name: name, bytes: new Uint8Array(entry.contents) });
          cursor.continue();
        };
        tx.oncomplete = function () { db.close(); resolve(found); };
        tx.onerror = function () { db.close(); reject(tx.error); };
      };
    });
  }

  // The local date and time a drawing was first kept, from its name.
  function timeOf(name) {
    var m = NAME.exec(name);
    return { date: new Date(+m[1], +m[2] - 1, +m[3], +m[4], +m[5], +m[6]), number: +(m[7] || 1) };
  }
  function newestFirst(a, b) {
    var ta = timeOf(a.name), tb = timeOf(b.name);
    return tb.date - ta.date || tb.number - ta.number;
  }

  // --- A ZIP file of stored (uncompressed) entries: PNGs are compressed already.
  var crcTable = (function () {
    var table = new Uint32Array(256);
    for (var n = 0; n < 256; n++) {
      var c = n;
      for (var k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      table[n] = c >>> 0;
    }
    return table;
  })();
  function crc32(bytes) {
    var c = 0xffffffff;
    for (var i = 0; i < bytes.length; i++) c = crcTable[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  }
  function zip(files) {
    var parts = [], central = [], offset = 0;
    files.forEach(function (file) {
      var name = new TextEncoder().encode(file.name);
      var d = timeOf(file.name).date;
      var time = (d.getHours() << 11) | (d.getMinutes() << 5) | (d.getSeconds() >> 1);
      var date = ((d.getFullYear() - 1980) << 9) | ((d.getMonth() + 1) << 5) | d.getDate();
      var crc = crc32(file.bytes), size = file.bytes.length;
      // Shared by the local header (from its offset 4) and the central one (from 6).
      function fields(view, at) {
        view.setUint16(at, 20, true);        // version needed: 2.0
        view.setUint16(at + 2, 0, true);     // flags
        view.setUint16(at + 4, 0, true);     // stored
        view.setUint16(at + 6, time, true);
        view.setUint16(at + 8, date, true);
        view.setUint32(at + 10, crc, true);
        view.setUint32(at + 14, size, true); // compressed
        view.setUint32(at + 18, size, true); // uncompressed
        view.setUint16(at + 22, name.length, true);
      }
      var local = new DataView(new ArrayBuffer(30));
      local.setUint32(0, 0x04034b50, true);
      fields(local, 4);
      parts.push(local.buffer, name, file.bytes);
      var entry = new DataView(new ArrayBuffer(46));
      entry.setUint32(0, 0x02014b50, true);
      entry.setUint16(4, 20, true);          // made by: 2.0
      fields(entry, 6);
      entry.setUint32(42, offset, true);
      central.push(entry.buffer, name);
      offset += 30 + name.length + size;
    });
    var centralSize = central.reduce(function (sum, part) { return sum + part.byteLength; }, 0);
    var end = new DataView(new ArrayBuffer(22));
    end.setUint32(0, 0x06054b50, true);
    end.setUint16(8, files.length, true);
    end.setUint16(10, files.length, true);
    end.setUint32(12, centralSize, true);
    end.setUint32(16, offset, true);
    return new Blob(parts.concat(central, [end.buffer]), { type: 'application/zip' });
  }

  function download(blob, name) {
    var a = document.createElement('a');
    var url = URL.createObjectURL(blob);
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
  }

  function show(drawings) {
    urls.forEach(URL.revokeObjectURL);
    urls = [];
    shown = drawings.sort(newestFirst);
    list.textContent = '';
    shown.forEach(function (drawing) {
      var url = URL.createObjectURL(new Blob([drawing.bytes], { type: 'image/png' }));
      urls.push(url);
      var figure = document.createElement('figure');
      var open = document.createElement('a');
      open.href = url;
      open.target = '_blank';
      var img = document.createElement('img');
      img.src = url;
      img.alt = drawing.name;
      open.appendChild(img);
      var caption = document.createElement('figcaption');
      caption.textContent = timeOf(drawing.name).date.toLocaleString([], { dateStyle: 'medium', timeStyle: 'short' });
      var link = document.createElement('a');
      link.className = 'download';
      link.href = url;
      link.download = drawing.name;
      link.textContent = 'Download';
      figure.append(open, caption, link);
      list.appendChild(figure);
    });
    all.disabled = shown.length === 0;
    note.textContent = shown.length === 0
      ? 'No drawings yet. Every picture painted in the game is kept here, in this browser.'
      : (shown.length === 1 ? 'One drawing' : shown.length + ' drawings, newest first,') +
        ' kept in this browser. The game keeps the 200 newest.';
  }

  function refresh() {
    return readDrawings().then(show, function (error) {
      note.textContent = 'The drawings cannot be read in this browser: ' + error;
    });
  }

  all.addEventListener('click', function () {
    if (shown.length) download(zip(shown), 'grubbins-drawings.zip');
  });
  document.addEventListener('visibilitychange', function () { if (!document.hidden) refresh(); });
  window.grubbinsDrawings = { ready: refresh() };
})();
