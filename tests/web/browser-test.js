// The browser build in a real browser: Debian's chromium, headless, drawing WebGL 2 on
// its software renderer. Serves build/web/ on the loopback address and checks that the
// menu comes up, that a traffic run with the autopilot started from the page's address
// drives and reports, that the picture is a drawn scene, that a held GAS touch (with a
// second finger on the steering) moves the car, and that coins survive a reload.
//   node tests/web/browser-test.js BUILD_WEB_DIR [SCREENSHOT_DIR]
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');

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

// Opens the page with these options and waits for the end of its run; returns the report.
async function run(page, base, query, during) {
  await page.goto(base + '/?' + query);
  await page.waitForFunction(() => document.body.dataset.menuMs, { timeout: 120000 });
  const menuMs = Number(await page.evaluate(() => document.body.dataset.menuMs));
  if (during) await during();
  await page.waitForFunction(() => document.getElementById('report').textContent.length > 0, { timeout: 240000 });
  const text = await page.evaluate(() => document.getElementById('report').textContent);
  const report = JSON.parse(text);
  report.menuMs = menuMs;
  return report;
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

async function tap(client, x, y) {
  await touch(client, 'touchStart', [[x, y, 1]]);
  await new Promise(r => setTimeout(r, 300));
  await touch(client, 'touchEnd', []);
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
    // Coins set in the garage (the developer key P adds 100000) are there after a reload.
    // First the consent question, the terms and the privacy choices, answered by touch.
    const before = await run(page, base, 'dev&frames=150', async () => {
      for (const [x, y] of [[0.64, 0.70], [0.5, 0.78], [0.5, 0.795]]) {
        await new Promise(r => setTimeout(r, 1500));
        await tap(client, x, y);
      }
      await new Promise(r => setTimeout(r, 1000));
      await page.keyboard.press('p');
    });
    check(before.menuMs > 0 && before.frames === 150, `menu shown after ${before.menuMs} ms, run of 150 frames ended`);
    if (shots) fs.writeFileSync(path.join(shots, 'browser-garage.png'), await page.screenshot());
    await page.waitForFunction(() => !Module.savingState.running, { timeout: 20000 });
    const after = await run(page, base, 'frames=10');
    check(before.coins >= 100000 && after.coins === before.coins,
          `coins kept across a reload (${before.coins} before, ${after.coins} after)`);

    const drive = await run(page, base, 'mode=traffic&autopilot&frames=150&seed=1');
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
    const pressed = await run(page, base, 'mode=traffic&frames=200&seed=1', async () => {
      await page.waitForFunction(() => Module.runFrames >= 40, { timeout: 60000 });  // the run is under way
      await tap(client, 0.5, 0.70);  // closes the mode's first-run hint
      await new Promise(r => setTimeout(r, 1000));
      await touch(client, 'touchStart', [gas]);
      await touch(client, 'touchStart', [gas, steer]);
      await new Promise(r => setTimeout(r, 4000));
      if (shots) fs.writeFileSync(path.join(shots, 'browser-gas.png'), await page.screenshot());
    });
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
