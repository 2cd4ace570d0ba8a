// The browser build in a real Chromium (Debian's, driven by playwright-core), served from
// 127.0.0.1: driver parity with the desktop build, play in a phone's touch viewport, the
// save across reloads, tabs and a killed tab, and an offline start. scripts/check-web runs it.
// Usage: node check-web.js NATIVE_XIANTU SITE OUT_FOLDER
'use strict';
const { chromium } = require(process.env.PLAYWRIGHT_CORE);
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const png = require('./png.js');

const [nativeGame, site, out] = process.argv.slice(2);
const here = __dirname;
const failures = [];
let checks = 0;
function check(ok, what) {
  ++checks;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

function startServer() {
  const server = childProcess.spawn('/usr/bin/python3',
    [path.join(here, '..', 'server.py'), site, '0', `/check=${here}`],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.stdout.once('data', (line) => {
      const port = /127\.0\.0\.1:(\d+)/.exec(String(line));
      if (!port) reject(new Error('the server said: ' + line));
      resolve({ server, origin: `http://127.0.0.1:${port[1]}` });
    });
    server.once('exit', (code) => reject(new Error('the server stopped with ' + code)));
  });
}

// A page's errors and error messages; any one of them fails the check that watched it.
function watchErrors(page, errors) {
  page.on('pageerror', (error) => errors.push('page error: ' + error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push('console error: ' + message.text());
  });
}

