// The browser build as a web app on phones and tablets, checked in headless
// chromium (used by check_browser.mjs):
//   - installable: the browser finds nothing missing (manifest, icons, page);
//   - offline: after one visit the service worker holds the build, and with
//     the server gone and the network off the page reaches the splash and
//     plays into the body wash;
//   - crisp on a phone: at device scale 3 the canvas's backing store is three
//     times its CSS size, and the game's frame is that size;
//   - a phone turned sideways shows the cue over the game and sends it to the
//     background; turned upright, the cue goes and the game comes back.
// Every wait is for the event itself, with room for a slow machine.

import { join } from 'node:path';

import { CheckFailed, check, sleep } from './web_page.mjs';

export const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
export const PHONE_SIDEWAYS = { ...PHONE, width: 844, height: 390, isLandscape: true };
export const TABLET_SIDEWAYS = { width: 1180, height: 820, deviceScaleFactor: 2, hasTouch: true, isMobile: true, isLandscape: true };

const SERVICE_WORKER_WAIT_MS = 90000;

// Polls `expression` in the page until it is true.
async function until(page, expression, what, timeoutMs = 15000) {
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
  console.log('installable: manifest without errors, no installability errors');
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

  const tablet = page.events.length;
  await page.page.setViewport(TABLET_SIDEWAYS);
  await sleep(500);
  check(!(await page.peek(CUE_SHOWN)), 'the turn cue shows on a tablet in landscape');
  check(page.find('app', 'background', tablet) < 0, 'the game stopped on a tablet in landscape');
  await page.page.screenshot({ path: join(out, 'browser', 'tablet-landscape.png') });
  console.log('landscape: the cue shows on a phone sideways (the game waits) and goes when upright; a tablet plays on');
}

// The state of the page's service worker ('activated' once it holds the build).
const WORKER_STATE = `navigator.serviceWorker.getRegistration().then((r) => (r && r.active ? r.active.state : 'none'))`;

// One visit, then a reload with the server stopped and the network off.
// `server` is a server of its own (an origin of its own, so a worker of its
// own); `playIntoBodyWash(page)` plays from the splash into the body wash.
export async function offlineReload(page, server, playIntoBodyWash) {
  await page.load(server.url, { trace: 1 });
  await until(page, `${WORKER_STATE}.then((s) => s === 'activated')`,
    'the service worker did not take the build in', SERVICE_WORKER_WAIT_MS);
  const caches = await page.peek('caches.keys()');
  check(caches.length === 1 && caches[0].startsWith('grubbins-'), `the caches are ${JSON.stringify(caches)}, not one of the build`);
  server.stop();
  await page.page.setOfflineMode(true);
  try {
    await page.load(server.url, { trace: 1 });
    await page.waitFor('scene', 'SplashActivity', { what: 'offline, the page did not reach the splash' });
    await playIntoBodyWash(page);
  } finally {
    await page.page.setOfflineMode(false);
  }
  console.log(`offline: the second visit came from the worker's cache ${caches[0]} and played into the body wash`);
}
