// The browser build end to end in headless chromium.
//
// Usage: node check_browser.mjs GRUBBINS WEB_BUILD OUT_DIR
//
// Serves WEB_BUILD (tools/web's output) with tools/web-serve and plays it in
// the system's chromium (WebGL 1 through SwiftShader), driven by the
// puppeteer-core that tools/web installed in WEB_BUILD/browser-test. Checks:
//   - the splash looks as the native headless player GRUBBINS draws it;
//   - touches (and one mouse press) lead from the splash through the title
//     and the character select into the body wash, scene after scene, and
//     Backspace (the back key) back to the character select;
//   - Web Audio plays: the first touch starts the audio context, and the
//     title's jingle is started on it when the title drops in;
//   - the page's life: in a window of another shape the frame keeps its own,
//     letterboxed, and two fingers at once reach the game as two touches at
//     the points touched; a hidden page is the game's background and a shown
//     one its foreground; a WebGL context taken away and given back is drawn
//     again as before;
//   - every picture painted is kept: a drawing of the design scene is kept
//     and stored as the page hides, listed on the drawings page after a
//     reload and downloaded from it, alone and in a ZIP of them all;
//   - the writable folder outlives the page: the dress-up scene's snapshot,
//     stored, is what the design scene paints over after a reload (the one
//     file the game keeps between launches: the sound switch is not stored,
//     a new launch starts with the sound on, as on a phone);
//   - the page as a web app (web_app_checks.mjs): installable, playable
//     offline after one visit, drawn at a phone's own resolution, and paused
//     under a cue while a phone is held sideways.
// OUT_DIR gets a screenshot of every scene from the browser and from the
// native player (browser/, native/), the flow's screenshots and the page's
// console. Exits 0 when every check passed, 1 on the first failed one, 77
// when there is nothing to test here (no web build, no chromium, no
// puppeteer-core), which is a failure too under GRUBBINS_REQUIRE_WEB=1.

import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { comparePictures, decodePng, usePngReader } from './png.mjs';
import { deviceScale, installable, landscapeCue, offlineAndUpdate } from './web_app_checks.mjs';
import {
  CheckFailed,
  FOOTER,
  FRAME,
  GamePage,
  check,
  findChromium,
  launchBrowser,
  pagePoint,
  sleep,
  startServer,
  testModules,
  VIEWPORT,
  WAIT_MS,
  waitUntil,
} from './web_page.mjs';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const SKIP = 77;

const SEED = 42;
const KID = 2;
// Seconds each scene of the gallery runs before its screenshot.
const SETTLE = 3.0;
const GALLERY = ['SplashActivity', 'MainView', 'SelectView', 'HelloWorld', 'LegCare', 'DressUp', 'Design'];

// Pictures compared with the native player's: a channel may differ by this
// much (SwiftShader and llvmpipe filter and blend a little differently)...
const PIXEL_TOLERANCE = 24;
// ...and this share of the pixels may differ by more.
const SPLASH_MAX_SHARE = 0.02;

const TITLE_JINGLE = 'Grubbins Title Ballon.m4a';
// Points on the reference canvas, from the native front-screens script.
const SPLASH_PLAY = [398, 236];
const SOUND_SWITCH = [250, 100];
const PLAY_BUTTON = [394, 240];
const PLAY_LIFTED = [520, 180];
const FRONT_KID = [405, 300];
const DRESS_UP_PAINT = [580, 850];

const SNAPSHOT_MISSING = /^Design: no snapshot /;

// Runs in the page before the game: records every Web Audio context made and
// every buffer source started (its name as the game gave it and the
// context's state then).
function watchAudio() {
  const seen = { contexts: [], started: [] };
  window.grubbinsAudioSeen = seen;
  for (const key of ['AudioContext', 'webkitAudioContext']) {
    const Native = window[key];
    if (!Native) continue;
    window[key] = class extends Native {
      constructor(...args) {
        super(...args);
        seen.contexts.push(this);
      }
    };
  }
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    seen.started.push({
      name: this.grubbinsName === undefined ? null : this.grubbinsName,
      seconds: this.buffer ? this.buffer.duration : 0,
      state: this.context.state,
    });
    return start.apply(this, args);
  };
}

