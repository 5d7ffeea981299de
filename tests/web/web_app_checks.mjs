// The browser build as a web app on phones and tablets, checked in headless
// chromium (used by check_browser.mjs):
//   - installable: the browser finds nothing missing (manifest, icons, page);
//     the loading screen filled its bar and went with the first frame;
//   - offline: after one visit the service worker holds the build; a new
//     build on the server is not mixed into a page of the old one, and takes
//     over with a cache of its own, the old one dropped; with the server gone
//     and the network off the page reaches the splash and plays into the body
//     wash;
//   - crisp on a phone: at device scale 3 the canvas's backing store is three
//     times its CSS size, and the game's frame is that size;
//   - a phone turned sideways shows the cue over the game and sends it to the
//     background; turned upright, the cue goes and the game comes back; a
//     page opened sideways chooses its frame for the phone upright.
// Every wait is for the event itself, with room for a slow machine.

import { execFileSync } from 'node:child_process';
import { cpSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { CheckFailed, GamePage, WAIT_MS, check, sleep, startServer } from './web_page.mjs';

export const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
export const PHONE_SIDEWAYS = { ...PHONE, width: 844, height: 390, isLandscape: true };
export const TABLET_SIDEWAYS = { width: 1180, height: 820, deviceScaleFactor: 2, hasTouch: true, isMobile: true, isLandscape: true };

// A worker installs by fetching and hashing the whole build: on a busy
// two-core machine that can take minutes. Hang guards, not bounds.
const SERVICE_WORKER_WAIT_MS = 5 * 60 * 1000;

// Polls `expression` in the page until it is true.
async function until(page, expression, what, timeoutMs = WAIT_MS) {
  const end = Date.now() + timeoutMs;
  while (!(await page.peek(expression))) {
    if (Date.now() > end) throw new CheckFailed(`${what} within ${timeoutMs / 1000} s\n${page.story()}`);
    await sleep(50);
  }
}

const CANVAS = `(() => {
  const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
  return { width: c.width, height: c.height, cssWidth: r.width, cssHeight: r.height };
})()`;

// The browser's own verdict on installing the page (its manifest, icons and page).
export async function installable(page, url) {
  await page.load(url, { trace: 1 });
  const manifest = await page.cdp.send('Page.getAppManifest');
  check(manifest.url && manifest.url.endsWith('manifest.webmanifest'), `the page links no manifest: ${JSON.stringify(manifest)}`);
  check(manifest.errors.length === 0, `the manifest has errors: ${JSON.stringify(manifest.errors)}`);
  const { installabilityErrors } = await page.cdp.send('Page.getInstallabilityErrors');
  check(installabilityErrors.length === 0,
    `the browser would not install the page: ${JSON.stringify(installabilityErrors)}`);
  const loading = await page.peek(`(() => { const l = document.getElementById('loading');
    return { hidden: l.hidden, filled: l.getAttribute('aria-valuenow') }; })()`);
  check(loading.hidden && loading.filled === '100', `after the first frame the loading screen is ${JSON.stringify(loading)}`);
  console.log('installable: manifest without errors, no installability errors; the loading bar filled, then went');
}

// At device scale 3 on a 390 x 844 phone the backing store is three times
// the canvas's CSS size (the page's frame choice), and the game draws that frame.
export async function deviceScale(page, url, out) {
  await page.page.setViewport(PHONE);
  await page.load(url, { trace: 1 });
  await page.waitFor('scene', 'SplashActivity');
  const c = await page.peek(CANVAS);
  const scale = PHONE.deviceScaleFactor;
  check(Math.abs(c.width - scale * c.cssWidth) <= scale && Math.abs(c.height - scale * c.cssHeight) <= scale,
    `at device scale ${scale} the canvas is ${c.width}x${c.height} for ${c.cssWidth}x${c.cssHeight} CSS pixels`);
  check(page.find('log', new RegExp(`^web: frame ${c.width}x${c.height},`)) >= 0,
    `the game's frame is not the canvas's ${c.width}x${c.height}\n${page.story()}`);
  await sleep(1000);
  await page.page.screenshot({ path: join(out, 'browser', 'phone-dpr3.png') });
  console.log(`device scale ${scale}: canvas ${c.width}x${c.height} for ${c.cssWidth}x${c.cssHeight} CSS pixels`);
}

const CUE_SHOWN = '!document.getElementById("turn").hidden';

// A phone turned sideways and back: the cue and the game's background; a
// tablet sideways keeps playing, letterboxed.
export async function landscapeCue(page, url, out) {
  await page.page.setViewport(PHONE);
  await page.load(url, { scene: 'HelloWorld', kid: 1, trace: 1 });
  await page.waitFor('scene', 'HelloWorld');
  check(!(await page.peek(CUE_SHOWN)), 'the turn cue shows on an upright phone');

  const turned = page.events.length;
  await page.page.setViewport(PHONE_SIDEWAYS);
  await until(page, CUE_SHOWN, 'the turn cue did not show on a phone held sideways');
  await page.waitFor('app', 'background', { start: turned, what: 'the game did not wait while the phone was sideways' });
  await sleep(1200);  // the picture turns
  await page.page.screenshot({ path: join(out, 'browser', 'phone-sideways-cue.png') });

  const upright = page.events.length;
  await page.page.setViewport(PHONE);
  await until(page, `!(${CUE_SHOWN})`, 'the turn cue stayed on an upright phone');
  await page.waitFor('app', 'foreground', { start: upright, what: 'the game did not go on once the phone was upright' });

  // Opened sideways: the cue at once, the frame made for the upright phone.
  await page.page.setViewport(PHONE_SIDEWAYS);
  await page.load(url, { trace: 1 });
  await page.waitFor('app', 'background', { what: 'a page opened sideways did not wait for the phone to turn' });
  check(await page.peek(CUE_SHOWN), 'a page opened sideways shows no cue');
  const reopened = page.events.length;
  await page.page.setViewport(PHONE);
  await page.waitFor('app', 'foreground', { start: reopened, what: 'the game opened sideways did not start once upright' });
  const c = await page.peek(CANVAS);
  check(Math.abs(c.height - PHONE.deviceScaleFactor * c.cssHeight) <= PHONE.deviceScaleFactor,
    `a page opened sideways drew ${c.width}x${c.height} for ${c.cssWidth}x${c.cssHeight} CSS pixels once upright`);

  const tablet = page.events.length;
  await page.page.setViewport(TABLET_SIDEWAYS);
  await sleep(500);
  check(!(await page.peek(CUE_SHOWN)), 'the turn cue shows on a tablet in landscape');
  check(page.find('app', 'background', tablet) < 0, 'the game stopped on a tablet in landscape');
  await page.page.screenshot({ path: join(out, 'browser', 'tablet-landscape.png') });
  console.log('landscape: the cue shows on a phone sideways (the game waits) and goes when upright, also for a page opened sideways; a tablet plays on');
}

// The build a service worker names on its first line: { version, files }.
function workerBuild(folder) {
  const first = readFileSync(join(folder, 'service-worker.js'), 'utf8').split('\n', 1)[0];
  const m = /^const BUILD = (\{.*\});$/.exec(first);
  if (!m) throw new CheckFailed(`service-worker.js names no build: ${first.slice(0, 80)}`);
  return JSON.parse(m[1]);
}

// A copy of the served files of the web build, which the check may change.
function copyBuild(webBuild, folder) {
  rmSync(folder, { recursive: true, force: true });
  mkdirSync(folder, { recursive: true });
  for (const name of [...Object.keys(workerBuild(webBuild).files), 'service-worker.js']) {
    cpSync(join(webBuild, name), join(folder, name), { recursive: true });
  }
}

const MARK = '<!-- the next build -->';

// The next build in `folder`: the page changed, the worker written again as the build writes it.
function nextBuild(root, folder) {
  const page = join(folder, 'index.html');
  writeFileSync(page, readFileSync(page, 'utf8').replace('</body>', `${MARK}\n</body>`));
  execFileSync('python3', [join(root, 'apps', 'web', 'stamp_build.py'), folder], { stdio: 'ignore' });
  return workerBuild(folder);
}

const REGISTRATION = 'navigator.serviceWorker.getRegistration()';
const CACHES = "caches.keys().then((keys) => keys.filter((k) => k.startsWith('grubbins-')))";

// A visit that waits for the build's worker to hold it: the caches then.
async function visitUntilKept(page, url, version) {
  await page.load(url, { trace: 1 });
  const want = JSON.stringify([`grubbins-${version}`]);
  await until(page, `${REGISTRATION}.then((r) => r && r.active && r.active.state === 'activated')
                       .then((on) => on && ${CACHES}.then((keys) => JSON.stringify(keys) === ${JSON.stringify(want)}))`,
    `the service worker did not keep build ${version} alone in its cache`, SERVICE_WORKER_WAIT_MS);
}

// On a server (and so an origin, and a worker) of its own over a copy of the
// build: a first visit; the next build on the server, which a page of the
// old build never sees, kept whole once no page runs the old one; then with
// the server stopped and the network off, a visit that plays into the body
// wash by `playIntoBodyWash(page)`.
export async function offlineAndUpdate(browser, root, webBuild, work, playIntoBodyWash) {
  const folder = join(work, 'offline-build');
  copyBuild(webBuild, folder);
  const first = workerBuild(folder).version;
  const server = await startServer(root, folder);
  let page = await GamePage.open(browser);
  try {
    await visitUntilKept(page, server.url, first);

    const second = nextBuild(root, folder).version;
    check(second !== first, `the next build has the same version ${first}`);
    await page.load(server.url, { trace: 1 });
    check(!(await page.peek(`document.body.innerHTML.includes(${JSON.stringify(MARK)})`)),
      'a page of the old build was given the next build\'s page');
    await page.peek(`${REGISTRATION}.then((r) => r.update())`);
    await until(page, `${REGISTRATION}.then((r) => !!(r.waiting && r.waiting.state === 'installed'))`,
      'the next build\'s worker was not installed', SERVICE_WORKER_WAIT_MS);
    await page.page.close();
    page = await GamePage.open(browser);
    await visitUntilKept(page, server.url, second);
    await page.load(server.url, { trace: 1 });
    check(await page.peek(`document.body.innerHTML.includes(${JSON.stringify(MARK)})`),
      'the next build\'s worker answers with the old page');

    server.stop();
    await page.page.setOfflineMode(true);
    await page.load(server.url, { trace: 1 });
    await page.waitFor('scene', 'SplashActivity', { what: 'offline, the page did not reach the splash' });
    await playIntoBodyWash(page);
    console.log(`offline: build ${first} kept, then build ${second} in its place; offline the page played into the body wash`);
  } finally {
    server.stop();
    await page.page.close();
  }
}
