// Driving the browser build of the game in headless chromium: the static
// server over the build folder, the browser with a profile of its own, and
// pages of the game whose trace lines (the page's ?trace=1 console lines) are
// collected as they come. Shared by the browser test and the web benchmark.

import { spawn } from 'node:child_process';
import { accessSync, constants, existsSync, mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import { createInterface } from 'node:readline';

// The game's frame in device pixels; at device scale 1 the canvas is exactly this.
export const FRAME = { width: 640, height: 960 };
// The page's footer under the canvas (the drawings link), in CSS pixels.
export const FOOTER = 24;
// A viewport that shows the frame at device scale 1 with the footer below it.
export const VIEWPORT = { width: FRAME.width, height: FRAME.height + FOOTER };
// Touch scripts give points on the 768 x 1024 reference canvas, origin bottom-left.
const REFERENCE = { width: 768, height: 1024 };

const TRACE_LINE = /^trace t=(\d+\.\d{3}) ([a-z][a-z-]*)(?: (.*))?$/;

// WebGL 1 through SwiftShader (no GPU here), no calls home, no first-run pages.
const CHROMIUM_FLAGS = [
  '--headless=new',
  '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--disable-quic',
  '--no-first-run',
  '--no-default-browser-check',
  '--disable-features=Translate,MediaRouter',
  '--mute-audio',
  // A container's small /dev/shm must not crash the renderer.
  '--disable-dev-shm-usage',
];

export class CheckFailed extends Error {}

export function check(condition, message) {
  if (!condition) throw new CheckFailed(message);
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// How long any wait for the page may take: only a hang runs out of it; a
// software-rendered browser on a busy two-core machine is slow, not stuck.
export const WAIT_MS = 120000;

// Polls probe() until it gives something truthy, which it returns; past
// timeoutMs fails with what(last value).
export async function waitUntil(what, probe, timeoutMs = WAIT_MS) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > until) throw new CheckFailed(`${typeof what === 'function' ? what() : what} (waited ${timeoutMs / 1000} s)`);
    await sleep(100);
  }
}

// The reference point of a touch script as CSS pixels of the page (the
// canvas fills the viewport above the footer from its top-left corner).
export function pagePoint(x, y) {
  return {
    x: (x * FRAME.width) / REFERENCE.width,
    y: ((REFERENCE.height - y) * FRAME.height) / REFERENCE.height,
  };
}

// GRUBBINS_CHROMIUM, else chromium on PATH; null when there is none.
export function findChromium() {
  if (process.env.GRUBBINS_CHROMIUM) return process.env.GRUBBINS_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const path = join(dir, name);
      try {
        accessSync(path, constants.X_OK);
        return path;
      } catch {
        // not here
      }
    }
  }
  return null;
}

// A require() of the test's npm modules (puppeteer-core, pngjs) as tools/web
// installed them beside the build; null when they are not there.
export function testModules(webBuild) {
  const modules = join(webBuild, 'browser-test', 'node_modules');
  if (!['puppeteer-core', 'pngjs'].every((name) => existsSync(join(modules, name)))) return null;
  return createRequire(join(webBuild, 'browser-test', 'package.json'));
}

// tools/web-serve on a free port over the folder; resolves to { url, stop }.
export function startServer(root, folder) {
  const server = spawn('python3', [join(root, 'tools', 'web-serve'), '--port', '0', folder], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  return new Promise((resolve, reject) => {
    const lines = createInterface({ input: server.stdout });
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`web-serve exited ${code} before it served`)));
    lines.once('line', (line) => {
      const m = /^web-serve: (http:\/\/127\.0\.0\.1:\d+\/)$/.exec(line.trim());
      if (!m) {
        server.kill();
        reject(new Error(`web-serve said ${JSON.stringify(line)}, not its address`));
        return;
      }
      server.removeAllListeners('exit');
      resolve({ url: m[1], stop: () => server.kill() });
    });
  });
}

