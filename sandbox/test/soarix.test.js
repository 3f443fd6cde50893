'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startSandbox, guest, connect, next, playable, sleep, assertMoneyConserved } = require('./helpers');
const { stream } = require('../lib/random');
const { drawCrashPoint, Growth } = require('../lib/soarix');

const Room = 'SOARIX_ROOM';

// --seed makes the crash points known in advance: the first seed whose first rounds pass `test`.
function seedWhere(test, rounds = 8) {
  for (let seed = 1; ; seed++) {
    const random = stream(seed, 'soarix crash points');
    const crashes = Array.from({ length: rounds }, () => drawCrashPoint(random));
    if (test(crashes)) return { seed, crashes };
  }
}

test('the flight follows e^(0.17517 t) ten times a second and a cash-out pays once, at the server multiplier', async () => {
  const { seed, crashes } = seedWhere((c) => c[0] >= 4 && c[0] <= 8);
  const sandbox = await startSandbox({ speed: 4, seed });
  const a = await guest(sandbox);
  const b = await guest(sandbox);
  const socketA = connect(sandbox.origin, a.token, Room);
  const socketB = connect(sandbox.origin, b.token, Room);
  const created = await next(socketA, 'SOARIX_ROUND_CREATED');
  assert.deepEqual([created.status, created.roundNumber], ['BETTING', 1]);
  const betting = await next(socketA, 'SOARIX_BETTING');
  assert.ok(betting.remainingMilliseconds > 1000);

  const placed = await sandbox.api('POST', 'soarix/bet/place', { token: a.token, body: { amount: 250, betType: 'MANUAL' } });
  assert.equal(placed.body.success, true);
  const betId = placed.body.data.bet._id;
  assert.equal((await sandbox.api('POST', 'soarix/bet/place', { token: a.token, body: { amount: 250, betType: 'MANUAL' } })).body.message, 'Bet already placed.');
  const tooEarly = await sandbox.api('POST', 'soarix/cashout', { token: a.token, body: { betId } });
  assert.deepEqual([tooEarly.status, tooEarly.body.success], [200, false]);

  await next(socketA, 'SOARIX_FLIGHT_STARTED', (p) => p.roundId === created.roundId);
  const flyingAt = Date.now();
  const rising = await next(socketA, 'SOARIX_MULTIPLIER', (p) => p.multiplier >= 1.5);
  const cashouts = await Promise.all(Array.from({ length: 8 }, () => sandbox.api('POST', 'soarix/cashout', { token: a.token, body: { betId } })));
  const paid = cashouts.filter((c) => c.body.success);
  assert.equal(paid.length, 1, 'one cash-out of eight');
  const { multiplier, winAmount } = paid[0].body.data;
  assert.ok(multiplier >= rising.multiplier && multiplier < crashes[0]);
  assert.equal(winAmount, Math.floor(250 * multiplier * 100 + 1e-6) / 100);

  const late = connect(sandbox.origin, b.token, Room);
  const joined = await next(late, 'SOARIX_ROUND_CREATED');
  assert.equal(joined.status, 'FLYING', 'a player who joins mid-flight sees the flight');
  assert.ok(joined.currentMultiplier >= 1.5);

  const crash = await next(socketA, 'SOARIX_CRASH');
  assert.equal(crash.crashMultiplier, crashes[0], 'the seed fixed the crash point');
  const flight = socketA.seen.filter(([name, p]) => name === 'SOARIX_MULTIPLIER' && p.roundId === created.roundId);
  const perSecond = flight.length / ((flight.at(-1)[2] - flyingAt) / 1000);
  assert.ok(perSecond > 7 && perSecond < 13, `${perSecond.toFixed(1)} multipliers a second`);
  for (const [, p] of flight) assert.ok(Math.abs(p.multiplier - Math.exp(Growth * p.elapsedTime)) <= 0.011, `${p.multiplier} at ${p.elapsedTime} s`);
  assert.ok(flight.every(([, p], i) => i === 0 || p.multiplier >= flight[i - 1][1].multiplier));

  await next(socketA, 'SOARIX_SETTLED');
  const wallet = (await sandbox.api('POST', 'auth/user-wallet', { token: a.token, body: {} })).body.data;
  assert.equal(Math.round(playable(wallet) * 100), 500000 - 25000 + Math.round(winAmount * 100));
  assert.ok(socketB.seen.every(([name, p]) => name !== 'WALLET_UPDATED' || p.userId === b.userId), "B never hears A's wallet");
  const history = (await sandbox.api('GET', 'soarix/round-history', { token: a.token })).body.data.history;
  assert.deepEqual([history[0].roundId, history[0].status, history[0].crashPoint], [created.roundId, 'CRASHED', crashes[0]]);
  assertMoneyConserved(assert, sandbox);
  await sandbox.stop();
});