function audioSeen(page) {
  return page.peek('({ states: grubbinsAudioSeen.contexts.map((c) => c.state), started: grubbinsAudioSeen.started })');
}

async function waitForAudio(page, test, what, timeoutMs = WAIT_MS) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const seen = await audioSeen(page);
    if (test(seen)) return seen;
    if (Date.now() > until) throw new CheckFailed(`${what}; Web Audio saw ${JSON.stringify(seen)}`);
    await sleep(50);
  }
}

// The names of the files in the page's stored copy of the writable folder
// (the browser's IndexedDB, as the page's storage layer keeps it).
function storedFiles(page) {
  return page.peek(`new Promise((resolve) => {
    const open = indexedDB.open('/save');
    open.onerror = () => resolve([]);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve([]); return; }
      const keys = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').getAllKeys();
      keys.onsuccess = () => { db.close(); resolve(keys.result.map(String)); };
      keys.onerror = () => { db.close(); resolve([]); };
    };
  })`);
}

// Shoots the canvas until accept(picture) holds (a busy machine draws late,
// not wrong); the last picture's problem, from explain(picture), otherwise.
async function shootUntil(page, path, accept, explain) {
  let last = null;
  await waitUntil(() => explain(last), async () => {
    last = decodePng(await page.shoot(path), path);
    return accept(last);
  });
  return last;
}

// --- The native player's screenshots ------------------------------------------

function runNative(grubbins, out, name, flags, script) {
  const dir = join(out, 'native-runs', name);
  mkdirSync(dir, { recursive: true });
  const scriptPath = join(dir, 'run.script');
  writeFileSync(scriptPath, script);
  const args = ['--headless', '--renderer', 'gl', '--audio', 'null', '--seed', String(SEED), '--frame',
    `${FRAME.width}x${FRAME.height}`, ...flags, '--script', scriptPath, '--screenshot-dir', join(out, 'native')];
  // The settings and the dress-up's snapshot go to a folder of this run's, shared by its scenes.
  const env = { ...process.env, XDG_DATA_HOME: join(out, 'native-runs') };
  delete env.GRUBBINS_ART;
  return new Promise((resolvePromise, reject) => {
    const child = spawn(grubbins, args, { cwd: dir, env, stdio: ['ignore', 'ignore', 'pipe'] });
    let errors = '';
    child.stderr.on('data', (chunk) => { errors += chunk; });
    child.on('error', reject);
    child.on('exit', (code) => {
      if (code === 0) resolvePromise();
      else reject(new CheckFailed(`the native player (${name}) exited ${code}:\n${errors}`));
    });
  });
}

// Every scene of the gallery as the native player draws it, SETTLE seconds in;
// the design scene after the dress-up scene's paint button saved the snapshot.
async function nativeGallery(grubbins, out) {
  const at = (scene) => ['--scene', scene, '--kid', String(KID)];
  for (const scene of GALLERY.filter((s) => s !== 'Design')) {
    const paint = scene === 'DressUp' ? `tap ${DRESS_UP_PAINT.join(' ')}\nwait 0.5\n` : '';
    await runNative(grubbins, out, scene, at(scene), `wait ${SETTLE}\nshot ${scene}\n${paint}`);
  }
  await runNative(grubbins, out, 'Design', at('Design'), `wait ${SETTLE}\nshot Design\n`);
}

// --- The browser's checks ---------------------------------------------------

// Whether a matching trace event came at or after event `start` and before event `end`.
function tracedBetween(page, kind, details, start, end) {
  const at = page.find(kind, details, start);
  return at >= 0 && at < end;
}

