// 16-bit PCM WAV, stereo, 44.1 kHz.
import { writeFileSync } from 'node:fs';
import { SampleRate } from './dsp.mjs';

export function wavBytes(buf) {
  const frames = buf.length;
  const data = Buffer.alloc(frames * 4);
  for (let i = 0; i < frames; i++) {
    data.writeInt16LE(toInt16(buf.l[i]), i * 4);
    data.writeInt16LE(toInt16(buf.r[i]), i * 4 + 2);
  }
  const h = Buffer.alloc(44);
  h.write('RIFF', 0);
  h.writeUInt32LE(36 + data.length, 4);
  h.write('WAVE', 8);
  h.write('fmt ', 12);
  h.writeUInt32LE(16, 16);
  h.writeUInt16LE(1, 20); // PCM
  h.writeUInt16LE(2, 22);
  h.writeUInt32LE(SampleRate, 24);
  h.writeUInt32LE(SampleRate * 4, 28);
  h.writeUInt16LE(4, 32);
  h.writeUInt16LE(16, 34);
  h.write('data', 36);
  h.writeUInt32LE(data.length, 40);
  return Buffer.concat([h, data]);
}

function toInt16(x) {
  if (!Number.isFinite(x) || Math.abs(x) > 1) throw new Error(`sample ${x} out of range`);
  return Math.round(x * 32767);
}

export function writeWav(buf, path) {
  writeFileSync(path, wavBytes(buf));
}