function nativeRun(script, files) {
  const data = fs.mkdtempSync(path.join(out, 'native-'));
  const scriptFile = path.join(data, 'script.txt');
  const shots = files.map((file) => path.join(data, path.basename(file)));
  let text = script;
  files.forEach((file, i) => { text = text.split(file).join(shots[i]); });
  fs.writeFileSync(scriptFile, text);
  const run = childProcess.spawnSync(nativeGame,
    ['--headless', '--seed', '7', '--script', scriptFile, '--data-dir', data, '--set',
     'timeServer=""'],
    { encoding: 'utf8', env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' } });
  return { out: run.stdout, status: run.status, err: run.stderr,
           files: shots.map((shot) => (fs.existsSync(shot) ? fs.readFileSync(shot) : null)) };
}

async function pageRun(context, origin, script, files) {
  const page = await context.newPage();
  const errors = [];
  watchErrors(page, errors);
  await page.goto(`${origin}/check/driver.html?script=${encodeURIComponent(script)}` +
                  `&files=${encodeURIComponent(files.join(','))}`);
  await page.waitForFunction(() => window.driver.status !== null, null, { timeout: 120000 });
  const result = await page.evaluate(() => window.driver);
  await page.close();
  return { out: result.out.map((line) => line + '\n').join(''), status: result.status,
           err: result.err.join('\n'), errors,
           files: files.map((file) => (result.files[file] ? Buffer.from(result.files[file]) : null)) };
}

async function driverParity(browser, origin) {
  const context = await browser.newContext();
  for (const name of ['fight-drop', 'shop-video', 'breakthrough']) {
    const script = fs.readFileSync(path.join(here, 'parity', name + '.txt'), 'utf8');
    const files = [...script.matchAll(/^screenshot (\S+)$/gm)].map((match) => match[1]);
    const native = nativeRun(script, files);
    const web = await pageRun(context, origin, script, files);
    fs.writeFileSync(path.join(out, `${name}.native.txt`), native.out);
    fs.writeFileSync(path.join(out, `${name}.web.txt`), web.out);
    check(native.status === 0 && web.status === 0,
          `${name}: the script runs natively (${native.status}) and in the page (${web.status})` +
          (native.status ? '\n' + native.err : '') + (web.status ? '\n' + web.err : ''));
    check(native.out === web.out && native.out.length > 0,
          `${name}: the page's output is byte-identical to the desktop's (${native.out.length} bytes)`);
    check(web.errors.length === 0, `${name}: no page or console errors ${web.errors.join('; ')}`);
    files.forEach((file, i) => {
      if (!native.files[i] || !web.files[i]) {
        check(false, `${name}: ${file} drawn natively and in the page`);
        return;
      }
      fs.writeFileSync(path.join(out, `${name}.${path.basename(file, '.png')}.web.png`), web.files[i]);
      fs.writeFileSync(path.join(out, `${name}.${path.basename(file, '.png')}.native.png`), native.files[i]);
      const compared = png.difference(png.decode(native.files[i]), png.decode(web.files[i]), 24);
      check(compared.off === 0,
            `${name}: ${file} in the page matches the desktop's ` +
            (compared.reason || `(${compared.off} pixels off by more than 24)`));
    });
  }
  await context.close();
}

async function nodeCentre(page, nodePath) {
  const answer = await page.evaluate(
    (p) => Module.ccall('xiantu_node_centre', 'string', ['string'], [p]), nodePath);
  if (answer.startsWith('error')) throw new Error(`${nodePath}: ${answer}`);
  const [x, y] = answer.split(' ').map(Number);
  return { x, y };
}

async function tap(page, nodePath) {
  const { x, y } = await nodeCentre(page, nodePath);
  await page.touchscreen.tap(x, y);
}

async function tapWhenThere(page, nodePath, timeout = 20000) {
  const until = Date.now() + timeout;
  for (;;) {
    try {
      await tap(page, nodePath);
      return;
    } catch (error) {
      if (Date.now() > until) throw error;
      await page.waitForTimeout(200);
    }
  }
}

async function openGame(context, origin) {
  const page = await context.newPage();
  const errors = [];
  watchErrors(page, errors);
  await page.goto(origin + '/');
  await page.waitForFunction(() => window.xiantu && window.xiantu.firstFrame !== null, null,
                             { timeout: 60000 });
  return { page, errors };
}

// Through the start scene as a player: 登录, 已成年, 开始游戏, each pressed (`press`: a tap or a
// click at its centre) once it is on screen, and again while it stays: a press while its
// window is still opening is not taken. A profile that has answered the age check before
// starts at 开始游戏.
async function throughStart(page, press) {
  const steps = ['开始场景.实名认证.btn_已成年', '开始场景.btn_登录', '开始场景.btn_开始'];
  const until = Date.now() + 60000;
  while (!(await isShown(page, 'ui_Game'))) {
    if (Date.now() > until) throw new Error('the main screen did not come up from the start screen');
    for (const step of steps) {
      if (await isShown(page, step)) {
        const { x, y } = await nodeCentre(page, step);
        await press(x, y);
        break;
      }
    }
    await page.waitForTimeout(300);
  }
}

async function enterMainScreen(page) {
  await throughStart(page, (x, y) => page.touchscreen.tap(x, y));
}

async function isShown(page, nodePath) {
  return !(await page.evaluate(
    (p) => Module.ccall('xiantu_node_centre', 'string', ['string'], [p]), nodePath)).startsWith('error');
}

// Waits (in steps of 100 ms, at most `tries` of them) until `nodePath` is shown or not.
async function waitShown(page, nodePath, wanted = true, tries = 50) {
  for (let i = 0; i < tries; ++i) {
    if ((await isShown(page, nodePath)) === wanted) return true;
    await page.waitForTimeout(100);
  }
  return false;
}

const kPhone = { viewport: { width: 915, height: 412 }, hasTouch: true, isMobile: true,
                 deviceScaleFactor: 1 };

async function playInTouchViewport(browser, origin) {
  const context = await browser.newContext(kPhone);
  const { page, errors } = await openGame(context, origin);
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { width: c.width, height: c.height, scrollW: document.documentElement.scrollWidth,
             scrollH: document.documentElement.scrollHeight };
  });
  check(canvas.width === 915 && canvas.height === 412,
        `the canvas fills the 915x412 viewport (${canvas.width}x${canvas.height})`);
  check(canvas.scrollW <= 915 && canvas.scrollH <= 412, 'the page does not scroll');
  await page.screenshot({ path: path.join(out, 'start-touch.png') });
  await enterMainScreen(page);
  await page.waitForTimeout(1500);
  await page.screenshot({ path: path.join(out, 'main-touch.png') });
  check(true, 'login, age check and 开始游戏 tapped by their paths; the main screen is up');
  // A forge by touch opens the drop window; Esc closes it.
  const dropWindow = '窗口_除妖奖励.f_frame.f_btn_出售';
  await tapWhenThere(page, 'ui_Game.f_ui_除妖.f_btn_除妖');
  const opened = await waitShown(page, dropWindow);
  await page.screenshot({ path: path.join(out, 'drop-touch.png') });
  check(opened, 'a tap on 炼器 opens the drop window');
  // As on the desktop, Esc leaves the drop window up: it waits for a choice. 出售 is one.
  await page.keyboard.press('Escape');
  await page.waitForTimeout(500);
  check(await isShown(page, dropWindow), 'Esc leaves the drop window waiting for a choice, as on the desktop');
  await tap(page, dropWindow);
  check(await waitShown(page, dropWindow, false), 'a tap on 出售 sells the drop and closes its window');
  const problem = await canvasShowsTheFrame(page);
  check(problem === '', `in the 915x412 viewport the canvas shows the game's frame ${problem}`);
  // The top bar is on screen and answers a tap: 设置 opens the settings window.
  await tap(page, 'ui_Game.f_ui_顶部.f_btn_设置');
  check(await waitShown(page, '窗口_设置.f_frame.f_btn_导出'),
        'a tap on 设置 in the top bar opens the settings window');
  check(errors.length === 0, `no page or console errors while playing ${errors.join('; ')}`);
  await context.close();
}