// (a) to (c): the splash against the native one, the front screens by touch
// and mouse into the body wash, and the title's jingle on Web Audio.
async function frontScreens(page, url, out, nativeSplash) {
  await page.load(url, { trace: 1, seed: SEED });
  await page.waitFor('scene', 'SplashActivity');
  await sleep(1000);
  const splashPath = join(out, 'browser', 'flow-1-splash.png');
  const native = decodePng(await nativeSplash, 'the native splash');
  // The splash fades in; a busy machine gets there later.
  let share = 1, largest = 0;
  await shootUntil(page, splashPath, (splash) => {
    check(splash.width === FRAME.width && splash.height === FRAME.height,
      `the canvas is ${splash.width}x${splash.height}, not ${FRAME.width}x${FRAME.height}`);
    ({ share, largest } = comparePictures(splash, native, PIXEL_TOLERANCE));
    return share <= SPLASH_MAX_SHARE;
  }, () => `the splash differs from the native player's in ${(share * 100).toFixed(2)} % of its pixels ` +
    `(more than ${PIXEL_TOLERANCE} in a channel; at most ${SPLASH_MAX_SHARE * 100} % may): see ${splashPath}`);
  console.log(`splash: ${(share * 100).toFixed(2)} % of the pixels differ from the native player's (largest ${largest})`);

  // The first touch: the play picture. Nothing may have sounded before it.
  const before = await audioSeen(page);
  check(before.states.length === 1, `the page made ${before.states.length} audio contexts, not one`);
  check(before.states[0] !== 'running', 'the audio context runs before any touch: this browser does not wait for a gesture');
  check(before.started.length === 0, `sounds started before any touch: ${JSON.stringify(before.started)}`);
  const touched = page.events.length;
  await page.tap(...SPLASH_PLAY);
  const title = await page.waitFor('scene', 'MainView', { start: touched, what: 'the title did not follow the splash\'s play picture' });
  check(tracedBetween(page, 'input', /^up .* [1-9]\d*$/, touched, title),
    'the touch on the play picture was not traced as a finger before the title');
  await waitForAudio(page, (s) => s.states[0] === 'running', 'the audio context is not running after the first touch');
  await page.waitFor('sound', new RegExp(`^${TITLE_JINGLE} `), { start: title });
  const audio = await waitForAudio(page, (s) => s.started.some((n) => n.name === TITLE_JINGLE),
    `the title's jingle (${TITLE_JINGLE}) was not started on Web Audio`);
  check(audio.started.every((n) => n.state === 'running' && n.name),
    `every sound should start named on the running context: ${JSON.stringify(audio.started)}`);
  const jingle = audio.started.find((n) => n.name === TITLE_JINGLE);
  check(jingle.seconds > 0.2, `the jingle's buffer is ${jingle.seconds} s long`);
  console.log(`audio: context running after the first touch; started ${audio.started.map((n) => n.name).join(', ')}`);

  // The title has landed and its buttons have popped up.
  await sleep(3000);
  await page.shoot(join(out, 'browser', 'flow-2-title.png'));
  const off = page.events.length;
  await page.tap(...SOUND_SWITCH);
  await page.waitFor('volume', 'effects=0 music=0', { start: off, what: 'the sound switch did not turn the sound off' });
  await sleep(1200);
  await page.shoot(join(out, 'browser', 'flow-3-sound-off.png'));
  const on = page.events.length;
  await page.tap(...SOUND_SWITCH);
  await page.waitFor('volume', 'effects=1 music=0.4', { start: on, what: 'the sound switch did not turn the sound on again' });
  await sleep(1200);

  // The play button with the mouse: pressed on it, lifted elsewhere.
  const pressed = page.events.length;
  const press = pagePoint(...PLAY_BUTTON), lift = pagePoint(...PLAY_LIFTED);
  await page.page.mouse.move(press.x, press.y);
  await page.page.mouse.down();
  await sleep(100);
  await page.page.mouse.move(lift.x, lift.y, { steps: 4 });
  await sleep(100);
  await page.page.mouse.up();
  const select = await page.waitFor('scene', 'SelectView', { start: pressed, what: 'the play button (mouse) did not open the character select' });
  check(tracedBetween(page, 'input', /^down .* 0$/, pressed, select), 'the mouse press was not traced as finger 0');
  await sleep(800);
  await page.shoot(join(out, 'browser', 'flow-4-character-select.png'));
  await page.tap(...FRONT_KID);
  await page.waitFor('scene', 'HelloWorld', { start: select, what: 'touching the front kid did not start the body wash' });
  const expected = ['SplashActivity', 'MainView', 'SelectView', 'HelloWorld'];
  check(JSON.stringify(page.scenes()) === JSON.stringify(expected),
    `scenes ${JSON.stringify(page.scenes())}, expected ${JSON.stringify(expected)}`);
  await sleep(2000);
  await page.shoot(join(out, 'browser', 'flow-5-body-wash.png'));

  // The back key (Backspace, which must not take the browser back a page) leaves the body
  // wash for the character select at once.
  const back = page.events.length;
  const address = page.page.url();
  await page.page.keyboard.press('Backspace');
  await page.waitFor('input', 'back', { start: back, what: 'Backspace did not reach the game as the back key' });
  await page.waitFor('scene', 'SelectView', { start: back, what: 'the back key did not leave the body wash' });
  check(page.page.url() === address, `Backspace took the page away to ${page.page.url()}`);
  console.log(`front screens: ${expected.join(' > ')} by touch and mouse, back to SelectView by Backspace`);
}

