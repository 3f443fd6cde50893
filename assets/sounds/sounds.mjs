// The two music loops and nine effects. Each renderer returns a Stereo buffer, already normalised.
import {
  Bell,
  Drum,
  Glide,
  Glock,
  Mallet,
  Noise,
  Pad,
  Pluck,
  SampleRate,
  Stereo,
  SweptNoise,
  lcg,
  lowpass,
  midi,
  note,
  partials,
  pingPong,
  reverb,
} from './dsp.mjs';

const MusicPeakDb = -7; // music sits under the effects
const EffectPeakDb = -3;

const hz = (n) => midi(note(n));

// Turns a periodic buffer so that it starts where both channels are nearest silence within `window` s,
// keeping it seamless: the last sample is the one that came right before the first.
function startNearZero(buf, window = 0.06) {
  const n = Math.round(window * SampleRate);
  let best = 0;
  let bestScore = Infinity;
  for (let i = 1; i < n; i++) {
    const score = Math.abs(buf.l[i]) + Math.abs(buf.r[i]) + Math.abs(buf.l[i - 1]) + Math.abs(buf.r[i - 1]);
    if (score < bestScore) (bestScore = score), (best = i);
  }
  const out = new Stereo(0);
  out.length = buf.length;
  const rot = (a) => Float32Array.from({ length: a.length }, (_, i) => a[(i + best) % a.length]);
  out.l = rot(buf.l);
  out.r = rot(buf.r);
  return out;
}

// Mixes a dry loop with its wrapped reverb and returns the finished loop.
function finishLoop(dry, send, { reverbGain = 0.55, size = 1.1 } = {}) {
  const wet = reverb(send, { size, wrap: true, feedback: 0.86, damp: 0.35 });
  dry.mixIn(wet, reverbGain);
  const out = startNearZero(dry);
  out.normalise(MusicPeakDb);
  return out;
}

// Dragon Tiger: a lantern-lit lounge in D minor pentatonic; plucked zither, pads, hand drums. 96 BPM, 12 bars.
function dragonTigerMusic() {
  const beat = 60 / 96;
  const bar = beat * 4;
  const bars = 12;
  const dry = new Stereo(bar * bars, { loop: true });
  const send = new Stereo(bar * bars, { loop: true });
  const chords = [
    ['D3', 'A3', 'D4', 'F4'],
    ['D3', 'A3', 'D4', 'F4'],
    ['Bb2', 'F3', 'Bb3', 'D4'],
    ['C3', 'G3', 'C4', 'E4'],
    ['D3', 'A3', 'D4', 'F4'],
    ['D3', 'A3', 'D4', 'F4'],
    ['G2', 'D3', 'G3', 'Bb3'],
    ['A2', 'E3', 'A3', 'C#4'],
    ['D3', 'A3', 'D4', 'F4'],
    ['Bb2', 'F3', 'Bb3', 'D4'],
    ['C3', 'G3', 'C4', 'E4'],
    ['A2', 'E3', 'A3', 'C#4'],
  ];
  const melody = [
    'A4@0 D5@2 E5@3 F5@4 A5@6',
    'G5@0 F5@2 D5@3 C5@4 D5@6',
    'F5@0 D5@2 Bb4@4 C5@5 D5@6',
    'E5@0 C5@2 G4@4 A4@5 C5@6',
    'D5@0 A5@2 G5@3 A5@4 C6@6',
    'A5@0 G5@2 F5@3 D5@4 F5@6',
    'G5@0 F5@1 D5@2 Bb4@4 D5@6',
    'C#5@0 E5@2 A5@4 G5@6 E5@7',
    'D5@0 F5@2 A5@3 D6@4 C6@6',
    'Bb5@0 A5@2 F5@4 D5@6',
    'E5@0 G5@2 C6@4 G5@6',
    'A5@0 E5@2 C#5@4 A4@6',
  ];
  const rand = lcg(5);
  chords.forEach((ch, b) => {
    const t0 = b * bar;
    const pad = Pad(ch.map(hz), bar, { attack: 0.5, release: 1.4, roll: 1.9 });
    dry.add(t0, pad, 0.22, 0);
    send.add(t0, pad, 0.12, 0);
    // zither melody, slightly humanised
    melody[b].split(' ').forEach((ev, k) => {
      const [n, pos] = ev.split('@');
      const t = t0 + (parseFloat(pos) * beat) / 2 + (rand() - 0.5) * 0.012;
      const p = Pluck(hz(n), 1.6, { bright: 0.65, decay: 0.9965, seed: b * 10 + k + 1 });
      const pan = -0.25 + 0.5 * rand();
      dry.add(t, p, 0.42, pan);
      send.add(t, p, 0.4, pan);
    });
    // bass pluck on the root: beat 1 and the "and" of 2
    const root = hz(ch[0]) / 2;
    dry.add(t0, Pluck(root, 1.2, { bright: 0.25, decay: 0.995, seed: 90 + b }), 0.7, 0);
    dry.add(t0 + beat * 1.5, Pluck(root * 1.5, 0.8, { bright: 0.2, decay: 0.993, seed: 120 + b }), 0.45, 0);
    // a bell on the top note every other bar
    if (b % 2 === 0) {
      const g = Glock(hz(ch[3]) * 2, 2.2);
      dry.add(t0, g, 0.08, 0.35);
      send.add(t0, g, 0.14, 0.35);
    }
    // hand drums: low hit on 1, softer on 3, a pick-up at the end of every fourth bar
    const low = Drum(130, 58, 0.7, { decay: 0.32, noise: 0.25, seed: 40 + b });
    dry.add(t0, low, 0.55, -0.1);
    dry.add(t0 + beat * 2, low, 0.32, 0.1);
    if (b % 4 === 3) {
      const hi = Drum(220, 110, 0.4, { decay: 0.16, noise: 0.3, seed: 70 + b });
      dry.add(t0 + beat * 3, hi, 0.28, 0.25);
      dry.add(t0 + beat * 3.5, hi, 0.34, -0.25);
    }
    for (let k = 0; k < 4; k++) {
      const rim = Noise(0.08, { low: 1800, high: 7000, decay: 0.025, seed: 300 + b * 4 + k });
      dry.add(t0 + beat * (k + 0.5), rim, 0.09, 0.3);
      for (let s = 0; s < 4; s++) {
        const sh = Noise(0.05, { low: 5000, high: 12000, decay: 0.014, seed: 600 + b * 16 + k * 4 + s });
        dry.add(t0 + beat * (k + s / 4), sh, s === 2 ? 0.05 : 0.025, -0.35);
      }
    }
  });
  return finishLoop(dry, send, { reverbGain: 0.6 });
}

