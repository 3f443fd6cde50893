'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const net = require('node:net');
const { spawn } = require('node:child_process');
const path = require('node:path');
const { startSandbox, guest, tempDir, playable, assertMoneyConserved } = require('./helpers');

test('bets cut off by a restart are refunded and the player stays signed in', async () => {
  // At speed 1 the first Dragon Tiger round takes bets for 15 s and the first Soarix round for 10 s.
  let sandbox = await startSandbox({ speed: 1 });
  const player = await guest(sandbox);
  const dragon = await sandbox.api('POST', 'bet/place', { token: player.token, body: { selection: 'TIE', amount: 1000 } });
  const soarix = await sandbox.api('POST', 'soarix/bet/place', { token: player.token, body: { amount: 500, betType: 'AUTO' } });
  assert.ok(dragon.body.success && soarix.body.success);
  assert.equal(playable(soarix.body.data.wallet), 3500);
  assert.equal(soarix.body.data.wallet.lockedBalance, 1500);

  await sandbox.kill(); // no chance to tidy up
  sandbox = await startSandbox({ dir: sandbox.dir, speed: 1 });
  const after = await sandbox.api('POST', 'auth/user-wallet', { token: player.token, body: {} });
  assert.equal(after.status, 200, 'still signed in');
  assert.deepEqual([playable(after.body.wallet), after.body.wallet.bonusBalance, after.body.wallet.lockedBalance], [5000, 5000, 0]);
  const refunds = sandbox.state().users[player.userId].ledger.filter((e) => e.kind === 'REFUND');
  assert.equal(refunds.length, 2);
  assert.ok(sandbox.lines.some((l) => /refunded 1 bet/.test(l)));
  assertMoneyConserved(assert, sandbox);
  await sandbox.stop();
});

test('a port already taken gives a plain error and a non-zero exit', async () => {
  const blocker = net.createServer().listen(0, '127.0.0.1');
  await new Promise((resolve) => blocker.once('listening', resolve));
  const child = spawn(process.execPath, [path.join(__dirname, '..', 'server.js'), '--port', String(blocker.address().port), '--data', tempDir()]);
  let stderr = '';
  child.stderr.on('data', (chunk) => (stderr += chunk));
  const code = await new Promise((resolve) => child.on('exit', resolve));
  blocker.close();
  assert.notEqual(code, 0);
  assert.match(stderr, /port \d+ is already in use/);
});