// Loads a scene straight from the address and shoots it SETTLE seconds in.
async function galleryShot(page, url, scene, out) {
  await page.load(url, { scene, kid: KID, seed: SEED, trace: 1 });
  await page.waitFor('scene', scene);
  await sleep(SETTLE * 1000);
  return page.shoot(join(out, 'browser', `${scene}.png`));
}

// (d) and the gallery: the dress-up's snapshot outlives a reload; every scene shot.
async function savedFilesAndGallery(page, url, out) {
  // A fresh profile has no snapshot: the design scene says so.
  await page.load(url, { scene: 'Design', kid: KID, seed: SEED, trace: 1 });
  await page.waitFor('scene', 'Design');
  check(page.find('log', SNAPSHOT_MISSING) >= 0, 'the design scene found a snapshot in a fresh browser profile');
  await sleep(1000);
  const blankPath = join(out, 'browser', 'Design-without-snapshot.png');
  const blank = decodePng(await page.shoot(blankPath), blankPath);

  await galleryShot(page, url, 'DressUp', out);
  const painted = page.events.length;
  await page.tap(...DRESS_UP_PAINT);
  await page.waitFor('scene', 'Design', { start: painted, what: 'the dress-up scene\'s paint button did not open the design' });
  check(page.find('log', SNAPSHOT_MISSING, painted) < 0, 'the design scene did not find the snapshot just saved');
  // Nothing asks for the store: the page makes it by itself shortly after the write.
  await waitUntil('the page did not store the snapshot in the browser\'s storage',
    async () => (await storedFiles(page)).some((name) => name.endsWith('/Image_Save.png')));

  // The same profile, a new page load: the snapshot comes back from the browser's storage.
  const designPath = join(out, 'browser', 'Design.png');
  await galleryShot(page, url, 'Design', out);
  check(page.find('log', SNAPSHOT_MISSING) < 0, `the snapshot did not outlive the reload\n${page.story()}`);
  let share = 0;
  await shootUntil(page, designPath, (design) => (share = comparePictures(design, blank, PIXEL_TOLERANCE).share) > 0.05,
    () => `the design scene after the reload looks as without a snapshot (${(share * 100).toFixed(1)} % differ): see ${designPath}`);
  console.log('saved files: the dress-up snapshot outlived the reload');

  for (const scene of GALLERY.filter((s) => s !== 'DressUp' && s !== 'Design')) await galleryShot(page, url, scene, out);
}

// The page hidden (another tab, the screen off) or shown again, as the browser says it.
function setVisibility(page, hidden) {
  return page.peek(`(() => {
    for (const [name, value] of [['hidden', ${hidden}], ['visibilityState', ${hidden} ? 'hidden' : 'visible']])
      Object.defineProperty(document, name, { configurable: true, get: () => value });
    document.dispatchEvent(new Event('visibilitychange'));
  })()`);
}

