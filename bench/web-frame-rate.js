// One browser run for bench/web-frame-rate: opens the page in Debian's chromium, shown
// on the virtual display and drawing through ANGLE on the machine's own GL driver (the
// native program's software renderer), and prints the run's report.
//   node bench/web-frame-rate.js URL WIDTH HEIGHT PROFILE_DIR [answer-first-launch]
// (answering, it only answers the page's first launch in the profile and ends)
'use strict';
const puppeteer = require('puppeteer-core');
const { answerFirstLaunch } = require('../tests/web/first-launch');

(async () => {
  const [url, width, height, profile, answer] = [process.argv[2], +process.argv[3], +process.argv[4], process.argv[5], process.argv[6]];
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: false, userDataDir: profile,
    args: ['--no-sandbox', '--use-angle=gl', '--ignore-gpu-blocklist', '--disable-gpu-vsync', '--disable-frame-rate-limit',
           `--window-size=${width},${height}`, '--kiosk'],
    defaultViewport: { width, height, hasTouch: true },
  });
  const page = (await browser.pages())[0];
  const client = await page.target().createCDPSession();
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.menuMs, { timeout: 120000 });
  if (answer) {  // the consent question, the terms and the privacy choices, then done
    await answerFirstLaunch(page, client, (ok, what) => { if (!ok) throw new Error('first launch: ' + what); });
    await browser.close();
    return;
  }
  await page.waitForFunction(() => document.getElementById('report').textContent.length > 0, { timeout: 600000 });
  const report = JSON.parse(await page.evaluate(() => document.getElementById('report').textContent));
  report.menu_ms_page = Number(await page.evaluate(() => document.body.dataset.menuMs));
  console.log(JSON.stringify(report));
  await browser.close();
})();
