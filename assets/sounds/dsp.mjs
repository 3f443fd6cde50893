// Building blocks of the synthesised sounds: a stereo buffer, instruments, filters and a reverb.
export const SampleRate = 44100;
const TAU = Math.PI * 2;

export class Stereo {
  // A looping buffer wraps whatever runs past its end back to its start.
  constructor(seconds, { loop = false } = {}) {
    this.loop = loop;
    this.length = Math.ceil(seconds * SampleRate);
    this.l = new Float32Array(this.length);
    this.r = new Float32Array(this.length);
  }

  // Adds a mono signal at time t (s) with pan -1 (left) .. 1 (right), equal power.
  add(t, mono, gain = 1, pan = 0) {
    const start = Math.round(t * SampleRate);
    const a = ((pan + 1) * Math.PI) / 4;
    const gl = Math.cos(a) * gain * Math.SQRT2;
    const gr = Math.sin(a) * gain * Math.SQRT2;
    for (let i = 0; i < mono.length; i++) {
      let j = start + i;
      if (this.loop) j = ((j % this.length) + this.length) % this.length;
      else if (j < 0) continue;
      else if (j >= this.length) break;
      this.l[j] += mono[i] * gl;
      this.r[j] += mono[i] * gr;
    }
  }

  mixIn(other, gain = 1) {
    for (let i = 0; i < this.length && i < other.length; i++) {
      this.l[i] += other.l[i] * gain;
      this.r[i] += other.r[i] * gain;
    }
  }

  peak() {
    let p = 0;
    for (let i = 0; i < this.length; i++) p = Math.max(p, Math.abs(this.l[i]), Math.abs(this.r[i]));
    return p;
  }

  // Scales so that the loudest sample sits at `db` dBFS.
  normalise(db) {
    const p = this.peak();
    if (p === 0) throw new Error('silent sound');
    const g = Math.pow(10, db / 20) / p;
    for (let i = 0; i < this.length; i++) {
      this.l[i] *= g;
      this.r[i] *= g;
    }
  }

  // Short fades at both ends so an effect starts and stops on silence.
  fadeEdges(inSeconds = 0.002, outSeconds = 0.02) {
    const ni = Math.max(1, Math.round(inSeconds * SampleRate));
    const no = Math.max(1, Math.round(outSeconds * SampleRate));
    for (let i = 0; i < ni && i < this.length; i++) {
      const g = i / ni;
      this.l[i] *= g;
      this.r[i] *= g;
    }
    for (let i = 0; i < no && i < this.length; i++) {
      const j = this.length - 1 - i;
      const g = i / no;
      this.l[j] *= g;
      this.r[j] *= g;
    }
  }

  slice(from, to) {
    const s = new Stereo(0);
    s.length = to - from;
    s.l = this.l.slice(from, to);
    s.r = this.r.slice(from, to);
    return s;
  }
}

export const midi = (n) => 440 * Math.pow(2, (n - 69) / 12);

