// Renders one sound off the build's main thread.
import { parentPort, workerData } from 'node:worker_threads';
import { SoundList } from './sounds.mjs';
import { writeWav } from './wav.mjs';

try {
  const s = SoundList.find((x) => x.name === workerData.name);
  if (!s) throw new Error(`no sound named ${workerData.name}`);
  writeWav(s.render(), workerData.outPath);
  parentPort.postMessage({});
} catch (e) {
  parentPort.postMessage({ error: e.message });
}