// Headless chromium with a fresh profile; close() also removes the profile.
export async function launchBrowser(puppeteer, executablePath) {
  const profile = mkdtempSync(join(tmpdir(), 'grubbins-chromium-'));
  const args = [...CHROMIUM_FLAGS, `--user-data-dir=${profile}`];
  // Chromium's sandbox cannot start as root; as anyone else it stays on.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath, headless: false, args, defaultViewport: null });
  return {
    browser,
    async close() {
      await browser.close().catch(() => {});
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// One tab of the game with what it said on its console: the trace events of
// the current load, every console line and page error (for a failure's story).
//
// The page is read through peek(), never puppeteer's evaluate(): that one runs
// as a user gesture, and a page that has had one lets Web Audio play without
// the touch the game must wait for.
export class GamePage {
  static async open(browser, { beforeLoad } = {}) {
    const page = await browser.newPage();
    await page.setViewport({ ...VIEWPORT, deviceScaleFactor: 1, hasTouch: true });
    if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
    return new GamePage(page, await page.createCDPSession());
  }

  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.events = [];
    this.console = [];
    page.on('console', (message) => {
      const text = message.text();
      this.console.push(`${message.type()}: ${text}`);
      const m = TRACE_LINE.exec(text);
      if (m) this.events.push({ t: Number(m[1]), kind: m[2], details: m[3] || '' });
    });
    page.on('pageerror', (error) => this.console.push(`pageerror: ${error.message}`));
  }

  // Loads the page with the address options and waits for the first frame.
  async load(baseUrl, options = {}, timeoutMs = WAIT_MS) {
    this.events = [];
    const query = new URLSearchParams(Object.entries(options).map(([k, v]) => [k, String(v)]));
    const url = `${baseUrl}index.html${query.size ? `?${query}` : ''}`;
    await this.page.goto(url, { waitUntil: 'load', timeout: timeoutMs });
    const until = Date.now() + timeoutMs;
    while (!(await this.peek('window.grubbinsPage !== undefined && grubbinsPage.firstFrameAt !== null'))) {
      if (Date.now() > until) throw new CheckFailed(`${url}: no frame drawn within ${timeoutMs / 1000} s\n${this.story()}`);
      await sleep(50);
    }
  }

  // The value of a JavaScript expression in the page (awaited when a promise),
  // evaluated without the user gesture that puppeteer's evaluate() carries.
  async peek(expression) {
    const { result, exceptionDetails } = await this.cdp.send('Runtime.evaluate', {
      expression,
      returnByValue: true,
      awaitPromise: true,
    });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
    return result.value;
  }

  // The index of the first trace event from `start` on that matches.
  find(kind, details, start = 0) {
    for (let i = start; i < this.events.length; i++) {
      const e = this.events[i];
      if (e.kind !== kind) continue;
      if (details === undefined) return i;
      if (details instanceof RegExp ? details.test(e.details) : e.details === details) return i;
    }
    return -1;
  }

  // Waits (wall clock) for a trace event; its index.
  async waitFor(kind, details, { start = 0, timeoutMs = WAIT_MS, what } = {}) {
    const until = Date.now() + timeoutMs;
    for (;;) {
      const at = this.find(kind, details, start);
      if (at >= 0) return at;
      if (Date.now() > until) {
        throw new CheckFailed(`${what || `no '${kind} ${details ?? ''}' in the trace`} within ${timeoutMs / 1000} s\n${this.story()}`);
      }
      await sleep(25);
    }
  }

  scenes() {
    return this.events.filter((e) => e.kind === 'scene').map((e) => e.details);
  }

  // A touch of finger 1 at a reference point (CDP touch events, as a phone's).
  async tap(x, y) {
    const p = pagePoint(x, y);
    await this.page.touchscreen.tap(p.x, p.y);
  }

  // The canvas as a PNG buffer (written to `path` too), at the frame's size.
  async shoot(path) {
    const box = await this.peek('(({ x, y, width, height }) => ({ x, y, width, height }))(document.getElementById("canvas").getBoundingClientRect())');
    return this.page.screenshot({ path, type: 'png', clip: box });
  }

  // The last console lines, for a failure message.
  story(count = 25) {
    return `last console lines:\n  ${this.console.slice(-count).join('\n  ')}`;
  }
}
