#!/usr/bin/env node
// The browser build played in headless Chromium over the DevTools protocol:
// fresh storage, a loopback server, real pointer and touch input. Prints each
// check, then "N passed, N failed", and the web build's own figures (frames
// a second at 1280x720, the .wasm gzipped, load to first frame). Exits 1 on
// any failure.
//
//   node tests/web/smoke.js build-web/web [--shots DIR]
'use strict';

const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const WebSocket = require('ws');

const folder = process.argv[2];
const shotsAt = process.argv.indexOf('--shots');
const shots = shotsAt > 0 ? process.argv[shotsAt + 1] : null;
if (!folder || !fs.existsSync(path.join(folder, 'ovela.wasm'))) {
  console.error('usage: smoke.js BUILD_WEB_FOLDER [--shots DIR]');
  process.exit(2);
}
// Generous: the software renderer on a loaded CI machine.
const LOAD_SECONDS = 90;
const SETTLE_SECONDS = 60;

function sleep(ms) { return new Promise((resolve) => setTimeout(resolve, ms)); }

// --- The loopback server and the browser.
function startServer() {
  const server = spawn('python3', [path.join(__dirname, '../../scripts/web_serve.py'), folder,
    '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let out = '';
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const found = out.match(/(http:\/\/\S+)/);
      if (found) resolve({ server, url: found[1] });
    });
    server.on('exit', () => reject(new Error('the server ended: ' + out)));
  });
}

function startBrowser(profile) {
  const browser = spawn(process.env.CHROMIUM || 'chromium', [
    '--headless', '--no-sandbox', '--enable-unsafe-swiftshader', '--mute-audio',
    '--no-first-run', '--disable-background-timer-throttling',
    '--disable-renderer-backgrounding', '--autoplay-policy=no-user-gesture-required',
    '--remote-debugging-port=0', '--user-data-dir=' + profile, 'about:blank',
  ], { stdio: ['ignore', 'ignore', 'pipe'] });
  return new Promise((resolve, reject) => {
    let err = '';
    browser.stderr.on('data', (chunk) => {
      err += chunk;
      const found = err.match(/DevTools listening on (ws:\/\/\S+)/);
      if (found) resolve({ browser, endpoint: found[1] });
    });
    browser.on('exit', () => reject(new Error('chromium ended: ' + err.slice(-2000))));
  });
}

// --- A small DevTools client: one socket, sessions by id.
class DevTools {
  constructor(socket) {
    this.socket = socket;
    this.next = 1;
    this.waiting = new Map();
    this.listeners = [];
    socket.on('message', (data) => {
      const message = JSON.parse(data);
      if (message.id && this.waiting.has(message.id)) {
        const { resolve, reject } = this.waiting.get(message.id);
        this.waiting.delete(message.id);
        if (message.error) reject(new Error(message.error.message));
        else resolve(message.result);
      } else if (message.method) {
        for (const listener of this.listeners) listener(message);
      }
    });
  }
  static async connect(endpoint) {
    const socket = new WebSocket(endpoint, { perMessageDeflate: false });
    await new Promise((resolve, reject) => { socket.on('open', resolve); socket.on('error', reject); });
    return new DevTools(socket);
  }
  send(method, params = {}, sessionId = undefined) {
    const id = this.next++;
    this.socket.send(JSON.stringify({ id, method, params, sessionId }));
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject }));
  }
}