test('a player whose connection dropped in the air and who comes back before the next round is told the crash', async () => {
  const { seed, crashes } = seedWhere((c) => c[0] >= 1.1 && c[0] <= 1.5);
  const sandbox = await startSandbox({ speed: 2, seed });
  const a = await guest(sandbox);
  const b = await guest(sandbox);
  const watcher = connect(sandbox.origin, b.token, Room);
  const created = await next(watcher, 'SOARIX_ROUND_CREATED', (p) => p.status === 'BETTING');
  const placed = await sandbox.api('POST', 'soarix/bet/place', { token: a.token, body: { amount: 100, betType: 'MANUAL' } });
  assert.equal(placed.body.success, true);

  const player = connect(sandbox.origin, a.token, Room);
  await next(player, 'SOARIX_MULTIPLIER', (p) => p.roundId === created.roundId);
  player.disconnect();
  await next(watcher, 'SOARIX_CRASH', (p) => p.roundId === created.roundId);
  const back = connect(sandbox.origin, a.token, Room);
  const told = await next(back, 'SOARIX_ROUND_CREATED');
  assert.deepEqual([told.roundId, told.roundNumber, told.status, told.crashPoint], [created.roundId, created.roundNumber, 'CRASHED', crashes[0]]);
  const refused = await sandbox.api('POST', 'soarix/cashout', { token: a.token, body: { betId: placed.body.data.bet._id } });
  assert.equal(refused.body.success, false, 'the crash has taken the bet');
  const again = await next(back, 'SOARIX_ROUND_CREATED');
  assert.deepEqual([again.status, again.roundNumber], ['BETTING', created.roundNumber + 1], 'then the next round as ever');
  await sandbox.stop();
});

test('an AUTO bet is placed again late in each betting phase while heartbeats come, and only for its player', async () => {
  const { seed } = seedWhere((c) => c.every((m) => m <= 3));
  const sandbox = await startSandbox({ speed: 8, seed });
  const a = await guest(sandbox);
  const b = await guest(sandbox);
  const socketA = connect(sandbox.origin, a.token, Room);
  const socketB = connect(sandbox.origin, b.token, Room);
  const first = await next(socketA, 'SOARIX_ROUND_CREATED', (p) => p.status === 'BETTING');
  assert.equal((await sandbox.api('POST', 'soarix/bet/place', { token: a.token, body: { amount: 100, betType: 'AUTO' } })).body.success, true);
  assert.equal((await sandbox.api('POST', 'soarix/bet/place', { token: b.token, body: { amount: 100, betType: 'MANUAL' } })).body.success, true);

  let beating = true;
  let lastBeat = Date.now();
  (async () => {
    while (beating) {
      await sandbox.api('POST', 'soarix/auto-bet/heartbeat', { token: a.token, body: {} });
      lastBeat = Date.now();
      await sleep(1000);
    }
  })();
  for (const round of [first.roundNumber + 1, first.roundNumber + 2]) {
    const created = await next(socketA, 'SOARIX_ROUND_CREATED', (p) => p.roundNumber === round, 15000);
    const createdAt = Date.now();
    const auto = await next(socketA, 'SOARIX_BETTING', (p) => p.status === 'PLACED' && p.roundNumber === round);
    assert.deepEqual([auto.autoBetStatus, auto.userBet.betType, auto.userBet.amount, auto.roundId], ['AUTO', 'AUTO', 100, created.roundId]);
    assert.ok(Date.now() - createdAt >= 0.7 * 1250, 'late in the betting phase');
  }
  const spent = (await sandbox.api('POST', 'auth/user-wallet', { token: a.token, body: {} })).body.data;
  assert.equal(playable(spent), 5000 - 3 * 100, 'three AUTO bets were paid for');

  beating = false;
  await sleep(1100);
  const stoppedAt = lastBeat;
  const quiet = await next(socketA, 'SOARIX_ROUND_CREATED', () => Date.now() - stoppedAt > 7500, 20000);
  await next(socketA, 'SOARIX_FLIGHT_STARTED', (p) => p.roundId === quiet.roundId);
  assert.ok(!socketA.seen.some(([name, p]) => name === 'SOARIX_BETTING' && p.status === 'PLACED' && p.roundId === quiet.roundId), 'no AUTO bet without fresh heartbeats');
  const beat = await sandbox.api('POST', 'soarix/auto-bet/heartbeat', { token: a.token, body: {} });
  assert.equal(beat.body.data.autoBetActive, false, 'the series ended');
  assert.ok(!socketB.seen.some(([name, p]) => name === 'SOARIX_BETTING' && p.status === 'PLACED'), "B never hears A's AUTO bets");
  assertMoneyConserved(assert, sandbox);
  await sandbox.stop();
});
