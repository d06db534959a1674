// The first launch's questions answered by quick taps, as a player does: the game's own
// consent question, the terms, then the privacy choices. Each step waits on what the
// page shows (the store's kept writes, the dialogs' layout), not on a fixed time.
'use strict';

// Module.runFrames reached `n` frames past now.
async function framesPass(page, n) {
  const until = (await page.evaluate(() => Module.runFrames || 0)) + n;
  await page.waitForFunction(f => Module.runFrames >= f, { timeout: 60000 }, until);
}

// The colour of the page's picture at (x, y), 0..1 of the view.
async function colourAt(page, x, y) {
  const view = page.viewport();
  const clip = { x: Math.round(x * view.width), y: Math.round(y * view.height), width: 1, height: 1 };
  const png = await page.screenshot({ clip });
  return page.evaluate(async data => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = c.height = 1;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    return Array.from(g.getImageData(0, 0, 1, 1).data.slice(0, 3));
  }, png.toString('base64'));
}

// Waits until, for each [a, b, apart], the picture's colours at the points a and b
// (each [x, y]) are apart or alike, as asked; false after `timeoutMs`. Comparing two
// places of one picture finds a control by the layout, whatever its colours.
async function shows(page, pairs, timeoutMs = 30000) {
  const apart = (c, d) => c.some((v, i) => Math.abs(v - d[i]) > 16);  // flat fills: alike is 0 apart
  const end = Date.now() + timeoutMs;
  for (;;) {
    let all = true;
    for (const [a, b, wanted] of pairs)
      all = all && apart(await colourAt(page, ...a), await colourAt(page, ...b)) === wanted;
    if (all) return true;
    if (Date.now() > end) return false;
    await framesPass(page, 2);
  }
}

// Down and up before the game's next frame, as a brisk finger does.
async function tap(page, client, x, y) {
  const view = page.viewport();
  const point = { x: x * view.width, y: y * view.height, id: 1 };
  await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
  await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// Taps and waits for the settings store to acknowledge a write it makes.
async function tapAndSave(page, client, x, y) {
  const kept = await page.evaluate(() => Module.savingState.kept);
  await tap(page, client, x, y);
  await page.waitForFunction(k => Module.savingState.kept > k, { timeout: 30000 }, kept);
}

// Answers the page's first launch (its menu is up); calls `step(ok, what)` per step.
async function answerFirstLaunch(page, client, step = () => {}) {
  // Both dialogs share a card with the main button low in its middle; the terms have
  // their two link buttons above it, the privacy choices bare card there.
  const card = y => [0.25, y], link = [0.64, 0.64], overLink = [0.64, 0.55];
  await tapAndSave(page, client, 0.64, 0.70);
  step(await shows(page, [[[0.5, 0.78], card(0.78), true], [link, overLink, true]]),
       'the consent question answered by a tap; the terms are shown');
  await tap(page, client, 0.5, 0.78);
  step(await shows(page, [[[0.5, 0.795], card(0.795), true], [link, overLink, false]]),
       'the terms accepted by a tap; the privacy choices are shown');
  await tapAndSave(page, client, 0.5, 0.795);
}

module.exports = { answerFirstLaunch, framesPass, tap };