// (e) Two fingers, the page hidden and shown, the WebGL context lost and back.
async function pageLife(page, url, out) {
  await page.load(url, { scene: 'LegCare', kid: KID, seed: SEED, trace: 1 });
  await page.waitFor('scene', 'LegCare');
  await sleep(SETTLE * 1000);

  // A window of another shape: the frame keeps its own, centred, with bars beside it.
  const wide = { width: 900, height: 700 };
  await page.page.setViewport({ ...wide, deviceScaleFactor: 1, hasTouch: true });
  await sleep(300);
  const box = await page.peek('(({ x, y, width, height }) => ({ x, y, width, height }))(document.getElementById("canvas").getBoundingClientRect())');
  const wantHeight = wide.height - FOOTER, wantWidth = (wantHeight * FRAME.width) / FRAME.height;
  check(Math.abs(box.height - wantHeight) <= 1 && Math.abs(box.width - wantWidth) <= 1 &&
        Math.abs(box.x - (wide.width - box.width) / 2) <= 1 && Math.abs(box.y) <= 1,
    `in a ${wide.width}x${wide.height} window the canvas is ${JSON.stringify(box)}, not ${wantWidth.toFixed(0)}x${wantHeight} centred above the footer`);

  const fingers = [[200, 990], [560, 1000]];
  const touched = page.events.length;
  // Page points of the reference points on the letterboxed canvas.
  const points = fingers.map(([x, y], id) => {
    const p = pagePoint(x, y);
    return { x: box.x + (p.x * box.width) / FRAME.width, y: box.y + (p.y * box.height) / FRAME.height, id };
  });
  await page.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points });
  await page.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.waitFor('input', /^up .* 2$/, { start: touched, what: 'the second finger did not end' });
  const downs = page.events.slice(touched).filter((e) => e.kind === 'input' && e.details.startsWith('down '));
  check(downs.length === 2, `two fingers at once gave ${downs.length} touches: ${downs.map((e) => e.details).join(', ')}`);
  downs.forEach((e, i) => {
    const [, x, y, id] = e.details.split(' ').map(Number);
    const [wantX, wantY] = fingers[i];
    check(id === i + 1 && Math.abs(x - wantX) <= 2 && Math.abs(y - wantY) <= 2,
      `finger ${i + 1} reached the game as '${e.details}', not at (${wantX}, ${wantY}) with id ${i + 1}`);
  });

  const hidden = page.events.length;
  await setVisibility(page, true);
  await page.waitFor('app', 'background', { start: hidden, what: 'a hidden page did not send the game to the background' });
  await setVisibility(page, false);
  await page.waitFor('app', 'foreground', { start: hidden, what: 'a shown page did not bring the game back' });
  await page.page.setViewport({ ...VIEWPORT, deviceScaleFactor: 1, hasTouch: true });

  await sleep(1000);
  const beforePath = join(out, 'browser', 'LegCare-before-context-loss.png');
  const before = decodePng(await page.shoot(beforePath), beforePath);
  const lost = page.events.length;
  await page.peek('window.grubbinsLoseContext = document.getElementById("canvas").getContext("webgl").getExtension("WEBGL_lose_context"); grubbinsLoseContext.loseContext()');
  await page.waitFor('log', /^webgl: context lost/, { start: lost, what: 'the page did not hear the context go' });
  await page.peek('grubbinsLoseContext.restoreContext()');
  await page.waitFor('log', /^webgl: context restored/, { start: lost, what: 'the context did not come back' });
  await sleep(1000);
  const afterPath = join(out, 'browser', 'LegCare-after-context-loss.png');
  // Drawn again once the pictures are back on the new context, later on a busy machine.
  let share = 1;
  await shootUntil(page, afterPath, (after) => (share = comparePictures(after, before, PIXEL_TOLERANCE).share) < 0.05,
    () => `after the context came back ${(share * 100).toFixed(1)} % of the frame differs from before: see ${afterPath}`);
  console.log(`page life: letterboxed, two fingers, hidden and shown, context lost and back (${(share * 100).toFixed(1)} % differ)`);
}