// Soarix: a night flight in A minor; pad, bell arpeggio with echoes, soft pulse. 120 BPM, 16 bars.
function soarixMusic() {
  const beat = 0.5;
  const bar = beat * 4;
  const bars = 16;
  const dry = new Stereo(bar * bars, { loop: true });
  const send = new Stereo(bar * bars, { loop: true });
  const echo = new Stereo(bar * bars, { loop: true });
  const prog = [
    ['A2', 'E3', 'A3', 'C4', 'E4'],
    ['F2', 'C3', 'F3', 'A3', 'C4'],
    ['C3', 'G3', 'C4', 'E4', 'G4'],
    ['G2', 'D3', 'G3', 'B3', 'D4'],
    ['A2', 'E3', 'A3', 'C4', 'E4'],
    ['F2', 'C3', 'F3', 'A3', 'C4'],
    ['C3', 'G3', 'C4', 'E4', 'G4'],
    ['E2', 'B2', 'E3', 'G#3', 'B3'],
  ];
  const arpShape = [0, 1, 2, 3, 2, 1, 2, 3];
  const pluckBell = (f) =>
    partials(f, 1.2, [
      [1, 1, 0.35],
      [2.0, 0.25, 0.18],
      [3.01, 0.18, 0.1],
      [4.2, 0.06, 0.05],
    ], { attack: 0.002 });
  prog.forEach((ch, c) => {
    const t0 = c * 2 * bar;
    const pad = Pad(ch.slice(0, 4).map(hz), 2 * bar, { attack: 1.0, release: 1.6, roll: 1.45, harmonics: 11, detune: 0.006 });
    dry.add(t0, pad, 0.2, 0);
    send.add(t0, pad, 0.14, 0);
    for (let k = 0; k < 16; k++) {
      const n = ch[1 + arpShape[k % 8]];
      const f = hz(n) * 2;
      const p = pluckBell(f);
      const t = t0 + (k * beat) / 2;
      const acc = k % 4 === 0 ? 1 : 0.7;
      dry.add(t, p, 0.16 * acc, k % 2 ? 0.3 : -0.3);
      echo.add(t, p, 0.12 * acc, 0);
      send.add(t, p, 0.06, 0);
    }
    // sub pulse on eighths, falling away after each hit
    for (let k = 0; k < 16; k++) {
      const f = hz(ch[0]);
      const sub = partials(f, 0.26, [
        [1, 1, 0.12],
        [2, 0.25, 0.06],
      ], { attack: 0.006 });
      dry.add(t0 + (k * beat) / 2, sub, k % 2 ? 0.28 : 0.4, 0);
    }
    // a long bell that marks each chord
    const lead = Bell(hz(ch[4]) * 2, 3.5);
    dry.add(t0, lead, 0.05, 0.4);
    send.add(t0, lead, 0.12, 0.4);
    for (let b = 0; b < 2; b++)
      for (let k = 0; k < 4; k++) {
        const t = t0 + b * bar + k * beat;
        dry.add(t, Drum(150, 46, 0.45, { drop: 0.035, decay: 0.18, noise: 0.05, seed: 11 }), 0.42, 0);
        dry.add(t + beat / 2, Noise(0.06, { low: 6000, high: 14000, decay: 0.018, seed: 500 + c * 8 + b * 4 + k }), 0.07, 0.25);
        if (k % 2 === 1) {
          const clap = Noise(0.25, { low: 1200, high: 3500, decay: 0.05, seed: 900 + c * 8 + b * 4 + k });
          dry.add(t, clap, 0.06, -0.1);
          send.add(t, clap, 0.06, -0.1);
        }
      }
  });
  const delayed = pingPong(echo, beat * 0.75, 0.42, true);
  dry.mixIn(delayed, 0.5);
  send.mixIn(delayed, 0.2);
  return finishLoop(dry, send, { reverbGain: 0.5, size: 1.25 });
}

