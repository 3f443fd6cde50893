#!/usr/bin/env node
// Checks a built asset folder against CATALOG.md: every output exists, every PNG is its size in units and
// its @2x twice that, every nine-sliced one has a middle to stretch, every WAV peaks below -1 dBFS and every
// loop starts and ends near silence.
//
//   node assets/check.mjs DIR
import { existsSync, openSync, readSync, closeSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const dir = process.argv[2];
if (!dir) {
  console.error('usage: node check.mjs DIR');
  process.exit(2);
}
const catalog = readFileSync(join(dirname(fileURLToPath(import.meta.url)), 'CATALOG.md'), 'utf8');
const problems = [];
const failedFiles = new Set();
let checked = 0;
const fail = (file, what) => (failedFiles.add(file), problems.push(`${file}: ${what}`));

const PeakLimit = Math.pow(10, -1 / 20) * 32768; // -1 dBFS
const NearZero = 0.02 * 32768;

function pngSize(path) {
  const b = Buffer.alloc(24);
  const fd = openSync(path, 'r');
  readSync(fd, b, 0, 24, 0);
  closeSync(fd);
  if (b.readUInt32BE(0) !== 0x89504e47 || b.toString('latin1', 12, 16) !== 'IHDR') return null;
  return [b.readUInt32BE(16), b.readUInt32BE(20)];
}

function checkPicture(file, w, h) {
  for (const [name, scale] of [[file, 1], [file.replace(/\.png$/, '@2x.png'), 2]]) {
    const path = join(dir, name);
    if (!existsSync(path)) {
      fail(name, 'missing');
      continue;
    }
    const s = pngSize(path);
    if (!s) fail(name, 'not a PNG');
    else if (s[0] !== scale * w || s[1] !== scale * h) fail(name, `${s[0]}x${s[1]} px, catalogued ${w}x${h} units`);
  }
}

// A nine-sliced picture keeps at least one row and one column between its borders, in either file: with none,
// its stretched middle is drawn from nothing and shows as a gap across the picture.
function checkSlices(file, w, h, border) {
  const [left, top, right, bottom] = border.split(' ').map(Number);
  if (left + right >= w) fail(file, `borders ${left} + ${right} leave no column of its ${w} units to stretch`);
  if (top + bottom >= h) fail(file, `borders ${top} + ${bottom} leave no row of its ${h} units to stretch`);
}

function checkSound(file, loop) {
  const path = join(dir, file);
  if (!existsSync(path)) return fail(file, 'missing');
  const b = readFileSync(path);
  if (b.toString('latin1', 0, 4) !== 'RIFF' || b.toString('latin1', 8, 12) !== 'WAVE') return fail(file, 'not a WAV');
  let p = 12;
  let fmt = null;
  let data = null;
  while (p + 8 <= b.length) {
    const id = b.toString('latin1', p, p + 4);
    const len = b.readUInt32LE(p + 4);
    if (id === 'fmt ') fmt = { format: b.readUInt16LE(p + 8), channels: b.readUInt16LE(p + 10), rate: b.readUInt32LE(p + 12), bits: b.readUInt16LE(p + 22) };
    if (id === 'data') data = b.subarray(p + 8, p + 8 + len);
    p += 8 + len + (len % 2);
  }
  if (!fmt || !data || fmt.format !== 1 || fmt.bits !== 16 || fmt.rate !== 44100) return fail(file, 'not 16-bit PCM at 44.1 kHz');
  const n = data.length / 2;
  let peak = 0;
  for (let i = 0; i < n; i++) peak = Math.max(peak, Math.abs(data.readInt16LE(i * 2)));
  if (peak >= PeakLimit) fail(file, `peak ${(20 * Math.log10(peak / 32768)).toFixed(2)} dBFS, not below -1`);
  if (loop) {
    const c = fmt.channels;
    for (let ch = 0; ch < c; ch++) {
      const first = data.readInt16LE(ch * 2);
      const last = data.readInt16LE((n - c + ch) * 2);
      if (Math.abs(first) > NearZero || Math.abs(last) > NearZero || Math.abs(first - last) > NearZero)
        fail(file, `channel ${ch} loop point not near zero (first ${first}, last ${last})`);
    }
  }
}

for (const line of catalog.split('\n')) {
  let m;
  if ((m = /^\| `([a-z_]+\/[a-z0-9_]+?)(_NN)?\.png`(?: × (\d+))? \| (\d+) × (\d+) \| (?:([\d ]+?)|–) \|/.exec(line))) {
    const [, stem, seq, count, w, h, border] = m;
    const files = seq ? Array.from({ length: +count }, (_, i) => `${stem}_${String(i).padStart(2, '0')}.png`) : [`${stem}.png`];
    for (const f of files) checkPicture(f, +w, +h), (border && checkSlices(f, +w, +h, border)), checked++;
  } else if ((m = /^\| `(sounds\/[a-z0-9_]+\.wav)` \| (loop|effect) \|/.exec(line))) {
    checkSound(m[1], m[2] === 'loop');
    checked++;
  } else if ((m = /^\| `(fonts\/[^`]+)` \|/.exec(line))) {
    if (!existsSync(join(dir, m[1]))) fail(m[1], 'missing');
    checked++;
  }
}

if (checked === 0) fail('CATALOG.md', 'lists no outputs');
for (const p of problems) console.error(p);
console.log(`assets: ${checked - failedFiles.size} passed, ${failedFiles.size} failed`);
process.exit(problems.length ? 1 : 0);