// From the splash into the body wash by touch alone. A tap that brought no
// new scene in a long while (a slow machine may drop it) is made again.
async function playIntoBodyWash(page) {
  for (const [point, scene] of [[SPLASH_PLAY, 'MainView'], [PLAY_BUTTON, 'SelectView'], [FRONT_KID, 'HelloWorld']]) {
    const start = page.events.length;
    for (let tries = 1; ; tries++) {
      if (scene !== 'MainView') await sleep(1500);  // its buttons pop up first
      await page.tap(...point);
      try {
        await page.waitFor('scene', scene, { start, timeoutMs: 20000 });
        break;
      } catch (error) {
        if (!(error instanceof CheckFailed) || tries === 4) throw error;
      }
    }
  }
}

// (f) The page as a web app: installable, crisp and turned on a phone, a new
// build taking over, offline.
async function webApp(browser, page, url, webBuild, out) {
  const fresh = await GamePage.open(browser);
  try {
    await installable(fresh, url);
  } finally {
    await fresh.page.close();
  }
  await deviceScale(page, url, out);
  await landscapeCue(page, url, out);
  await page.page.setViewport({ ...FRAME, deviceScaleFactor: 1, hasTouch: true });

  await offlineAndUpdate(browser, ROOT, webBuild, out, playIntoBodyWash);
}

// --- The kept drawings ----------------------------------------------------------

const DRAWING_KEPT = /^Design: the drawing is kept in drawings\//;
const DESIGN_HOME = [680, 750];
// Rows of the 960-row frame above the design scene's strips, and the box of
// its home button there (columns, rows), which a drawing leaves out.
const PICTURE_ROWS = Math.floor((960 * (1024 - 300)) / 1024);
const HOME_BOX = [500, 640, 180, 340];

// The drawings the game page's storage holds (IDBFS paths under /save/drawings/).
function storedDrawings(page) {
  return page.peek(`new Promise((resolve, reject) => {
    const open = indexedDB.open('/save');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve([]); return; }
      const keys = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').getAllKeys();
      keys.onsuccess = () => {
        db.close();
        resolve(keys.result.map(String).filter((k) => k.startsWith('/save/drawings/drawing-') && k.endsWith('.png')));
      };
      keys.onerror = () => { db.close(); reject(keys.error); };
    };
  })`);
}

// One finger from `from` to `to` (reference points) in small moves, as a child paints.
async function touchDrag(page, from, to, steps = 12) {
  const point = ([x, y]) => ({ ...pagePoint(x, y), id: 1 });
  await page.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point(from)] });
  for (let i = 1; i <= steps; i++) {
    const at = [from[0] + ((to[0] - from[0]) * i) / steps, from[1] + ((to[1] - from[1]) * i) / steps];
    await page.cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [point(at)] });
    await sleep(30);
  }
  await page.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// The part of a frame-sized picture a drawing shares with the screen: the rows
// above the strips, the home button blacked out.
function pictureArea(picture) {
  const width = picture.width, rgba = Buffer.from(picture.rgba.subarray(0, width * PICTURE_ROWS * 4));
  const [x0, x1, y0, y1] = HOME_BOX;
  for (let y = y0; y < y1; y++) rgba.fill(0, (y * width + x0) * 4, (y * width + x1) * 4);
  return { width, height: PICTURE_ROWS, rgba };
}

async function waitForDownload(folder, name) {
  const path = join(folder, name);
  await waitUntil(`${name} was not downloaded into ${folder}`,
    async () => existsSync(path) && !existsSync(`${path}.crdownload`));
  return readFileSync(path);
}

