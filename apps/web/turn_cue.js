// A phone held sideways: the picture of a phone turning upright (#turn in
// the page) covers the game, and the game waits in the background until the
// phone is upright again. Runs inside the game's module, before the game
// starts; the game hears of it only once it has drawn its first frame.

(function () {
  var cue = document.getElementById('turn');
  if (!cue) return;
  var turned = false, started = false;

  function tellGame() {
    if (started) Module._grubbins_set_turned(turned ? 1 : 0);
  }
  function update() {
    var now = grubbinsPage.phoneTurned();
    if (now === turned) return;
    turned = now;
    cue.hidden = !turned;
    tellGame();
  }
  window.addEventListener('resize', update);
  window.addEventListener('orientationchange', update);
  window.addEventListener('grubbins-first-frame', function () {
    started = true;
    if (turned) tellGame();
  });
  update();
})();
