// Measures whether the browser build's sound keeps up, for each mixer buffer
// size, with the page's main thread at full speed and slowed down by the
// DevTools protocol's CPU throttling (a stand-in for a phone's browser).
// Not part of the test run: each run plays a song for a while.
//   node audio_underruns.mjs SITE_DIR [--buffers 256,512,1024,2048] [--rates 1,4,6]
//        [--seconds 30] [--level 25] [--turns 1] [--out FILE.json]
// With several turns the runs take turns, so a change in the machine's load
// falls on every size alike.
//
// SDL plays through a ScriptProcessorNode: every bufferSize frames the audio
// thread swaps its two buffers and asks the main thread to fill the one just
// played, which then plays from the next swap on. SDL mixes inside that
// callback, so the mixer is never the late one; the callback is late when it
// has not finished by the next swap, because the main thread was busy (a
// frame, a touch, throttling). Chromium then plays zeros or the old buffer:
// an underrun. The page's instrumentation, added before the game loads,
// times every callback on the audio clock (currentTime, in frames).
import { writeFileSync } from 'node:fs';
import { launchChromium, serve } from './chromium.mjs';
import { underruns } from './late_callbacks.mjs';

const argv = process.argv.slice(2);
const site = argv[0];
const option = (name, fallback) => (argv.includes(name) ? argv[argv.indexOf(name) + 1] : fallback);
const buffers = option('--buffers', '256,512,1024,2048').split(',').map(Number);
const rates = option('--rates', '1,4,6').split(',').map(Number);
const seconds = Number(option('--seconds', '30'));
const level = Number(option('--level', '25'));
const turns = Number(option('--turns', '1'));
const outFile = option('--out', null);
const LIMIT_MS = 180_000;

// Runs in the page before anything else: wraps the onaudioprocess handler
// SDL installs on its script processor.
function instrumentAudio() {
  const calls = [];
  window.tessavoAudio = { calls, node: null, context: null };
  const create = AudioContext.prototype.createScriptProcessor;
  const handlerProperty = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, 'onaudioprocess');
  AudioContext.prototype.createScriptProcessor = function (...args) {
    const node = create.apply(this, args);
    const context = this;
    const rate = context.sampleRate;
    window.tessavoAudio.node = node;
    window.tessavoAudio.context = context;
    let handler = null;
    Object.defineProperty(node, 'onaudioprocess', {
      get: () => handler,
      set(f) {
        handler = f;
        handlerProperty.set.call(node, function (e) {
          const start = Math.round(context.currentTime * rate);
          f.call(this, e);
          calls.push([start, Math.round(context.currentTime * rate)]);
        });
      },
    });
    return node;
  };
}

function lines(page) {
  const seen = [];
  const waiters = [];
  page.on('console', (message) => {
    const text = message.text();
    seen.push(text);
    for (const w of waiters.splice(0)) {
      if (w.pattern.test(text)) w.resolve();
      else waiters.push(w);
    }
  });
  return (pattern, what) => {
    if (seen.some((t) => pattern.test(t))) return Promise.resolve();
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error('no log line for ' + what)), LIMIT_MS);
      waiters.push({ pattern, resolve: () => { clearTimeout(timer); resolve(); } });
    });
  };
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function measure(browser, base, buffer, rate) {
  const page = await browser.newPage();
  const cdp = await page.createCDPSession();
  const waitForLine = lines(page);
  await page.evaluateOnNewDocument(instrumentAudio);
  await page.goto(`${base}?autoplay&level=${level}&audiobuffer=${buffer}`);
  await waitForLine(/\[page\] ready/, 'the page being ready');
  const box = await page.$eval('#canvas', (c) => { const r = c.getBoundingClientRect(); return { x: r.x + r.width / 2, y: r.y + r.height / 2 }; });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: box.x, y: box.y, id: 1 }] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await waitForLine(/\[web\] scene Game/, 'the song');
  // A second into the song, its first notes have sounded.
  await sleep(1000);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  const from = await page.evaluate(() => window.tessavoAudio.calls.length);
  const startedAt = Date.now();
  while (Date.now() - startedAt < seconds * 1000) await sleep(500);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  const result = await page.evaluate((first) => {
    const { calls, node, context } = window.tessavoAudio;
    const stats = context.playbackStats;
    return {
      calls: calls.slice(first),
      bufferSize: node.bufferSize,
      sampleRate: context.sampleRate,
      baseLatency: context.baseLatency,
      outputLatency: context.outputLatency,
      playback: stats ? { underrunEvents: stats.underrunEvents, underrunDuration: stats.underrunDuration,
        totalDuration: stats.totalDuration } : null,
      scene: JSON.parse(Module.ccall('tessavo_web_probe', 'string')).scene,
    };
  }, from);
  await page.close();
  const count = underruns(result.calls, result.bufferSize);
  const audioSeconds = count.periods * result.bufferSize / result.sampleRate;
  return {
    buffer, rate, bufferSize: result.bufferSize, audioSeconds: Number(audioSeconds.toFixed(1)),
    callbacks: result.calls.length, late: count.late,
    perMinute: Number((count.late / (audioSeconds / 60)).toFixed(1)),
    worstEndAfterSwapMs: Number((1000 * count.worstDelay / result.sampleRate).toFixed(1)),
    periodMs: Number((1000 * result.bufferSize / result.sampleRate).toFixed(1)),
    baseLatency: result.baseLatency, outputLatency: result.outputLatency, sampleRate: result.sampleRate,
    playback: result.playback, sceneAtEnd: result.scene, calls: result.calls,
  };
}

async function main() {
  if (!site) throw new Error('usage: node audio_underruns.mjs SITE_DIR [options]');
  const server = await serve(site);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const chromium = await launchChromium();
  const results = [];
  try {
    for (let turn = 1; turn <= turns; ++turn) {
      for (const rate of rates) {
        for (const buffer of buffers) {
          const r = { turn, ...(await measure(chromium.browser, base, buffer, rate)) };
          results.push(r);
          const { calls, ...shown } = r;
          console.log(JSON.stringify(shown));
        }
      }
    }
  } finally {
    await chromium.close();
    server.close();
  }
  if (outFile) writeFileSync(outFile, JSON.stringify(results, null, 2) + '\n');
}

main().catch((e) => { console.error(e); process.exitCode = 1; });
