// Plays the browser build in headless Chromium over the DevTools protocol,
// with real touch events, and checks what a player would see. Every wait is
// for a state (a log line, the canvas's pixels, the game's probe); the
// limits only turn a hang into a failure.
//   node browser_test.mjs SITE_DIR [--figures FILE.json]
// TESSAVO_WEB_SCREENSHOT=FILE.png keeps a picture of the song in play.
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { PNG } from 'pngjs';
import { launchChromium, serve } from './chromium.mjs';

const site = process.argv[2];
const figuresFile = process.argv.includes('--figures') ? process.argv[process.argv.indexOf('--figures') + 1] : null;
const repo = fileURLToPath(new URL('../..', import.meta.url));
const LIMIT_MS = 240_000;
const figures = {};

function fail(message) {
  console.error('FAIL: ' + message);
  process.exitCode = 1;
  throw new Error(message);
}

// ---- Pixels -----------------------------------------------------------------
// Mean colour of each cell of a cols × rows grid over an RGBA picture.
function grid({ width, height, data }, cols = 32, rows = 18) {
  const cells = [];
  for (let r = 0; r < rows; ++r) {
    for (let c = 0; c < cols; ++c) {
      const sum = [0, 0, 0];
      let n = 0;
      for (let y = Math.floor(r * height / rows); y < Math.floor((r + 1) * height / rows); y += 2) {
        for (let x = Math.floor(c * width / cols); x < Math.floor((c + 1) * width / cols); x += 2) {
          const i = (y * width + x) * 4;
          for (let k = 0; k < 3; ++k) sum[k] += data[i + k];
          ++n;
        }
      }
      cells.push(sum.map((v) => v / Math.max(n, 1)));
    }
  }
  return cells;
}
function difference(a, b) {
  let total = 0;
  for (let i = 0; i < a.length; ++i) for (let k = 0; k < 3; ++k) total += Math.abs(a[i][k] - b[i][k]);
  return total / (a.length * 3);
}
function spread(cells) {
  const mean = cells.reduce((s, c) => s + c[0] + c[1] + c[2], 0) / (cells.length * 3);
  return cells.reduce((s, c) => s + Math.abs((c[0] + c[1] + c[2]) / 3 - mean), 0) / cells.length;
}
const reference = (name) => grid(PNG.sync.read(readFileSync(join(repo, 'docs/screenshots', name))));

// ---- The page ---------------------------------------------------------------
class Game {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.lines = [];
    this.waiters = [];
    page.on('console', (message) => {
      const line = message.text();
      this.lines.push({ line, at: Date.now() });
      if (process.env.TESSAVO_WEB_TEST_VERBOSE) console.log('  page: ' + line);
      this.waiters = this.waiters.filter((w) => !(w.pattern.test(line) && (w.resolve(Date.now()), true)));
    });
    page.on('pageerror', (error) => console.error('page error: ' + error.message));
  }
  // The time the first line matching `pattern` (since `since`) arrived.
  waitForLine(pattern, what, since = 0) {
    const seen = this.lines.find((l) => l.at >= since && pattern.test(l.line));
    if (seen) return Promise.resolve(seen.at);
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error('no log line for ' + what)), LIMIT_MS);
      this.waiters.push({ pattern, resolve: (at) => { clearTimeout(timer); resolve(at); } });
    }).catch((e) => fail(e.message));
  }
  // Polls `check` once per animation frame of the page until it returns a value.
  async until(what, check) {
    const end = Date.now() + LIMIT_MS;
    while (Date.now() < end) {
      const value = await check();
      if (value !== undefined && value !== null && value !== false) return value;
      await this.page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
    }
    fail('timed out waiting for ' + what);
  }
  probe() {
    return this.page.evaluate(() => JSON.parse(Module.ccall('tessavo_web_probe', 'string')));
  }
  locate(name) {
    return this.page.evaluate((n) => JSON.parse(Module.ccall('tessavo_web_locate', 'string', ['string'], [n])), name);
  }
  stored(key) {
    return this.page.evaluate((k) => Module.ccall('tessavo_web_stored', 'string', ['string'], [k]), key);
  }
  async canvasBox() {
    return this.page.$eval('#canvas', (c) => { const r = c.getBoundingClientRect(); return { x: r.x, y: r.y, w: r.width, h: r.height }; });
  }
  async canvasCells() {
    const box = await this.canvasBox();
    const shot = await this.page.screenshot({ clip: { x: box.x, y: box.y, width: box.w, height: box.h } });
    return grid(PNG.sync.read(Buffer.from(shot)));
  }
  // Real touches, all in one event: each point is {x, y} as fractions of the
  // canvas (`box`, looked up when not given).
  async touch(points, box = null) {
    box = box || (await this.canvasBox());
    const touchPoints = points.map((p, i) => ({ x: box.x + p.x * box.w, y: box.y + p.y * box.h, id: i + 1 }));
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints });
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
  async tapNode(name) {
    const at = await this.until('a visible ' + name, () => this.locate(name));
    await this.touch([at]);
  }
  async backKey() {
    for (const type of ['keyDown', 'keyUp']) {
      await this.cdp.send('Input.dispatchKeyEvent', { type, key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27 });
    }
  }
  async open(url) {
    this.lines = [];
    const opened = Date.now();
    await this.page.goto(url);
    await this.waitForLine(/\[page\] ready/, 'the page being ready');
    // The "tap to start" cover takes the first touch.
    await this.touch([{ x: 0.5, y: 0.5 }]);
    return opened;
  }
}