const kExport = '窗口_设置.f_frame.f_btn_导出';
const kDropSale = '窗口_除妖奖励.f_frame.f_btn_出售';

// Whether the canvas shows the game's whole frame: its pixels against the window's own in
// the wasm memory, which the page's present puts on the canvas a changed rectangle at a time.
async function canvasShowsTheFrame(page) {
  return page.evaluate(() => {
    const shown = Module.xiantuCanvas;
    if (!shown || !shown.image) return 'no frame was put on the canvas by rectangles';
    const { width, height } = shown.image;
    const canvasPixels = shown.context.getImageData(0, 0, width, height).data;
    const framePixels = new Uint8Array(HEAPU8.buffer, shown.pixels, width * height * 4);
    let off = 0;
    for (let i = 0; i < canvasPixels.length; i += 4) {
      if (canvasPixels[i] !== framePixels[i] || canvasPixels[i + 1] !== framePixels[i + 1] ||
          canvasPixels[i + 2] !== framePixels[i + 2] || canvasPixels[i + 3] !== 255) ++off;
    }
    return off === 0 ? '' : `${off} of ${width * height} pixels differ from the frame`;
  });
}

// A desktop browser: the mouse at 1280x720 plays as a finger does.
async function playWithMouse(browser, origin) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const { page, errors } = await openGame(context, origin);
  const click = async (nodePath) => {
    const until = Date.now() + 20000;
    for (;;) {
      try {
        const { x, y } = await nodeCentre(page, nodePath);
        await page.mouse.click(x, y);
        return;
      } catch (error) {
        if (Date.now() > until) throw error;
        await page.waitForTimeout(100);
      }
    }
  };
  const up = await throughStart(page, (x, y) => page.mouse.click(x, y)).then(() => true, () => false);
  await page.screenshot({ path: path.join(out, 'main-mouse.png') });
  check(up, 'at 1280x720 mouse clicks on 登录, 已成年 and 开始游戏 bring up the main screen');
  if (up) {
    await click('ui_Game.f_ui_顶部.f_btn_设置');
    check(await waitShown(page, kExport), 'a mouse click on 设置 opens the settings window');
    await page.waitForTimeout(1000);
    const problem = await canvasShowsTheFrame(page);
    check(problem === '', `at 1280x720 the canvas shows the game's frame after play ${problem}`);
  }
  check(errors.length === 0, `no page or console errors with the mouse ${errors.join('; ')}`);
  await context.close();
}