const NoteNames = { C: 0, D: 2, E: 4, F: 5, G: 7, A: 9, B: 11 };
// "A4", "F#3", "Bb2" to a MIDI number.
export function note(name) {
  const m = /^([A-G])([#b]?)(-?\d)$/.exec(name);
  if (!m) throw new Error(`bad note ${name}`);
  return 12 * (parseInt(m[3], 10) + 1) + NoteNames[m[1]] + (m[2] === '#' ? 1 : m[2] === 'b' ? -1 : 0);
}

// Attack-decay envelope value at time t: linear rise over `attack`, exponential fall with time constant `decay`.
function ad(t, attack, decay) {
  return t < attack ? t / attack : Math.exp(-(t - attack) / decay);
}

// Sum of decaying sine partials [ratio, amplitude, decay seconds]: bells, mallets, chimes.
export function partials(freq, seconds, list, { attack = 0.003, vibrato = 0 } = {}) {
  const n = Math.round(seconds * SampleRate);
  const out = new Float32Array(n);
  for (const [ratio, amp, decay] of list) {
    const w = (TAU * freq * ratio) / SampleRate;
    let ph = Math.random() * 0; // fixed phase: builds repeat exactly
    for (let i = 0; i < n; i++) {
      const t = i / SampleRate;
      const vib = vibrato ? 1 + vibrato * Math.sin(TAU * 5.2 * t) : 1;
      ph += w * vib;
      out[i] += Math.sin(ph) * amp * ad(t, attack, decay);
    }
  }
  endFade(out, 0.01);
  return out;
}

export const Bell = (f, s = 2.5) =>
  partials(f, s, [
    [1, 1, 1.2],
    [2.0, 0.5, 0.7],
    [2.76, 0.35, 0.45],
    [5.4, 0.18, 0.2],
    [8.93, 0.08, 0.1],
  ]);

export const Mallet = (f, s = 1.2) => {
  const out = partials(f, s, [
    [1, 1, 0.45],
    [3.93, 0.3, 0.09],
    [9.54, 0.08, 0.03],
  ], { attack: 0.002 });
  return out;
};

export const Glock = (f, s = 1.5) =>
  partials(f, s, [
    [1, 1, 0.6],
    [2.0, 0.12, 0.3],
    [5.3, 0.25, 0.12],
  ], { attack: 0.001 });

// A plucked string (Karplus-Strong) with a soft attack filter; `bright` 0..1.
export function Pluck(freq, seconds, { bright = 0.5, decay = 0.996, seed = 1 } = {}) {
  const n = Math.round(seconds * SampleRate);
  const out = new Float32Array(n);
  const period = SampleRate / freq;
  const len = Math.max(2, Math.floor(period));
  const frac = period - len;
  const line = new Float32Array(len + 2);
  const rand = lcg(seed);
  let lp = 0;
  for (let i = 0; i < line.length; i++) {
    const x = rand() * 2 - 1;
    lp += (x - lp) * (0.15 + 0.8 * bright);
    line[i] = lp;
  }
  let idx = 0;
  let prev = 0;
  for (let i = 0; i < n; i++) {
    const a = line[idx];
    const b = line[(idx + 1) % len];
    const y = (a * (1 - frac) + b * frac) * 0.5 + prev * 0.5;
    prev = a;
    line[idx] = y * decay;
    out[i] = a;
    idx = (idx + 1) % len;
  }
  // remove the pluck's DC and soften its first millisecond
  let dc = 0;
  for (let i = 0; i < n; i++) {
    dc += (out[i] - dc) * 0.002;
    out[i] = (out[i] - dc) * Math.min(1, i / (0.001 * SampleRate));
  }
  endFade(out, 0.02);
  return out;
}

// One cycle of a rolled-off harmonic series, read as a wavetable by the pads.
const tables = new Map();
function harmonicTable(harmonics, roll) {
  const key = `${harmonics}/${roll}`;
  if (!tables.has(key)) {
    const size = 4096;
    const t = new Float32Array(size + 1);
    for (let h = 1; h <= harmonics; h++) {
      const amp = 1 / Math.pow(h, roll);
      for (let i = 0; i <= size; i++) t[i] += Math.sin((TAU * h * i) / size + h * 1.3) * amp;
    }
    tables.set(key, t);
  }
  return tables.get(key);
}

// A warm pad: three detuned wavetable voices per note, slow envelope.
export function Pad(freqs, seconds, { attack = 0.8, release = 1.2, harmonics = 9, roll = 1.6, detune = 0.004 } = {}) {
  const n = Math.round((seconds + release) * SampleRate);
  const out = new Float32Array(n);
  for (const f0 of freqs) {
    const table = harmonicTable(Math.max(1, Math.min(harmonics, Math.floor(9000 / f0))), roll);
    const size = table.length - 1;
    for (const [k, dt] of [-detune, 0, detune].entries()) {
      const step = (f0 * (1 + dt) * size) / SampleRate;
      let ph = (k * size) / 3;
      for (let i = 0; i < n; i++) {
        const j = ph | 0;
        out[i] += table[j] + (table[j + 1] - table[j]) * (ph - j);
        ph += step;
        if (ph >= size) ph -= size;
      }
    }
  }
  const scale = 1 / (3 * freqs.length);
  for (let i = 0; i < n; i++) {
    const t = i / SampleRate;
    const env = t < attack ? Math.sin(((t / attack) * Math.PI) / 2) : t < seconds ? 1 : Math.max(0, 1 - (t - seconds) / release);
    out[i] *= env * env * scale;
  }
  return out;
}

// Pitched drum: a sine that falls from `from` to `to` Hz, with a touch of noise at the hit.
export function Drum(from, to, seconds, { drop = 0.05, decay = 0.25, noise = 0.15, seed = 3 } = {}) {
  const n = Math.round(seconds * SampleRate);
  const out = new Float32Array(n);
  const rand = lcg(seed);
  let ph = 0;
  let lp = 0;
  for (let i = 0; i < n; i++) {
    const t = i / SampleRate;
    const f = to + (from - to) * Math.exp(-t / drop);
    ph += (TAU * f) / SampleRate;
    lp += (rand() * 2 - 1 - lp) * 0.3;
    out[i] = (Math.sin(ph) + lp * noise * Math.exp(-t / 0.015)) * ad(t, 0.002, decay);
  }
  endFade(out, 0.01);
  return out;
}

// Band-limited noise burst: `low`..`high` Hz, for clacks, shakers, whooshes and blasts.
export function Noise(seconds, { low = 500, high = 6000, attack = 0.001, decay = 0.05, seed = 7 } = {}) {
  const n = Math.round(seconds * SampleRate);
  const out = new Float32Array(n);
  const rand = lcg(seed);
  const hp = onePole(low);
  const lp = onePole(high);
  let a = 0;
  let b = 0;
  let c = 0;
  for (let i = 0; i < n; i++) {
    const x = rand() * 2 - 1;
    a += (x - a) * lp;
    b += (a - b) * lp; // two poles: a softer top
    c += (b - c) * hp;
    out[i] = (b - c) * ad(i / SampleRate, attack, decay);
  }
  endFade(out, 0.005);
  return out;
}

// Noise through a band that glides from f0 to f1 Hz (a two-pole resonator), with envelope env(t).
export function SweptNoise(seconds, f0, f1, env, { q = 4, seed = 11 } = {}) {
  const n = Math.round(seconds * SampleRate);
  const out = new Float32Array(n);
  const rand = lcg(seed);
  let y1 = 0;
  let y2 = 0;
  for (let i = 0; i < n; i++) {
    const t = i / SampleRate;
    const f = f0 * Math.pow(f1 / f0, t / seconds);
    const w = (TAU * f) / SampleRate;
    const r = Math.exp(-w / (2 * q));
    const x = rand() * 2 - 1;
    const y = x * (1 - r) + 2 * r * Math.cos(w) * y1 - r * r * y2;
    y2 = y1;
    y1 = y;
    out[i] = y * env(t);
  }
  return out;
}

// A sine glide, for the rising tone of a take-off or the fall of a crash.
export function Glide(seconds, f0, f1, env, { harmonics = [1] } = {}) {
  const n = Math.round(seconds * SampleRate);
  const out = new Float32Array(n);
  let ph = 0;
  for (let i = 0; i < n; i++) {
    const t = i / SampleRate;
    const f = f0 * Math.pow(f1 / f0, t / seconds);
    ph += (TAU * f) / SampleRate;
    let s = 0;
    harmonics.forEach((a, k) => (s += Math.sin(ph * (k + 1)) * a));
    out[i] = s * env(t);
  }
  return out;
}

function onePole(cutoff) {
  return 1 - Math.exp((-TAU * cutoff) / SampleRate);
}

export function lowpass(signal, cutoff) {
  const k = onePole(cutoff);
  let y = 0;
  for (let i = 0; i < signal.length; i++) signal[i] = y += (signal[i] - y) * k;
  return signal;
}

function endFade(out, seconds) {
  const n = Math.min(out.length, Math.round(seconds * SampleRate));
  for (let i = 0; i < n; i++) out[out.length - 1 - i] *= i / n;
}

export function lcg(seed) {
  let s = (seed * 2654435761) >>> 0 || 1;
  return () => {
    s = (Math.imul(s, 1664525) + 1013904223) >>> 0;
    return s / 4294967296;
  };
}

// A plate-like reverb (parallel damped combs into series all-passes), different per channel for width.
// Returns the wet signal only; `wrap` feeds the tail back to the start, for loops.
export function reverb(buf, { size = 1, damp = 0.3, feedback = 0.84, wrap = false } = {}) {
  const combs = [1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617];
  const alls = [556, 441, 341, 225];
  const wet = new Stereo(0);
  wet.length = buf.length;
  const run = (input, spread) => {
    const out = new Float32Array(input.length);
    const passes = wrap ? 2 : 1;
    const cs = combs.map((c) => ({ line: new Float32Array(Math.round((c + spread) * size)), i: 0, lp: 0 }));
    const as = alls.map((a) => ({ line: new Float32Array(Math.round((a + spread) * size)), i: 0 }));
    for (let p = 0; p < passes; p++) {
      for (let n = 0; n < input.length; n++) {
        const x = input[n] * 0.03;
        let acc = 0;
        for (const c of cs) {
          const y = c.line[c.i];
          c.lp = y * (1 - damp) + c.lp * damp;
          c.line[c.i] = x + c.lp * feedback;
          c.i = (c.i + 1) % c.line.length;
          acc += y;
        }
        for (const a of as) {
          const b = a.line[a.i];
          const y = -acc + b;
          a.line[a.i] = acc + b * 0.5;
          a.i = (a.i + 1) % a.line.length;
          acc = y;
        }
        // on a wrapped loop the first pass only charges the reverb with the loop's end
        if (p === passes - 1) out[n] = acc;
      }
    }
    return out;
  };
  wet.l = run(buf.l, 0);
  wet.r = run(buf.r, 23);
  return wet;
}

// A tempo-synced echo that alternates sides; returns the wet signal.
export function pingPong(buf, delaySeconds, feedback = 0.4, wrap = false) {
  const d = Math.round(delaySeconds * SampleRate);
  const wet = new Stereo(0);
  wet.length = buf.length;
  wet.l = new Float32Array(buf.length);
  wet.r = new Float32Array(buf.length);
  const passes = wrap ? 2 : 1;
  const lineL = new Float32Array(d);
  const lineR = new Float32Array(d);
  let i = 0;
  for (let p = 0; p < passes; p++)
    for (let n = 0; n < buf.length; n++) {
      const outL = lineL[i];
      const outR = lineR[i];
      const mono = (buf.l[n] + buf.r[n]) * 0.5;
      lineL[i] = mono + outR * feedback;
      lineR[i] = outL * feedback;
      i = (i + 1) % d;
      if (p === passes - 1) {
        wet.l[n] = outL;
        wet.r[n] = outR;
      }
    }
  return wet;
}