async function step(name, body) {
  const started = Date.now();
  await body();
  console.log(`ok - ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
}

async function main() {
  if (!site) fail('usage: node browser_test.mjs SITE_DIR');
  const server = await serve(site);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const chromium = await launchChromium();
  const { browser } = chromium;
  try {
    const page = await browser.newPage();
    const game = new Game(page, await page.createCDPSession());

    await step('the loading scene, then Home', async () => {
      const opened = await game.open(base);
      await game.waitForLine(/\[web\] scene Loading/, 'the loading scene');
      const loading = await game.canvasCells();
      if (spread(loading) < 3) fail('the loading scene draws nothing (uniform canvas)');
      const home = await game.waitForLine(/\[web\] scene Home/, 'the home scene');
      figures.openToHomeMs = home - opened;
      const homeLook = reference('home-scene.png');
      await game.until('the home scene on the canvas', async () => difference(await game.canvasCells(), homeLook) < 12);
    });

    await step('a touch on PLAY reaches the song carousel', async () => {
      await game.tapNode('playButton');
      await game.waitForLine(/\[web\] scene LevelSelect/, 'the song carousel');
    });

    await step('a card starts the song (past the tutorial)', async () => {
      await game.tapNode('startButton');
      await game.waitForLine(/\[web\] scene Help/, 'the tutorial before the first song');
      await game.tapNode('backButton');
      await game.waitForLine(/\[web\] scene Game/, 'the song');
      await game.until('the song running', async () => (await game.probe()).song?.started);
    });

    await step('the back key opens the pause menu', async () => {
      await game.backKey();
      await game.until('the pause menu', async () => (await game.probe()).song?.paused);
    });

    await step('frame time while a song plays', async () => {
      await game.backKey();
      await game.until('the song resumed', async () => (await game.probe()).song?.paused === false);
      const samples = [];
      await game.until('120 frames measured', async () => {
        const s = await game.probe();
        samples.push(s);
        return samples.length >= 120;
      });
      const work = samples.map((s) => s.frameWorkMs).sort((a, b) => a - b);
      const interval = samples.map((s) => s.frameIntervalMs).sort((a, b) => a - b);
      figures.frameWorkMsMedian = work[work.length >> 1];
      figures.frameWorkMsP95 = work[Math.floor(work.length * 0.95)];
      figures.frameIntervalMsMedian = interval[interval.length >> 1];
      figures.audio = await page.evaluate(() => {
        const context = Module.SDL2 && Module.SDL2.audioContext;
        return context ? { sampleRate: context.sampleRate, baseLatency: context.baseLatency,
          outputLatency: context.outputLatency, state: context.state } : null;
      });
    });

    // A test chart whose every event is two same-time notes, alone on the
    // field: both fingers land in one touch event as the scanner reaches
    // them. Both count, or (a look that came too late) neither; one alone is
    // a dropped finger.
    await step('two fingers in one touch event on an event\'s two same-time notes both count', async () => {
      await game.open(`${base}?chart=two_at_once&level=1`);
      await game.waitForLine(/test chart two_at_once plays as song 1/, 'the test chart in song 1\'s place');
      await game.until('the test chart playing', async () => {
        const state = await game.probe();
        // The tutorial comes first while no song has been started.
        if (state.scene === 'Help') {
          const back = await game.locate('backButton');
          if (back) await game.touch([back]);
        }
        return state.song?.started;
      });
      const box = await game.canvasBox();
      const judged = (s) => s.perfect + s.good + s.bad + s.miss;
      const hits = (s) => s.perfect + s.good + s.bad;
      for (let attempt = 1; ; ++attempt) {
        // Lit, not yet perfect: the scanner is arriving and both have their
        // whole perfect stage left, far longer than the touch takes to land.
        const before = await game.until('two same-time notes lit', async () => {
          const s = (await game.probe()).song;
          if (!s) fail('the test chart ended before two fingers counted');
          return s.tapNotes.length === 2 && s.tapNotes.every((n) => n.grade === 'good') ? s : null;
        });
        await game.touch(before.tapNotes, box);
        const after = await game.until('both notes judged', async () => {
          const s = (await game.probe()).song;
          return s && judged(s) >= judged(before) + 2 ? s : null;
        });
        const counted = hits(after) - hits(before);
        if (counted === 2) break;
        const seen = `before ${JSON.stringify(before)}, after ${JSON.stringify(after)}`;
        if (counted === 1) fail('one of two same-time fingers was dropped: ' + seen);
        console.log(`try ${attempt}: the touch came after both notes had run out; ${seen}`);
        if (attempt === 4) fail('two fingers on two same-time notes never landed in time');
      }
    });

    const level = 3;
    const key = `__max__score__level__${level}__key__`;
    let best = '';
    await step('a finished song writes progress that survives a reload', async () => {
      const since = Date.now();
      await game.open(`${base}?autoplay&level=${level}`);
      await game.waitForLine(/\[web\] scene End/, 'the results of the autoplayed song', since);
      await game.until('the best score stored', async () => (best = await game.stored(key)) !== '');
      const saved = Date.now();
      await game.waitForLine(/\[page\] progress saved/, 'the progress reaching IndexedDB', saved);
      await game.open(base);
      await game.waitForLine(/\[web\] scene Home/, 'the home scene after the reload');
      const again = await game.stored(key);
      if (again !== best) fail(`best score after the reload is "${again}", was "${best}"`);
    });

    await step('the back key at Home keeps the page', async () => {
      const pressed = Date.now();
      const answer = /\[web\] back at Home: a page cannot close itself/;
      // Home hears the key once its entrance has finished; until then, again.
      await game.until('the quit request answered', async () => {
        if (game.lines.some((l) => l.at >= pressed && answer.test(l.line))) return true;
        await game.backKey();
        return false;
      });
      await game.until('a frame after the answer', async () => (await game.probe()).scene === 'Home');
    });

    await step('a second tab plays from memory and leaves the progress alone', async () => {
      const second = await browser.newPage();
      const other = new Game(second, await second.createCDPSession());
      // Its address also names a test chart outside the packaged ones.
      await other.open(`${base}?chart=${encodeURIComponent('../res/txt/canon')}`);
      await other.waitForLine(/ignoring the test chart/, 'the chart name refused');
      await other.waitForLine(/open in another tab/, 'the second tab saying it plays from memory');
      await other.waitForLine(/\[web\] scene Home/, 'the home scene in the second tab');
      if ((await other.stored(key)) !== best) fail('the second tab does not see the stored progress');
      await second.close();
    });
  } finally {
    await chromium.close();
    server.close();
    if (figuresFile) writeFileSync(figuresFile, JSON.stringify(figures, null, 2) + '\n');
    console.log('figures: ' + JSON.stringify(figures));
  }
}

main().catch((e) => { if (!process.exitCode) { console.error(e); process.exitCode = 1; } });