// The settings window's 导出: the save as the download the page offers, parsed.
async function exportByDownload(page, file) {
  if (!(await isShown(page, kExport))) {
    await tapWhenThere(page, 'ui_Game.f_ui_顶部.f_btn_设置');
    await waitShown(page, kExport);
  }
  const [download] = await Promise.all([page.waitForEvent('download', { timeout: 20000 }),
                                        tap(page, kExport)]);
  await download.saveAs(file);
  return { name: download.suggestedFilename(), save: JSON.parse(fs.readFileSync(file, 'utf8')) };
}

// What only the player's own taps change: the forges and the drops sold.
function playersDoings(save) {
  const counted = (save.records['统计数据'] || { 数值: {} }).数值;
  return `炼器 ${counted['炼器'] || 0}, 出售装备 ${counted['出售装备'] || 0}`;
}

// Export from one browser profile, import the file into a fresh one: its game has the save,
// also after a reload.
async function exportAndImport(browser, origin) {
  const first = await browser.newContext({ ...kPhone, acceptDownloads: true });
  let { page, errors } = await openGame(first, origin);
  await enterMainScreen(page);
  // Something to carry over: two forges, their drops sold.
  for (let i = 0; i < 2; ++i) {
    await tapWhenThere(page, 'ui_Game.f_ui_除妖.f_btn_除妖');
    await waitShown(page, kDropSale);
    await tap(page, kDropSale);
    await waitShown(page, kDropSale, false);
  }
  const exported = await exportByDownload(page, path.join(out, 'export.json'));
  check(exported.name === 'xiantu-save.json' && exported.save.format === 'xiantu-save' &&
        playersDoings(exported.save) === '炼器 2, 出售装备 2',
        `导出 downloads the save (${exported.name}: ${playersDoings(exported.save)})`);
  const firstErrors = errors;
  await first.close();

  const fresh = await browser.newContext({ ...kPhone, acceptDownloads: true });
  ({ page, errors } = await openGame(fresh, origin));
  await enterMainScreen(page);
  const before = await exportByDownload(page, path.join(out, 'fresh-before.json'));
  // In the page the download and the file picker name the file: no field asks for one.
  check(!(await isShown(page, '窗口_设置.f_frame.f_input_文件')) &&
        !(await isShown(page, '窗口_设置.f_frame.f_框_文件')),
        'the settings window shows no file-name field in the page');
  // A picker closed without a file (the browser fires "cancel"): the game says the save
  // stayed as it was (a toast, once the export's own has gone).
  const kBoxOk = 'InformationBoxWindow.f_btn_确定';
  await waitShown(page, 'toast', false, 100);
  await tap(page, '窗口_设置.f_frame.f_btn_导入');
  await tapWhenThere(page, kBoxOk);
  const dismissed = await page.waitForEvent('filechooser', { timeout: 20000 }).catch(() => null);
  await waitShown(page, kBoxOk, false);  // the question's box has gone
  if (dismissed) {
    await dismissed.element().evaluate((input) => input.dispatchEvent(new Event('cancel')));
  }
  const told = await waitShown(page, 'toast');
  await page.waitForTimeout(300);
  await page.screenshot({ path: path.join(out, 'import-cancelled.png') });
  check(dismissed !== null && told, 'a file picker closed without a file tells the player nothing was imported');
  await tap(page, '窗口_设置.f_frame.f_btn_导入');
  await tapWhenThere(page, kBoxOk);
  const chooser = await page.waitForEvent('filechooser', { timeout: 20000 }).catch(() => null);
  check(chooser !== null, '导入 opens the browser\'s file picker');
  if (chooser) {
    await chooser.setFiles(path.join(out, 'export.json'));
    // The imported save's time away pays an offline reward: its window comes first.
    const reward = '窗口_离线奖励.f_frame.f_closeButton';
    if (await waitShown(page, reward, true, 30)) {
      await tap(page, reward);
      await waitShown(page, reward, false);
    }
    const after = await exportByDownload(page, path.join(out, 'fresh-after.json'));
    check(playersDoings(after.save) === playersDoings(exported.save),
          `after 导入 of that file a fresh profile has the exported save (${playersDoings(after.save)}; ` +
          `before: ${playersDoings(before.save)})`);
    const stored = await page.evaluate(() => window.xiantu.saveNow());
    await page.reload();
    await page.waitForFunction(() => window.xiantu && window.xiantu.firstFrame !== null, null,
                               { timeout: 60000 });
    await enterMainScreen(page);
    const reloaded = await exportByDownload(page, path.join(out, 'fresh-reloaded.json'));
    check(stored && playersDoings(reloaded.save) === playersDoings(exported.save),
          `the imported save is in the browser's storage after a reload (${playersDoings(reloaded.save)})`);
  }
  const all = firstErrors.concat(errors);
  check(all.length === 0, `no page or console errors around export and import ${all.join('; ')}`);
  await fresh.close();
}

