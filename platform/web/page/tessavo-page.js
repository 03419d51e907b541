// The page around the game: load progress, "tap to start", the letterboxed
// canvas, fullscreen on phones, the back button, and the progress store on
// IndexedDB. The game itself is tessavo.js (emscripten's output).
'use strict';

(function () {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('canvas');
  const cover = document.getElementById('cover');
  const fill = document.getElementById('fill');
  const statusLine = document.getElementById('status');
  const startButton = document.getElementById('start');
  const noticeBox = document.getElementById('notice');
  const isPhone = matchMedia('(pointer: coarse)').matches;
  const progressDir = '/progress';

  // Sharp at any device pixel ratio: SDL sizes the drawing buffer to the
  // canvas's CSS size times the ratio; this keeps the CSS size at 16:9.
  function letterbox() {
    const width = Math.min(innerWidth, innerHeight * 16 / 9);
    canvas.style.width = Math.floor(width) + 'px';
    canvas.style.height = Math.floor(width * 9 / 16) + 'px';
  }
  addEventListener('resize', letterbox);
  letterbox();

  // Each is said once, on screen and in the log.
  const said = new Set();
  function notice(text) {
    if (said.has(text)) return;
    said.add(text);
    console.log('[page] ' + text);
    noticeBox.textContent = text;
    noticeBox.hidden = false;
    setTimeout(() => { noticeBox.hidden = true; }, 8000);
  }

  for (const type of ['touchstart', 'touchmove', 'touchend', 'gesturestart', 'dblclick', 'contextmenu']) {
    canvas.addEventListener(type, (e) => e.preventDefault(), { passive: false });
  }

  // The browser's back button is the game's back key; the page keeps a
  // history entry of its own to come back to.
  history.pushState({ tessavo: true }, '');
  addEventListener('popstate', () => {
    history.pushState({ tessavo: true }, '');
    if (Module._tessavo_web_back) Module._tessavo_web_back();
  });

  // Progress: one tab at a time owns the store on IndexedDB (a Web Lock held
  // for the life of the page); another tab plays from a copy in memory.
  // Writes are copied back after each commit, never while another copy runs.
  let mode = 'memory';
  let syncing = false;
  let again = false;
  function syncProgress() {
    if (mode !== 'kept') return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error) {
        notice('Progress can no longer be saved in this browser (storage refused); the game plays on from memory');
      } else {
        console.log('[page] progress saved');
      }
      if (again) { again = false; syncProgress(); }
    });
  }

  function loadProgress(owner, done) {
    try {
      FS.mkdir(progressDir);
      FS.mount(FS.filesystems.IDBFS, {}, progressDir);
    } catch (e) {
      notice('Progress cannot be kept in this browser; playing from memory');
      done();
      return;
    }
    FS.syncfs(true, (error) => {
      if (error) {
        notice('Progress cannot be kept in this browser (storage refused); playing from memory');
      } else if (!owner) {
        notice('Tessavo is open in another tab, which keeps the progress; this tab plays from memory');
      } else {
        mode = 'kept';
      }
      done();
    });
  }

  // Web Locks exist only on https and localhost; elsewhere (a phone on the
  // home network) the open tabs ask each other over a broadcast channel.
  function askOtherTabs(then) {
    if (!window.BroadcastChannel) { then(true); return; }
    const channel = new BroadcastChannel('tessavo-progress');
    let owner = true;
    channel.onmessage = (e) => {
      if (e.data === 'who') channel.postMessage(owner ? 'mine' : 'not mine');
      if (e.data === 'mine') owner = false;
    };
    channel.postMessage('who');
    setTimeout(() => then(owner), 300);
  }

  function withProgressLock(then) {
    if (!navigator.locks) { askOtherTabs(then); return; }
    navigator.locks.request('tessavo-progress', { ifAvailable: true }, (lock) => {
      then(lock !== null);
      // Held until the page goes.
      return lock ? new Promise(() => {}) : undefined;
    }).catch(() => then(true));
  }

  function gameArguments() {
    const args = [];
    if (params.has('autoplay')) args.push('--autoplay');
    if (params.get('level')) args.push('--play-level', params.get('level'));
    if (params.get('audiobuffer')) args.push('--audio-buffer', params.get('audiobuffer'));
    if (params.get('chart')) args.push('--chart', params.get('chart'));
    return args;
  }

  let started = false;
  function start() {
    if (started) return;
    started = true;
    if (isPhone && document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen({ navigationUI: 'hide' }).catch(() => {});
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(() => {});
    }
    cover.remove();
    canvas.focus();
    window.tessavoStartedAt = performance.now();
    Module.callMain(gameArguments());
  }

  window.Module = {
    canvas,
    tessavoSyncProgress: syncProgress,
    preRun: [() => {
      Module.ENV.XDG_DATA_HOME = progressDir;
      Module.addRunDependency('progress');
      withProgressLock((owner) => loadProgress(owner, () => Module.removeRunDependency('progress')));
    }],
    setStatus(text) {
      // The file packager reports "Downloading data... (done/total)".
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) fill.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
      if (text) statusLine.textContent = text.replace(/\s*\(.*\)$/, '');
    },
    onRuntimeInitialized() {
      fill.style.width = '100%';
      statusLine.textContent = 'Ready';
      startButton.hidden = false;
      console.log('[page] ready');
      cover.addEventListener('pointerup', start);
      cover.addEventListener('touchend', (e) => { e.preventDefault(); start(); }, { passive: false });
      addEventListener('keydown', (e) => { if (e.key === 'Enter' || e.key === ' ') start(); });
    },
    print: (text) => console.log(text),
    printErr: (text) => console.log(text),
  };
})();
