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
  let syncAgain = false;
  let syncTimer = null;
  // Copies what changed into IndexedDB: at once when asked to, else at most once a second.
  function syncFiles(now) {
    if (page.syncing) {
      syncAgain = true;
      return;
    }
    const wait = lastSync + 1000 - performance.now();
    if (!now && wait > 0) {
      if (!syncTimer) syncTimer = setTimeout(() => { syncTimer = null; syncFiles(false); }, wait);
      return;
    }
    page.syncing = true;
    lastSync = performance.now();
    FS.syncfs(false, (error) => {
      page.syncing = false;
      if (error) {
        console.warn('仙途: the save could not be copied to the browser storage', error);
      } else {
        page.syncs += 1;
      }
      if (syncAgain) {
        syncAgain = false;
        syncFiles(false);
      }
    });
  }
  // The page is hidden or going away: everything is written and copied now.
  function saveNow() {
    if (!page.firstFrame) return;
    Module._xiantu_save_now();
    syncFiles(true);
  }
  page.saveNow = saveNow;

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