// One tab, driven as a player would.
class Tab {
  static async open(tools, metrics) {
    const { targetId } = await tools.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await tools.send('Target.attachToTarget', { targetId, flatten: true });
    const tab = new Tab(tools, targetId, sessionId);
    tab.console = [];
    tools.listeners.push((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === 'Runtime.consoleAPICalled') {
        tab.console.push(message.params.args.map((a) => a.value ?? a.description).join(' '));
      } else if (message.method === 'Runtime.exceptionThrown') {
        tab.console.push('exception: ' + JSON.stringify(message.params.exceptionDetails.exception?.description));
      }
    });
    await tab.send('Runtime.enable');
    await tab.send('Page.enable');
    await tab.setMetrics(metrics);
    return tab;
  }
  constructor(tools, targetId, sessionId) {
    this.tools = tools;
    this.targetId = targetId;
    this.sessionId = sessionId;
  }
  send(method, params) { return this.tools.send(method, params, this.sessionId); }
  async setMetrics(metrics) {
    this.metrics = metrics;
    await this.send('Emulation.setDeviceMetricsOverride', {
      width: metrics.width, height: metrics.height, deviceScaleFactor: metrics.scale,
      mobile: metrics.mobile, screenWidth: metrics.width, screenHeight: metrics.height,
    });
    await this.send('Emulation.setTouchEmulationEnabled', { enabled: metrics.mobile, maxTouchPoints: 5 });
  }
  async evaluate(expression) {
    const result = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (result.exceptionDetails) throw new Error(expression + ': ' + result.exceptionDetails.text);
    return result.result.value;
  }
  async navigate(url) {
    await this.send('Page.navigate', { url });
  }
  async waitFor(expression, seconds) {
    const until = Date.now() + seconds * 1000;
    for (;;) {
      let value = null;
      try { value = await this.evaluate(expression); } catch (ignored) { /* page still loading */ }
      if (value) return value;
      if (Date.now() > until) return null;
      await sleep(100);
    }
  }
  frames() { return this.evaluate('typeof Module === "object" ? Module.framesDrawn : 0'); }
  async waitFrames(count, seconds = SETTLE_SECONDS) {
    const target = (await this.frames()) + count;
    return this.waitFor(`Module.framesDrawn >= ${target}`, seconds);
  }
  scene() { return this.evaluate('Module.ccall("ovela_scene_name", "string", [], [])'); }
  // Where the game would tap `name`, in CSS pixels from the top left.
  async point(name) {
    const found = await this.evaluate(
      `Module.ccall("ovela_tap_point", "number", ["string"], [${JSON.stringify(name)}]) ? Module.answer : null`);
    if (!found) return null;
    const canvas = await this.evaluate(
      '(() => { const c = Module.canvas, r = c.getBoundingClientRect(); return [c.width, c.height, r.width, r.height]; })()');
    const [pixelsWide, pixelsHigh, cssWide, cssHigh] = canvas;
    return { x: found[0] * cssWide / pixelsWide, y: (pixelsHigh - found[1]) * cssHigh / pixelsHigh };
  }
  async position(name) {
    return this.evaluate(
      `Module.ccall("ovela_object_position", "number", ["string"], [${JSON.stringify(name)}]) ? Module.answer : null`);
  }
  async click(point) {
    for (const type of ['mouseMoved', 'mousePressed', 'mouseReleased']) {
      await this.send('Input.dispatchMouseEvent', { type, x: point.x, y: point.y, button: 'left', clickCount: 1 });
      await this.waitFrames(1);
    }
  }
  async touch(points, holdFrames = 1) {
    const touchPoints = points.map((p, i) => ({ x: p.x, y: p.y, id: i }));
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints });
    await this.waitFrames(holdFrames);
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await this.waitFrames(1);
  }
  // Fingers down on `points`, each pushed 40 CSS px up, held, then lifted.
  async touchHold(points, holdFrames) {
    const at = (dy) => points.map((p, i) => ({ x: p.x, y: p.y + dy, id: i }));
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(0) });
    await this.waitFrames(2);
    await this.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(-40) });
    await this.waitFrames(holdFrames);
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
  async screenshot(file) {
    // At most 1.5 image pixels to the CSS pixel: a phone's 3 make a picture
    // four times the size that shows nothing more.
    const { width, height, scale } = this.metrics;
    const clip = { x: 0, y: 0, width, height, scale: Math.min(1, 1.5 / scale) };
    const { data } = await this.send('Page.captureScreenshot', { format: 'png', clip });
    const png = Buffer.from(data, 'base64');
    if (file) fs.writeFileSync(file, png);
    return png;
  }
  // Distinct colours in the canvas, read back after a frame is drawn.
  canvasColours() {
    return this.evaluate(`new Promise((resolve) => requestAnimationFrame(() => {
      const source = Module.canvas, copy = document.createElement('canvas');
      copy.width = 160; copy.height = 90;
      const context = copy.getContext('2d');
      context.drawImage(source, 0, 0, copy.width, copy.height);
      const pixels = context.getImageData(0, 0, copy.width, copy.height).data, seen = new Set();
      for (let i = 0; i < pixels.length; i += 4) seen.add((pixels[i] >> 3) << 10 | (pixels[i + 1] >> 3) << 5 | (pixels[i + 2] >> 3));
      resolve(seen.size);
    }))`);
  }
  close() { return this.tools.send('Target.closeTarget', { targetId: this.targetId }); }
}