// The canvas's size in pixels and where a node's centre lies on it.
async function canvasSize(page) {
  return page.evaluate(() => {
    const c = document.getElementById('canvas');
    return `${c.width}x${c.height}`;
  });
}

// A phone turned to portrait and back: the canvas follows the viewport, portrait shows the
// notice to turn the phone, and back in landscape the whole main screen is on the canvas
// and answers taps.
async function orientationChange(browser, origin) {
  const context = await browser.newContext(kPhone);
  const { page, errors } = await openGame(context, origin);
  await enterMainScreen(page);
  await page.setViewportSize({ width: 412, height: 915 });
  const portrait = await page.waitForFunction(() => {
    const c = document.getElementById('canvas');
    return c.width === 412 && c.height === 915;
  }, null, { timeout: 10000 }).then(() => true, () => false);
  check(portrait, `turned to portrait, the canvas follows (${await canvasSize(page)} for 412x915)`);
  const notice = await waitShown(page, '提示_横屏');
  await page.screenshot({ path: path.join(out, 'portrait-touch.png') });
  check(notice, 'in portrait the game asks to turn the phone (提示_横屏)');
  await page.setViewportSize(kPhone.viewport);
  const landscape = await page.waitForFunction(() => {
    const c = document.getElementById('canvas');
    return c.width === 915 && c.height === 412;
  }, null, { timeout: 10000 }).then(() => true, () => false);
  check(landscape && (await waitShown(page, '提示_横屏', false)),
        `turned back, the canvas follows (${await canvasSize(page)}) and the notice goes`);
  const corners = ['ui_Game.f_ui_顶部.f_btn_商城', 'ui_Game.f_ui_顶部.f_btn_设置',
                   'ui_Game.f_ui_底部.f_btn_突破', 'ui_Game.f_ui_底部.f_btn_聚灵阵'];
  const outside = [];
  for (const corner of corners) {
    const { x, y } = await nodeCentre(page, corner);
    if (!(x > 0 && x < kPhone.viewport.width && y > 0 && y < kPhone.viewport.height)) {
      outside.push(`${corner} at ${x},${y}`);
    }
  }
  await page.screenshot({ path: path.join(out, 'main-touch-turned-back.png') });
  check(outside.length === 0, `the top and bottom bars are on the canvas ${outside.join('; ')}`);
  await tap(page, 'ui_Game.f_ui_顶部.f_btn_设置');
  check(await waitShown(page, kExport), 'a tap on 设置 after turning back opens the settings window');
  check(errors.length === 0, `no page or console errors around turning the phone ${errors.join('; ')}`);
  await context.close();
}

// A phone's browser starts a page's audio suspended until a touch; the first touch resumes
// it. Headless Chromium starts it running whatever --autoplay-policy says, so the check puts
// the game's audio context in the suspended state a phone starts it in, before any touch.
async function audioOnFirstTouch(browser, origin) {
  const context = await browser.newContext(kPhone);
  const { page, errors } = await openGame(context, origin);
  const state = () => page.evaluate(() => {
    const sdl = Module.SDL2;
    return sdl && sdl.audioContext ? sdl.audioContext.state : 'none';
  });
  let opened = false;
  for (let i = 0; i < 50 && !opened; ++i) {
    await page.waitForTimeout(100);
    opened = (await state()) !== 'none';
  }
  if (opened) await page.evaluate(() => Module.SDL2.audioContext.suspend());
  await page.waitForTimeout(500);  // nothing but a touch resumes it
  const before = await state();
  await tapWhenThere(page, '开始场景.btn_登录');
  let after = await state();
  for (let i = 0; i < 50 && after !== 'running'; ++i) {
    await page.waitForTimeout(100);
    after = await state();
  }
  check(before === 'suspended' && after === 'running',
        `the audio is ${before} before the first touch and ${after} after it`);
  check(errors.length === 0, `no page or console errors around the audio ${errors.join('; ')}`);
  await context.close();
}

