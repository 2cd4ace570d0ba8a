// Prints the browser build's figures against its budgets: the site's sizes, the first frame
// on loopback and the main thread's busy share on the main screen at 1280x720 in Chromium.
// Usage: node measure-web.js SITE
'use strict';
const { chromium } = require(process.env.PLAYWRIGHT_CORE);
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const site = process.argv[2];
const here = __dirname;
const megabytes = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';

function line(what, figure, budget, ok) {
  console.log(`${what.padEnd(34)} ${figure.padEnd(12)} budget ${budget.padEnd(10)} ${ok ? 'ok' : 'OVER'}`);
  return ok;
}

(async () => {
  let within = true;
  const wasm = fs.readFileSync(path.join(site, 'xiantu.wasm'));
  const gzipped = zlib.gzipSync(wasm, { level: 9 }).length;
  within &= line('xiantu.wasm', megabytes(wasm.length), '5 MB', wasm.length <= 5e6);
  within &= line('xiantu.wasm gzipped', megabytes(gzipped), '1.7 MB', gzipped <= 1.7e6);
  for (const file of ['xiantu.js', 'xiantu.data']) {
    const size = fs.statSync(path.join(site, file)).size;
    console.log(`${file.padEnd(34)} ${megabytes(size)}`);
  }

  const server = childProcess.spawn('/usr/bin/python3', [path.join(here, '..', 'server.py'), site, '0'],
                                    { stdio: ['ignore', 'pipe', 'inherit'] });
  const origin = await new Promise((resolve) => server.stdout.once('data', (text) =>
    resolve('http://127.0.0.1:' + /:(\d+)\//.exec(String(text))[1])));
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE 127.0.0.1'],
  });
  try {
    // The first frame: from the start of the navigation, best of three fresh visits.
    const firsts = [];
    for (let i = 0; i < 3; ++i) {
      const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
      const page = await context.newPage();
      await page.goto(origin + '/');
      await page.waitForFunction(() => window.xiantu && window.xiantu.firstFrame !== null, null,
                                 { timeout: 60000 });
      firsts.push(await page.evaluate(() => window.xiantu.firstFrame));
      await context.close();
    }
    const first = Math.min(...firsts);
    within &= line('first frame (best of 3)', first.toFixed(0) + ' ms', '500 ms', first <= 500);
    console.log(`  all three: ${firsts.map((t) => t.toFixed(0)).join(', ')} ms`);

    // The main screen's cost: the main thread's task time over ten seconds of play. Taps as
    // check-web's (touch), which the start screen's windows take as a player's.
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true });
    const page = await context.newPage();
    await page.goto(origin + '/');
    await page.waitForFunction(() => window.xiantu && window.xiantu.firstFrame !== null, null,
                               { timeout: 60000 });
    const centre = (p) => page.evaluate((q) => Module.ccall('xiantu_node_centre', 'string', ['string'], [q]), p);
    // Tap login, then the age check and 开始游戏 until the main screen is up (a tap while a
    // window is still opening is not taken); a figure of the start screen would say nothing.
    const shown = async (p) => !(await centre(p)).startsWith('error');
    const tapAt = async (p) => {
      const at = await centre(p);
      if (at.startsWith('error')) return;
      const [x, y] = at.split(' ').map(Number);
      await page.touchscreen.tap(x, y);
      await page.waitForTimeout(400);
    };
    const until = Date.now() + 60000;
    const upBy = async (done) => {
      if (Date.now() > until) throw new Error('measure-web: the main screen did not come up');
      return done();
    };
    while (!(await upBy(() => shown('开始场景.实名认证.btn_已成年')))) await tapAt('开始场景.btn_登录');
    while (!(await upBy(() => shown('ui_Game')))) {
      await tapAt('开始场景.实名认证.btn_已成年');
      await tapAt('开始场景.btn_开始');
    }
    await page.waitForTimeout(5000);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable');
    const taskTime = async () => (await cdp.send('Performance.getMetrics')).metrics
      .find((metric) => metric.name === 'TaskDuration').value;
    const before = await taskTime();
    const started = Date.now();
    await page.waitForTimeout(10000);
    const busy = (100 * (await taskTime() - before)) / ((Date.now() - started) / 1000);
    within &= line('main thread busy, main screen', busy.toFixed(1) + ' %', '8 %', busy <= 8);
    await context.close();
  } finally {
    await browser.close();
    server.kill();
  }
  console.log(within ? 'measure-web: every figure within its budget' : 'measure-web: over budget');
})();