// (f) Every picture painted is kept: a drawing made in the design scene is kept
// and stored at once when the page hides, not kept again for nothing on the way
// home, found on the drawings page (the footer's link) after a reload, and
// downloaded alone and with all the others in one ZIP file.
async function keptDrawings(browser, page, url, out) {
  await page.load(url, { scene: 'Design', kid: KID, seed: SEED, trace: 1 });
  await page.waitFor('scene', 'Design');
  await sleep(1000);
  const footer = await page.peek('(({ top, height }) => ({ top, height }))(document.getElementById("footer").getBoundingClientRect())');
  check(footer.height === FOOTER && footer.top >= FRAME.height,
    `the footer is ${JSON.stringify(footer)}: not ${FOOTER} px high below the ${FRAME.height} px canvas`);
  const before = await storedDrawings(page);
  await page.page.screenshot({ path: join(out, 'browser', 'page-with-footer.png') });

  await touchDrag(page, [150, 620], [600, 720]);
  await touchDrag(page, [150, 520], [600, 480]);
  await sleep(500);
  const seenPath = join(out, 'browser', 'Design-painted.png');
  const seen = decodePng(await page.shoot(seenPath), seenPath);
  const hidden = page.events.length;
  await setVisibility(page, true);
  await page.waitFor('log', DRAWING_KEPT, { start: hidden, what: 'the painted picture was not kept when the page hid' });
  const stored = await waitUntil('the kept drawing did not reach the browser\'s storage', async () => {
    const now = await storedDrawings(page);
    return now.length > before.length && now;
  });
  check(stored.length === before.length + 1, `${stored.length - before.length} drawings stored for one picture`);
  await setVisibility(page, false);
  const home = page.events.length;
  await page.tap(...DESIGN_HOME);
  await page.waitFor('scene', 'MainView', { start: home, what: 'the home button did not lead to the title' });
  check(page.find('log', DRAWING_KEPT, home) < 0, 'the picture was kept again on the way home with nothing new in it');

  // A new load of the page, then the footer's link: the drawings page of this browser.
  await page.load(url, { trace: 1 });
  const link = await page.peek('document.getElementById("drawings-link").getAttribute("href")');
  await page.page.goto(new URL(link, url).href, { waitUntil: 'load' });
  await page.peek('grubbinsDrawings.ready');
  const names = await page.peek('Array.from(document.querySelectorAll("figure a.download"), (a) => a.download)');
  const name = stored.find((k) => !before.includes(k)).split('/').pop();
  check(names.length === stored.length && names[0] === name,
    `the drawings page lists ${JSON.stringify(names)}, not the ${stored.length} stored with ${name} first`);
  const pagePath = join(out, 'browser', 'drawings-page.png');
  await page.page.screenshot({ path: pagePath, fullPage: true });

  const downloads = join(out, 'downloads');
  mkdirSync(downloads, { recursive: true });
  const session = await browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await page.page.click('figure a.download');
  const file = await waitForDownload(downloads, name);
  const drawing = decodePng(file, name);
  check(drawing.width === FRAME.width && drawing.height === FRAME.height,
    `the downloaded ${name} is ${drawing.width}x${drawing.height}, not the frame's ${FRAME.width}x${FRAME.height}`);
  const { share } = comparePictures(pictureArea(drawing), pictureArea(seen), PIXEL_TOLERANCE);
  check(share < 0.01, `${(share * 100).toFixed(1)} % of the downloaded ${name} differs from the picture as seen (${seenPath})`);

  await page.page.click('#all');
  const archive = join(downloads, 'grubbins-drawings.zip');
  await waitForDownload(downloads, 'grubbins-drawings.zip');
  const listing = spawnSync('python3', ['-c', `import sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
bad = z.testzip()
print(bad or "ok")
for n in z.namelist(): print(n)
sys.stdout.buffer.flush()
open(sys.argv[2] + ".fromzip", "wb").write(z.read(sys.argv[3]))`, archive, join(downloads, name), name], { encoding: 'utf8' });
  const lines = (listing.stdout || '').trim().split('\n');
  check(listing.status === 0 && lines[0] === 'ok' && lines.length - 1 === stored.length && lines.includes(name),
    `grubbins-drawings.zip holds ${JSON.stringify(lines.slice(1))} (${lines[0]}), not the ${stored.length} drawings\n${listing.stderr}`);
  check(readFileSync(join(downloads, `${name}.fromzip`)).equals(file), `${name} in the ZIP file is not the picture downloaded alone`);
  console.log(`drawings: kept as the page hid, stored, listed after a reload, downloaded alone and in a ZIP of ${stored.length} (${(share * 100).toFixed(2)} % differ from the frame); see ${pagePath}`);
}