async function saveAcrossReloadsAndTabs(browser, origin) {
  const context = await browser.newContext(kPhone);
  let { page, errors } = await openGame(context, origin);
  await enterMainScreen(page);
  await page.waitForTimeout(3000);
  // Everything written and copied into the browser's storage; the save's size then.
  const saved = async (p) => p.evaluate(async () => {
    if (!(await window.xiantu.saveNow())) return 0;
    return FS.readFile('/save/save.db').length;
  });
  const sizeBefore = await saved(page);
  check(sizeBefore > 0, `the save is written to the browser's storage (${sizeBefore} bytes)`);

  const second = await context.newPage();
  await second.goto(origin + '/');
  await second.waitForFunction(() => window.xiantu && window.xiantu.refused, null, { timeout: 20000 });
  const said = await second.textContent('#message');
  check(said === '已有一个仙途在运行', `a second tab on the save says so (${said})`);
  await second.close();

  await page.reload();
  await page.waitForFunction(() => window.xiantu && window.xiantu.firstFrame !== null, null,
                             { timeout: 60000 });
  const afterReload = await page.evaluate(() => FS.readFile('/save/save.db').length);
  check(afterReload >= sizeBefore, `after a reload the save is there (${afterReload} bytes)`);

  // A killed tab: the renderer crashes with no chance to save; what was synced stays.
  const synced = await saved(page);
  const cdp = await context.newCDPSession(page);
  cdp.send('Page.crash').catch(() => {});
  await page.waitForEvent('crash', { timeout: 10000 }).catch(() => {});
  ({ page, errors } = await openGame(context, origin));
  const afterKill = await page.evaluate(() => FS.readFile('/save/save.db').length);
  check(afterKill >= synced, `after a killed tab the synced save is there (${afterKill} bytes)`);
  check(errors.length === 0, `no page or console errors around reloads ${errors.join('; ')}`);
  await context.close();
}

async function offlineStart(browser, served) {
  const context = await browser.newContext();
  const { page } = await openGame(context, served.origin);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
                             { timeout: 20000 }).catch(() => page.reload());
  await page.close();
  served.server.kill();
  await new Promise((resolve) => served.server.once('exit', resolve));
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const again = await context.newPage();
  const errors = [];
  watchErrors(again, errors);
  await again.goto(served.origin + '/').catch((error) => errors.push('navigation: ' + error.message));
  const started = await again.waitForFunction(() => window.xiantu && window.xiantu.firstFrame !== null,
                                              null, { timeout: 60000 }).then(() => true, () => false);
  const state = await again.evaluate(() => JSON.stringify(window.xiantu)).catch(() => 'none');
  check(started, `after one visit the site starts with the server stopped (${state}; ${errors.join('; ')})`);
  await context.close();
}

(async () => {
  fs.mkdirSync(out, { recursive: true });
  const served = await startServer();
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE 127.0.0.1', '--autoplay-policy=user-gesture-required'],
  });
  try {
    await driverParity(browser, served.origin);
    await playInTouchViewport(browser, served.origin);
    await playWithMouse(browser, served.origin);
    await orientationChange(browser, served.origin);
    await audioOnFirstTouch(browser, served.origin);
    await saveAcrossReloadsAndTabs(browser, served.origin);
    await exportAndImport(browser, served.origin);
    await offlineStart(browser, served);
  } catch (error) {
    check(false, 'the checks ran to the end: ' + error.stack);
  } finally {
    await browser.close();
    served.server.kill();
  }
  console.log(failures.length === 0
    ? `check-web: all ${checks} checks passed in Chromium`
    : `check-web: ${failures.length} of ${checks} checks failed`);
  process.exit(failures.length === 0 ? 0 : 1);
})();
