// The loading screen (#loading in the page): the splash's sky with the game's
// icon and a bar that fills with the bytes of the WebAssembly and of the
// packaged assets as they arrive, shown until the game draws its first frame.
// Runs inside the game's module, before the game starts: it fetches the
// WebAssembly itself (compiled while it streams in) to count its bytes; the
// packaged assets' download reports its own through Module.setStatus.

(function () {
  var screen = document.getElementById('loading');
  if (!screen) return;
  var fill = screen.querySelector('.fill');
  var wasm = { loaded: 0, total: 0 };
  var shown = 0;

  // The share fetched of everything whose size is known yet; never shown going back.
  function show() {
    var loaded = wasm.loaded, total = wasm.total;
    var downloads = Module.dataFileDownloads || {};
    for (var url in downloads) {
      loaded += downloads[url].loaded;
      total += downloads[url].total;
    }
    var share = total > 0 ? Math.min(1, loaded / total) : 0;
    if (share <= shown) return;
    shown = share;
    fill.style.width = (share * 100).toFixed(1) + '%';
    screen.setAttribute('aria-valuenow', String(Math.round(share * 100)));
  }

  // The response's body, counted into `wasm` as it is read.
  function counted(response) {
    wasm.total = Number(response.headers.get('Content-Length')) || 0;
    if (!response.body || typeof ReadableStream === 'undefined') return response;
    var reader = response.body.getReader();
    var stream = new ReadableStream({
      pull: function (controller) {
        return reader.read().then(function (part) {
          if (part.done) {
            controller.close();
            return;
          }
          wasm.loaded += part.value.byteLength;
          show();
          controller.enqueue(part.value);
        });
      },
    });
    return new Response(stream, { headers: { 'Content-Type': 'application/wasm' } });
  }

  Module.instantiateWasm = function (imports, receiveInstance) {
    fetch('grubbins.wasm', { credentials: 'same-origin' })
      .then(function (response) {
        if (!response.ok) throw new Error('grubbins.wasm: HTTP ' + response.status);
        var body = counted(response);
        if (WebAssembly.instantiateStreaming) return WebAssembly.instantiateStreaming(body, imports);
        return body.arrayBuffer().then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
      })
      .then(function (result) {
        receiveInstance(result.instance, result.module);
      }, function (error) {
        screen.hidden = true;
        grubbinsPage.showFailure('The game could not be loaded: ' + error.message);
      });
    return {};  // the exports come later, through receiveInstance
  };
  Module.setStatus = show;
  window.addEventListener('grubbins-first-frame', function () { screen.hidden = true; });
})();
