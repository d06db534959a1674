// The first launch's questions answered by quick taps, as a player does: the game's own
// consent question, the terms, then the privacy choices. Each step waits on what the
// page shows (the store's kept writes, the dialogs' colours), not on a fixed time.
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

// Waits until the picture shows each [x, y, colour]; false after `timeoutMs`.
async function shows(page, marks, timeoutMs = 30000) {
  const near = (a, b) => a.every((v, i) => Math.abs(v - b[i]) <= 24);
  const end = Date.now() + timeoutMs;
  for (;;) {
    let all = true;
    for (const [x, y, colour] of marks) all = all && near(await colourAt(page, x, y), colour);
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
  // The dialogs' accent blue, over a grey link button (terms) or the bare card (choices).
  const blue = [41, 115, 230], link = [219, 222, 230], card = [245, 245, 247];
  await tapAndSave(page, client, 0.64, 0.70);
  step(await shows(page, [[0.5, 0.78, blue], [0.64, 0.64, link]]),
       'the consent question answered by a tap; the terms are shown');
  await tap(page, client, 0.5, 0.78);
  step(await shows(page, [[0.5, 0.795, blue], [0.64, 0.64, card]]),
       'the terms accepted by a tap; the privacy choices are shown');
  await tapAndSave(page, client, 0.5, 0.795);
}

module.exports = { answerFirstLaunch, framesPass, tap };
