'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { startSandbox, tempDir } = require('./helpers');
const { prefill } = require('./prefill');

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

test("a crowd signing in on a large state neither slows another player's reads nor loses an answered sign-in to a kill", async () => {
  const dir = tempDir();
  const honest = prefill(dir, 8000);
  // What writing the whole state once costs here: the bound that an honest read must stay well below.
  const file = path.join(dir, 'state.json');
  const state = JSON.parse(fs.readFileSync(file, 'utf8'));
  const wholeWrite = median(
    [1, 2, 3].map(() => {
      const started = performance.now();
      fs.writeFileSync(`${file}.measure`, JSON.stringify(state));
      return performance.now() - started;
    }),
  );
  fs.rmSync(`${file}.measure`);

  let sandbox = await startSandbox({ dir });
  let reading = true;
  const signedIn = [];
  const crowd = Array.from({ length: 20 }, async (_, c) => {
    for (let n = 0; reading; n++) {
      const answer = await sandbox.api('POST', 'auth/guest-login', { body: { deviceId: `crowd-${c}-${n}`, deviceName: 'Crowd phone' } });
      signedIn.push(answer.body.token);
    }
  });
  // Reads go on until the crowd has signed in 200 times, all through its burst.
  const reads = [];
  while (signedIn.length < 200 && reads.length < 5000) {
    const started = performance.now();
    assert.equal((await sandbox.api('GET', 'content/all')).status, 200);
    reads.push(performance.now() - started);
  }
  reading = false;
  await Promise.all(crowd);
  assert.ok(median(reads) < wholeWrite / 2, `a read takes ${median(reads).toFixed(1)} ms at the median; writing the state once takes ${wholeWrite.toFixed(1)} ms`);

  await sandbox.kill();
  sandbox = await startSandbox({ dir });
  for (const token of [honest, ...signedIn.slice(-20)]) assert.equal((await sandbox.api('GET', 'auth/profile', { token })).status, 200, 'every answered sign-in survives');
  await sandbox.stop();
});
