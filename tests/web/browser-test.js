// The browser build in a real browser: Debian's chromium, headless, drawing WebGL 2 on
// its software renderer. Serves build/web/ on the loopback address and checks that the
// first launch's questions are answered by quick taps, that coins are kept across a
// reload made the moment the store acknowledged them, that a traffic run with the
// autopilot started from the page's address drives and reports, that the picture is a
// drawn scene, and that a held GAS touch (with a second finger on the steering) moves
// the car. It waits on what the page shows (frames, kept writes, the picture), never
// on a fixed time, so a slower or faster machine takes the same steps.
//   node tests/web/browser-test.js BUILD_WEB_DIR [SCREENSHOT_DIR]
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { answerFirstLaunch, framesPass, tap } = require('./first-launch');

const root = path.resolve(process.argv[2] || 'build/web');
const shots = process.argv[3] ? path.resolve(process.argv[3]) : null;
const width = 960, height = 540;  // small enough for the software renderer, the game's landscape shape
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };

function serve() {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file)) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const failures = [];
function check(ok, what) {
  console.log((ok ? 'ok    ' : 'FAIL  ') + what);
  if (!ok) failures.push(what);
}

// Opens the page with these options and waits for its menu.
async function open(page, base, query) {
  await page.goto(base + '/?' + query);
  await page.waitForFunction(() => document.body.dataset.menuMs, { timeout: 120000 });
  return Number(await page.evaluate(() => document.body.dataset.menuMs));
}

// Waits for the end of the page's run (--frames N); returns the report.
async function report(page) {
  await page.waitForFunction(() => document.getElementById('report').textContent.length > 0, { timeout: 240000 });
  return JSON.parse(await page.evaluate(() => document.getElementById('report').textContent));
}

// A drawn scene, not a cleared or empty canvas: many colours and real contrast.
async function pictureStats(page, png) {
  return page.evaluate(async data => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const colours = new Set();
    let sum = 0, sum2 = 0, n = 0;
    for (let i = 0; i < px.length; i += 4 * 7) {
      colours.add((px[i] >> 3) << 10 | (px[i + 1] >> 3) << 5 | px[i + 2] >> 3);
      const y = 0.299 * px[i] + 0.587 * px[i + 1] + 0.114 * px[i + 2];
      sum += y;
      sum2 += y * y;
      n++;
    }
    const mean = sum / n;
    return { colours: colours.size, mean, deviation: Math.sqrt(Math.max(0, sum2 / n - mean * mean)) };
  }, png.toString('base64'));
}

async function touch(client, type, points) {
  await client.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(([x, y, id]) => ({ x: x * width, y: y * height, id })) });
}


(async () => {
  const server = await serve();
  const base = 'http://127.0.0.1:' + server.address().port;
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           '--autoplay-policy=no-user-gesture-required'],
  });
  const page = await browser.newPage();
  await page.setViewport({ width, height, hasTouch: true });
  const pageErrors = [];
  page.on('pageerror', e => pageErrors.push(e.message));
  page.on('console', m => { if (m.type() === 'error') pageErrors.push(m.text()); });
  const client = await page.target().createCDPSession();
  try {
    // The first launch: the game's own consent question, the terms, the privacy choices.
    const menuMs = await open(page, base, 'dev');
    check(menuMs > 0, `menu shown after ${menuMs} ms`);
    await answerFirstLaunch(page, client, check);
    if (shots) fs.writeFileSync(path.join(shots, 'browser-garage.png'), await page.screenshot());

    // Coins added in the garage (the developer key P adds 100000), and the page reloaded
    // once the store said they were saved; its copy to IndexedDB is held off, as when the
    // page is closed before that copy ends.
    await framesPass(page, 2);
    await page.evaluate(() => { FS.syncfs = () => {}; });
    const kept = await page.evaluate(() => Module.savingState.kept);
    await page.keyboard.press('p');
    await page.waitForFunction(k => Module.savingState.kept > k, { timeout: 30000 }, kept);
    await framesPass(page, 3);  // the key's frame has surely run (the menu saves other things too)
    await open(page, base, 'frames=10');
    const after = await report(page);
    check(after.coins >= 100000, `coins acknowledged just before a reload are there after it (${after.coins})`);

    await open(page, base, 'mode=traffic&autopilot&frames=150&seed=1');
    const drive = await report(page);
    check(drive.frames === 150, `autopilot run reached its 150 frames (${drive.frames})`);
    check(drive.distance > 0, `autopilot run drove (${drive.distance} m)`);
    check(drive.errors === 0, `autopilot run logged no errors (${drive.errors})`);
    const png = await page.screenshot();
    if (shots) fs.writeFileSync(path.join(shots, 'browser-traffic.png'), png);
    const stats = await pictureStats(page, png);
    check(stats.colours > 64 && stats.deviation > 12,
          `the picture is a drawn scene (${stats.colours} colours, contrast ${stats.deviation.toFixed(1)})`);

    // GAS held with one finger while another presses the right steering arrow.
    const gas = [0.925, 0.82, 1], steer = [0.2, 0.86, 2];
    await open(page, base, 'mode=traffic&frames=200&seed=1');
    await page.waitForFunction(() => Module.runFrames >= 40, { timeout: 60000 });  // the run is under way
    await tap(page, client, 0.5, 0.70);  // closes the mode's first-run hint
    await framesPass(page, 10);
    await touch(client, 'touchStart', [gas]);
    await touch(client, 'touchStart', [gas, steer]);
    await framesPass(page, 100);
    if (shots) fs.writeFileSync(path.join(shots, 'browser-gas.png'), await page.screenshot());
    const pressed = await report(page);
    await touch(client, 'touchEnd', []);
    check(pressed.distance > 1, `a held GAS touch drove the car (${pressed.distance} m)`);
    check(pageErrors.length === 0, 'no errors on the page' + (pageErrors.length ? ': ' + pageErrors.join(' | ') : ''));
  } catch (e) {
    check(false, 'the browser test ran to its end: ' + e.message);
  } finally {
    await browser.close();
    server.close();
  }
  console.log(failures.length ? `browser test: ${failures.length} failed` : 'browser test: all passed');
  process.exit(failures.length ? 1 : 0);
})();