// An effect: a short buffer with a small room on it, faded at both ends and normalised.
function effect(seconds, build, { room = 0.25 } = {}) {
  const dry = new Stereo(seconds);
  build(dry);
  if (room > 0) dry.mixIn(reverb(dry, { size: 0.6, feedback: 0.75, damp: 0.45 }), room);
  dry.fadeEdges(0.002, 0.03);
  dry.normalise(EffectPeakDb);
  return dry;
}

// Two clay chips knocking together.
function clack(seed, pitch = 1) {
  const body = partials(2350 * pitch, 0.12, [
    [1, 1, 0.018],
    [1.58, 0.6, 0.012],
    [2.31, 0.3, 0.008],
  ], { attack: 0.0005 });
  const n = Noise(0.08, { low: 1500, high: 9000, decay: 0.01, seed });
  for (let i = 0; i < n.length; i++) body[i] += n[i] * 0.8;
  return body;
}

const Effects = {
  dragon_tiger_chip_select: () =>
    effect(0.3, (b) => {
      b.add(0.005, clack(1, 1.0), 1, -0.1);
      b.add(0.045, clack(2, 1.12), 0.45, 0.15);
    }),
  dragon_tiger_bet_place: () =>
    effect(0.55, (b) => {
      b.add(0.005, Drum(160, 70, 0.25, { decay: 0.06, noise: 0.6, seed: 4 }), 0.7, 0);
      [0.01, 0.055, 0.09, 0.12].forEach((t, i) => b.add(t, clack(10 + i, 0.9 + i * 0.05), [1, 0.6, 0.4, 0.25][i], (i % 2 ? 0.2 : -0.2)));
    }),
  dragon_tiger_win: () =>
    effect(2.4, (b) => {
      ['D5', 'F5', 'A5', 'D6', 'F6'].forEach((n, i) => b.add(i * 0.09, Bell(hz(n), 1.8), 0.55, -0.4 + i * 0.2));
      b.add(0.45, Bell(hz('A6'), 1.6), 0.3, 0.3);
      const pad = Pad(['D4', 'A4', 'D5', 'F5'].map(hz), 1.0, { attack: 0.3, release: 0.8 });
      b.add(0.0, pad, 0.35, 0);
      const r = lcg(8);
      for (let i = 0; i < 14; i++) b.add(0.35 + r() * 1.1, Glock(hz('D7') * (1 + Math.floor(r() * 5) / 8), 0.5), 0.08, r() * 2 - 1);
    }, { room: 0.4 }),
  dragon_tiger_lose: () =>
    effect(1.4, (b) => {
      ['A4', 'F4', 'D4'].forEach((n, i) => b.add(i * 0.16, Mallet(hz(n), 0.9), [0.6, 0.55, 0.7][i], 0.1 - i * 0.1));
      b.add(0.32, Mallet(hz('D3'), 1.0), 0.35, 0);
    }, { room: 0.3 }),
  soarix_chip_select: () =>
    effect(0.22, (b) => {
      b.add(0.004, Glide(0.09, 1500, 2100, (t) => Math.exp(-t / 0.025)), 0.6, 0);
      b.add(0.004, partials(3200, 0.1, [[1, 1, 0.02]], { attack: 0.0008 }), 0.35, 0.1);
    }, { room: 0.2 }),
  soarix_bet_place: () =>
    effect(0.9, (b) => {
      b.add(0.0, SweptNoise(0.3, 400, 2500, (t) => Math.sin(Math.min(1, t / 0.3) * Math.PI) * 0.8, { seed: 21 }), 0.35, 0);
      b.add(0.08, Bell(hz('E5'), 0.9), 0.5, -0.2);
      b.add(0.18, Bell(hz('B5'), 0.9), 0.5, 0.2);
    }, { room: 0.35 }),
  soarix_flight_start: () =>
    effect(2.0, (b) => {
      const env = (t) => Math.min(1, t / 0.6) * Math.exp(-Math.max(0, t - 1.1) / 0.35);
      b.add(0.0, SweptNoise(2.0, 250, 3200, env, { q: 2.5, seed: 31 }), 0.9, -0.2);
      b.add(0.0, SweptNoise(2.0, 300, 3600, env, { q: 2.5, seed: 32 }), 0.9, 0.2);
      b.add(0.0, Glide(2.0, 140, 520, (t) => env(t) * 0.5, { harmonics: [1, 0.35, 0.12] }), 0.5, 0);
      b.add(1.0, Bell(hz('E6'), 0.9), 0.12, 0.3);
    }, { room: 0.3 }),
  soarix_cashout: () =>
    effect(1.8, (b) => {
      const r = lcg(44);
      for (let i = 0; i < 18; i++) {
        const t = i * 0.035 + r() * 0.02;
        b.add(t, partials(hz('C7') * (1 + r() * 0.6), 0.35, [[1, 1, 0.08], [2.7, 0.4, 0.04]], { attack: 0.0008 }), 0.22 + r() * 0.1, r() * 1.6 - 0.8);
      }
      ['C6', 'E6', 'G6', 'C7'].forEach((n, i) => b.add(0.1 + i * 0.06, Bell(hz(n), 1.3), 0.35, -0.3 + i * 0.2));
    }, { room: 0.35 }),
  soarix_crash: () =>
    effect(2.2, (b) => {
      b.add(0.0, Glide(1.6, 90, 30, (t) => Math.min(1, t / 0.008) * Math.exp(-t / 0.45), { harmonics: [1, 0.4] }), 1, 0);
      const burst = Noise(2.0, { low: 60, high: 2500, attack: 0.003, decay: 0.35, seed: 55 });
      b.add(0.0, lowpass(burst, 1800), 0.9, -0.15);
      b.add(0.0, Noise(2.0, { low: 80, high: 2200, attack: 0.003, decay: 0.4, seed: 56 }), 0.7, 0.15);
      const r = lcg(57);
      for (let i = 0; i < 12; i++) b.add(0.05 + r() * 0.7, Noise(0.06, { low: 2000, high: 8000, decay: 0.01, seed: 60 + i }), 0.12 * (1 - i / 14), r() * 2 - 1);
    }, { room: 0.45 }),
};