// The gallery against the native one, for the record (not a check: the
// scenes move, and the two players' clocks are not in step).
function compareGallery(out) {
  for (const scene of GALLERY) {
    const browser = join(out, 'browser', `${scene}.png`), native = join(out, 'native', `${scene}.png`);
    if (!existsSync(browser) || !existsSync(native)) continue;
    const { share } = comparePictures(decodePng(browser), decodePng(native), PIXEL_TOLERANCE);
    console.log(`  ${scene.padEnd(15)} ${(share * 100).toFixed(1).padStart(5)} % of the pixels differ from the native player's`);
  }
}

// --- Running ----------------------------------------------------------------

function nothingToTest(why) {
  if (process.env.GRUBBINS_REQUIRE_WEB === '1') {
    console.error(`web browser test: ${why} (GRUBBINS_REQUIRE_WEB=1: that is a failure)`);
    process.exit(1);
  }
  console.log(`web browser test skipped: ${why}`);
  process.exit(SKIP);
}

async function main() {
  const [grubbinsArg, webBuildArg, outArg] = process.argv.slice(2);
  if (!outArg) {
    console.error('usage: node check_browser.mjs GRUBBINS WEB_BUILD OUT_DIR');
    process.exit(2);
  }
  const grubbins = resolve(grubbinsArg), webBuild = resolve(webBuildArg), out = resolve(outArg);
  if (!existsSync(join(webBuild, 'index.html'))) nothingToTest(`no web build in ${webBuild} (tools/web makes it)`);
  const chromium = findChromium();
  if (!chromium) nothingToTest('no chromium on PATH and no GRUBBINS_CHROMIUM');
  const modules = testModules(webBuild);
  if (!modules) nothingToTest(`no puppeteer-core or pngjs in ${join(webBuild, 'browser-test')} (tools/web installs them)`);
  const puppeteer = modules('puppeteer-core');
  usePngReader(modules('pngjs'));
  check(existsSync(grubbins), `no native player at ${grubbins}`);

  rmSync(out, { recursive: true, force: true });
  mkdirSync(join(out, 'browser'), { recursive: true });
  const started = Date.now();

  // The native screenshots are made meanwhile; the splash first, for check (a).
  const splashRun = runNative(grubbins, out, 'SplashActivity-flow', [], 'wait 1.0\nshot flow-1-splash\n');
  const nativeSplash = splashRun.then(() => join(out, 'native', 'flow-1-splash.png'));
  const natives = splashRun.then(() => nativeGallery(grubbins, out));
  // Awaited later; a failure meanwhile is not an unhandled one.
  nativeSplash.catch(() => {});
  natives.catch(() => {});

  const server = await startServer(ROOT, webBuild);
  const browser = await launchBrowser(puppeteer, chromium);
  let page;
  try {
    page = await GamePage.open(browser.browser, { beforeLoad: watchAudio });
    await frontScreens(page, server.url, out, nativeSplash);
    await savedFilesAndGallery(page, server.url, out);
    await pageLife(page, server.url, out);
    await keptDrawings(browser.browser, page, server.url, out);
    await webApp(browser.browser, page, server.url, webBuild, out);
    await natives;
    console.log('scenes, browser against native (in OUT_DIR/browser and OUT_DIR/native):');
    compareGallery(out);
  } finally {
    if (page) writeFileSync(join(out, 'console.log'), page.console.join('\n') + '\n');
    await browser.close();
    server.stop();
  }
  console.log(`web browser test passed in ${((Date.now() - started) / 1000).toFixed(1)} s; screenshots in ${out}`);
}

main().then(
  () => process.exit(0),
  (error) => {
    console.error(error instanceof CheckFailed ? `check failed: ${error.message}` : error.stack || String(error));
    process.exit(1);
  },
);