const DESKTOP = { width: 1280, height: 720, scale: 1, mobile: false };
const PHONE = { width: 844, height: 390, scale: 3, mobile: true };

async function main() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ovela-web-smoke-'));
  const { server, url } = await startServer();
  const { browser, endpoint } = await startBrowser(profile);
  const tools = await DevTools.connect(endpoint);
  let passed = 0;
  let failed = 0;
  let tab = null;
  const figures = [];
  async function check(name, body) {
    try {
      const why = await body();
      if (why) throw new Error(why);
      passed++;
      console.log('PASS', name);
    } catch (error) {
      failed++;
      console.log('FAIL', name + ':', error.message);
      if (tab) for (const line of tab.console.slice(-15)) console.log('    console:', line);
    }
  }
  async function load(address, metrics) {
    if (tab) await tab.close();
    tab = await Tab.open(tools, metrics);
    const started = Date.now();
    await tab.navigate(address);
    if (!(await tab.waitFor('typeof Module === "object" && Module.framesDrawn > 0', LOAD_SECONDS))) {
      throw new Error('no frame within ' + LOAD_SECONDS + ' s');
    }
    return Date.now() - started;
  }
  async function reachScene(name, seconds = SETTLE_SECONDS) {
    return tab.waitFor(`Module.ccall("ovela_scene_name", "string", [], []) === ${JSON.stringify(name)}`, seconds);
  }
  async function waitPoint(name, seconds = SETTLE_SECONDS) {
    const until = Date.now() + seconds * 1000;
    while (Date.now() < until) {
      const point = await tab.point(name);
      if (point) return point;
      await sleep(200);
    }
    return null;
  }

  try {
    let loadMs = 0;
    await check('first launch shows the language buttons and a tap reaches the map', async () => {
      loadMs = await load(url, DESKTOP);
      const english = await waitPoint('English');
      if (!english) return 'no "English" button on screen (scene ' + (await tab.scene()) + ')';
      if (shots) await tab.screenshot(path.join(shots, 'web-language-1280x720.png'));
      await tab.click(english);
      if (!(await reachScene('ManagmentPanel'))) return 'still in ' + (await tab.scene());
    });
    await check('text formatting writes the desktop\'s table of cases', async () => {
      // The same table the desktop's engine tests play (plural forms, decimal
      // signs, quoting, refusals), so the two builds cannot drift apart.
      const table = fs.readFileSync(path.join(__dirname, '../engine/text_format_cases.json'), 'utf8');
      const mismatches = await tab.evaluate(
        `Module.ccall("ovela_text_format_mismatches", "string", ["string"], [${JSON.stringify(table)}])`);
      if (mismatches) return 'written otherwise:\n      ' + mismatches.trim().split('\n').join('\n      ');
    });
    await check('a tap on a land selects it', async () => {
      const land = await waitPoint('NorthAmerica');
      if (!land) return 'North America is not on screen';
      await tab.waitFrames(60);
      await tab.click(await tab.point('NorthAmerica'));
      if (!(await waitPoint('Hire ambassador', 20))) return 'no "Hire ambassador" after the tap';
      await tab.waitFrames(30);
      if (shots) await tab.screenshot(path.join(shots, 'web-map-1280x720.png'));
    });
    await check('a reload keeps the save', async () => {
      // The store reaches the browser's storage within a second of the write.
      await sleep(2500);
      await load(url, DESKTOP);
      if (!(await reachScene('ManagmentPanel', SETTLE_SECONDS))) {
        return 'the reload did not reach the map by itself (scene ' + (await tab.scene()) + ')';
      }
    });
    await check('a second tab on the same save does not start', async () => {
      const second = await Tab.open(tools, DESKTOP);
      await second.navigate(url);
      const refused = await second.waitFor(
        'document.getElementById("message-text").textContent.includes("already running")', 30);
      const frames = await second.evaluate('typeof Module === "object" ? Module.framesDrawn : 0');
      await second.close();
      if (!refused) return 'no refusal shown';
      if (frames > 0) return 'the second tab drew ' + frames + ' frames';
    });
    let seaColours = 0;
    await check('"Ocean 1" runs 300 frames and shows the sea', async () => {
      const mapColours = await tab.canvasColours();
      await load(url + '?--scene=Ocean%201', DESKTOP);
      if (!(await tab.waitFrames(300, 120))) return 'fewer than 300 frames';
      if ((await tab.scene()) !== 'Ocean 1') return 'in ' + (await tab.scene());
      seaColours = await tab.canvasColours();
      if (shots) await tab.screenshot(path.join(shots, 'web-ocean-1-1280x720.png'));
      if (seaColours < 20) return 'the canvas is nearly blank (' + seaColours + ' colours)';
      if (await tab.point('NorthAmerica')) return 'the map is still on screen';
      void mapColours;
    });
    await check('frames a second at 1280x720', async () => {
      const before = await tab.frames();
      const started = Date.now();
      await sleep(5000);
      const fps = ((await tab.frames()) - before) / ((Date.now() - started) / 1000);
      figures.push(`fps at 1280x720 in "Ocean 1": ${fps.toFixed(1)} (goal 50)`);
    });
    await check('in phone emulation a touch on the left stick moves the ship', async () => {
      await load(url + '?--scene=Ocean%201', PHONE);
      await tab.waitFrames(60, 120);
      // The first mission's tutorial holds the sea still: a finger taps
      // through it, as a player would.
      for (let step = 0; step < 10; step++) {
        const next = await waitPoint('Next', step === 0 ? 20 : 3) || await tab.point('Got it');
        if (!next) break;
        await tab.touch([next]);
        await tab.waitFrames(20);
      }
      const stick = await waitPoint('MoveStick', 10);
      const aim = await waitPoint('AimStick', 10);
      if (!stick || !aim) return 'the sticks are not on screen';
      const before = await tab.position('PlayerShip');
      if (!before) return 'no PlayerShip';
      // Both thumbs at once: the aim stick's finger must not take the move.
      await tab.touchHold([stick, aim], 120);
      const after = await tab.position('PlayerShip');
      const moved = Math.hypot(after[0] - before[0], after[2] - before[2]);
      if (shots) await tab.screenshot(path.join(shots, 'web-ocean-1-phone-844x390.png'));
      if (moved < 1) return 'the ship moved ' + moved.toFixed(2) + ' m';
    });
    const wasm = fs.readFileSync(path.join(folder, 'ovela.wasm'));
    const gzipped = zlib.gzipSync(wasm, { level: 9 }).length;
    figures.push(`.wasm: ${(wasm.length / 1048576).toFixed(2)} MB, gzipped ${(gzipped / 1048576).toFixed(2)} MB (goal 2)`);
    figures.push(`load to first frame: ${(loadMs / 1000).toFixed(2)} s (first launch, loopback)`);
  } finally {
    console.log(`${passed} passed, ${failed} failed`);
    for (const line of figures) console.log(line);
    server.kill();
    await new Promise((resolve) => { browser.on('exit', resolve); browser.kill(); });
    // Chromium's helpers may write on for a moment after it ends.
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 20, retryDelay: 250 });
  }
  process.exit(failed === 0 ? 0 : 1);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