export const SoundList = [
  { name: 'dragon_tiger_music', loop: true, use: 'Dragon Tiger background music, seamless loop', render: dragonTigerMusic },
  { name: 'dragon_tiger_chip_select', use: 'Dragon Tiger chip selected (two clay chips knock)', render: Effects.dragon_tiger_chip_select },
  { name: 'dragon_tiger_bet_place', use: 'Dragon Tiger bet accepted (chips land on the felt)', render: Effects.dragon_tiger_bet_place },
  { name: 'dragon_tiger_win', use: 'Dragon Tiger win (rising bells, sparkle)', render: Effects.dragon_tiger_win },
  { name: 'dragon_tiger_lose', use: 'Dragon Tiger loss (soft falling mallets)', render: Effects.dragon_tiger_lose },
  { name: 'soarix_music', loop: true, use: 'Soarix background music, seamless loop', render: soarixMusic },
  { name: 'soarix_chip_select', use: 'Soarix amount selected (glassy tick)', render: Effects.soarix_chip_select },
  { name: 'soarix_bet_place', use: 'Soarix bet accepted (swish and two-note chime)', render: Effects.soarix_bet_place },
  { name: 'soarix_flight_start', use: 'Soarix take-off (rising whoosh)', render: Effects.soarix_flight_start },
  { name: 'soarix_cashout', use: 'Soarix cash-out (coin shower and chime)', render: Effects.soarix_cashout },
  { name: 'soarix_crash', use: 'Soarix crash (boom and debris)', render: Effects.soarix_crash },
];
