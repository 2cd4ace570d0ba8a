// The page around the game: one game per save (a Web Lock), the save folder on the
// browser's storage (IndexedDB), kept in step with the game's commits, and the offline cache.
'use strict';

(function () {
  const message = document.getElementById('message');
  const canvas = document.getElementById('canvas');
  const show = (text) => {
    message.textContent = text;
    message.hidden = false;
  };
  // What tests and scripts/measure-web read.
  const page = (window.xiantu = { started: null, firstFrame: null, syncs: 0, syncing: false });

  // The save's folder: the save, its backups and the log, all in IndexedDB.
  const saveFolder = '/save';
  let lastSync = -Infinity;
  let syncAgain = null;  // null, or whether the sync asked for while one ran is wanted now
  let syncTimer = null;
  let syncsStarted = 0;
  let waiting = [];  // saveNow()'s callers, each waiting for a sync begun after its call
  // Copies what changed into IndexedDB: at once when asked to, else at most once a second.
  function syncFiles(now) {
    if (page.syncing) {
      syncAgain = syncAgain || now;
      return;
    }
    const wait = lastSync + 1000 - performance.now();
    if (!now && wait > 0) {
      if (!syncTimer) syncTimer = setTimeout(() => { syncTimer = null; syncFiles(false); }, wait);
      return;
    }
    page.syncing = true;
    lastSync = performance.now();
    const number = ++syncsStarted;
    FS.syncfs(false, (error) => {
      page.syncing = false;
      if (error) {
        console.warn('仙途: the save could not be copied to the browser storage', error);
      } else {
        page.syncs += 1;
      }
      waiting = waiting.filter((waiter) => {
        if (number <= waiter.after) return true;
        waiter.resolve(!error);
        return false;
      });
      if (syncAgain !== null) {
        const again = syncAgain;
        syncAgain = null;
        syncFiles(again);
      }
    });
  }
  // The page is hidden or going away: everything is written and copied now. The promise
  // tells whether the copy that began after the call went through.
  function saveNow() {
    if (!page.firstFrame) return Promise.resolve(false);
    Module._xiantu_save_now();
    const copied = new Promise((resolve) => waiting.push({ after: syncsStarted, resolve }));
    syncFiles(true);
    return copied;
  }
  page.saveNow = saveNow;

  // The save's export, handed to the player as a download.
  function offerFile(file, name) {
    const bytes = FS.readFile(file);
    FS.unlink(file);
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/json' }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }
  // The import's file, picked by the player and handed to the game; a picker closed without
  // a file hands it none, and the game says so.
  function pickFile() {
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = '.json,application/json';
    const picked = (file) => Module.ccall('xiantu_import_picked', null, ['string'], [file]);
    input.addEventListener('cancel', () => picked(''));
    input.addEventListener('change', async () => {
      const chosen = input.files[0];
      if (!chosen) {
        picked('');
        return;
      }
      const file = '/tmp/xiantu-transfer/picked.json';
      FS.mkdirTree('/tmp/xiantu-transfer');
      FS.writeFile(file, new Uint8Array(await chosen.arrayBuffer()));
      picked(file);
      FS.unlink(file);
    });
    input.click();
  }

  const origin = location.origin;
  window.Module = {
    canvas,
    arguments: ['--data-dir', saveFolder, '--set', 'font=/fonts/xiantu.otf',
                '--set', 'timeServer=' + origin + '/?time'],
    preRun: [() => {
      ENV.SDL_VIDEODRIVER = 'emscripten';
      ENV.XIANTU_ASSETS = '/assets';
      FS.mkdir(saveFolder);
      FS.mount(FS.filesystems.IDBFS, {}, saveFolder);
      Module.addRunDependency('save');
      FS.syncfs(true, (error) => {
        if (error) console.warn('仙途: the browser storage could not be read', error);
        Module.removeRunDependency('save');
      });
    }],
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    xiantuFilesChanged: () => syncFiles(false),
    xiantuFirstFrame: () => {
      page.firstFrame = performance.now();
      message.hidden = true;
    },
    onAbort: (what) => show('仙途 出错了: ' + what),
    xiantuOfferFile: offerFile,
    xiantuPickFile: pickFile,
  };

  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') saveNow();
  });
  window.addEventListener('pagehide', saveNow);
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  // A touch must not also scroll or zoom the page.
  for (const kind of ['touchstart', 'touchmove', 'touchend', 'gesturestart']) {
    document.addEventListener(kind, (event) => { if (event.cancelable) event.preventDefault(); },
                              { passive: false });
  }

  function start() {
    page.started = performance.now();
    const script = document.createElement('script');
    script.src = 'xiantu.js';
    script.onerror = () => show('仙途 载入失败');
    document.body.appendChild(script);
  }

  if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js');
  // One game per save: a second tab says so instead of playing on the same save.
  if (navigator.locks) {
    navigator.locks.request('xiantu-save', { ifAvailable: true }, (lock) => {
      if (!lock) {
        page.refused = true;
        show('已有一个仙途在运行');
        return undefined;
      }
      start();
      return new Promise(() => {});  // held for the page's life
    });
  } else {
    start();
  }
})();
