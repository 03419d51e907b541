// Checks the late-callback count against what was really played: a
// ScriptProcessorNode writes a continuous ramp, an AudioWorklet after it
// counts the render quanta whose samples break the ramp (zeros or an old
// buffer start and end with a jump, so a bad buffer shows as about two), and
// busy loops on the main thread and the DevTools protocol's CPU throttling
// make it late. Prints both counts.
//   node late_callbacks_check.mjs [BUFFER] [STALL_MS] [EVERY_MS] [THROTTLING]
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchChromium, serve } from './chromium.mjs';
import { underruns } from './late_callbacks.mjs';

const [buffer, stallMs, everyMs, rate] = [1024, 30, 100, 1].map((d, i) => Number(process.argv[2 + i] || d));

// Page side: ten seconds of ramp with a stall every `every` ms.
async function play(buffer, stall, every) {
  const context = new AudioContext();
  const ramp = 1 / 65536;
  const checker = `registerProcessor('ramp-check', class extends AudioWorkletProcessor {
    constructor() { super(); this.next = -1; this.broken = 0;
      this.port.onmessage = () => this.port.postMessage(this.broken); }
    process(inputs) {
      const x = inputs[0][0];
      if (!x) return true;
      let broken = false;
      for (const v of x) {
        if (this.next >= 0 && Math.abs(v - this.next) > 1e-3) broken = true;
        this.next = v + ${ramp} >= 0.5 ? v + ${ramp} - 0.5 : v + ${ramp};
      }
      if (broken) ++this.broken;
      return true;
    } });`;
  await context.audioWorklet.addModule(URL.createObjectURL(new Blob([checker], { type: 'text/javascript' })));
  const check = new AudioWorkletNode(context, 'ramp-check');
  const node = context.createScriptProcessor(buffer, 0, 1);
  const calls = [];
  let v = 0;
  node.onaudioprocess = (e) => {
    const start = Math.round(context.currentTime * context.sampleRate);
    const out = e.outputBuffer.getChannelData(0);
    for (let i = 0; i < out.length; ++i) {
      out[i] = v;
      v = v + ramp >= 0.5 ? v + ramp - 0.5 : v + ramp;
    }
    calls.push([start, Math.round(context.currentTime * context.sampleRate)]);
  };
  node.connect(check);
  check.connect(context.destination);
  await context.resume();
  const broken = () => new Promise((r) => { check.port.onmessage = (m) => r(m.data); check.port.postMessage(0); });
  await new Promise((r) => setTimeout(r, 1000));
  const from = calls.length;
  const before = await broken();
  const end = performance.now() + 10000;
  while (performance.now() < end) {
    await new Promise((r) => setTimeout(r, every));
    const t = performance.now();
    while (performance.now() - t < stall) { /* the main thread is busy */ }
  }
  return { calls: calls.slice(from), brokenQuanta: (await broken()) - before };
}

const dir = mkdtempSync(join(tmpdir(), 'tessavo-ramp-'));
writeFileSync(join(dir, 'index.html'), '<!doctype html><title>ramp</title>');
const server = await serve(dir); // an AudioWorklet needs a secure origin such as 127.0.0.1
const chromium = await launchChromium();
try {
  const page = await chromium.browser.newPage();
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  const result = await page.evaluate(play, buffer, stallMs, everyMs);
  const count = underruns(result.calls, buffer);
  console.log(JSON.stringify({ buffer, stallMs, everyMs, rate, periods: count.periods, late: count.late,
    brokenQuanta: result.brokenQuanta }));
} finally {
  await chromium.close();
  server.close();
  rmSync(dir, { recursive: true, force: true });
}
