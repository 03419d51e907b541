// Counts the ScriptProcessorNode callbacks that came too late, from each
// callback's start and end on the audio clock (context.currentTime in
// frames). Chromium swaps the node's two buffers every bufferSize frames, at
// the end of a 128-frame render quantum, and asks the main thread to fill
// the buffer just played; that buffer plays again from the next swap on.
const QUANTUM = 128;

// The swaps fall every `buffer` frames from an unknown phase (a multiple of
// the 128-frame render quantum). A callback starts after the swap that asked
// for it, so the phase is the one that makes the starts' delays smallest.
function swapPhase(calls, buffer) {
  let best = 0;
  let bestCost = Infinity;
  for (let phase = 0; phase < buffer; phase += QUANTUM) {
    let cost = 0;
    for (const [start] of calls) cost += (((start - phase) % buffer) + buffer) % buffer;
    if (cost < bestCost) {
      bestCost = cost;
      best = phase;
    }
  }
  return best;
}

// Which swap each callback answers: callbacks come in the order of their
// swaps, each after its own; several that start in the same period waited
// together, the last of them for that period's swap. A swap no callback
// answers played zeros (the audio thread found the previous callback still
// running); a callback that ends after the audio thread began playing the
// buffer it fills (past the next swap) came too late. Either is an underrun:
// a buffer that did not play what the mixer made.
export function underruns(calls, buffer) {
  if (calls.length < 2) return { periods: 0, late: 0, phase: 0, worstDelay: 0 };
  const phase = swapPhase(calls, buffer);
  const slot = (frame) => Math.floor((frame - phase) / buffer);
  const firstSwap = slot(calls[0][0]);
  let answered = firstSwap - 1;
  let late = 0;
  let worstDelay = 0;
  for (let i = 0; i < calls.length;) {
    const m = slot(calls[i][0]);
    let j = i;
    while (j < calls.length && slot(calls[j][0]) === m) ++j;
    const first = Math.max(answered + 1, m - (j - i) + 1);
    late += first - (answered + 1);
    for (let n = i; n < j; ++n) {
      const swap = phase + (first + n - i) * buffer;
      if (calls[n][1] > swap + buffer) ++late;
      worstDelay = Math.max(worstDelay, calls[n][1] - swap);
    }
    answered = first + (j - i) - 1;
    i = j;
  }
  return { periods: answered - firstSwap + 1, late, phase, worstDelay };
}

