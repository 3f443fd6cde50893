'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startSandbox, guest, connect, next, playable, sleep, assertMoneyConserved } = require('./helpers');

const Room = 'DRAGON_TIGER_ROOM';
const CardName = /^[CDHS](A|[2-9]|10|J|Q|K)$/;

test('a round takes concurrent bets, pays 2x and 9x, keeps every paisa and tells each player only its own wallet', async () => {
  const sandbox = await startSandbox({ speed: 5, seed: 7 });
  const a = await guest(sandbox);
  const b = await guest(sandbox);
  const socketA = connect(sandbox.origin, a.token, Room);
  const socketB = connect(sandbox.origin, b.token, Room);
  const [state, seats] = await Promise.all([next(socketA, 'GAME_STATE'), next(socketA, 'DRAGON_TIGER_VIP_PLAYERS')]);
  assert.ok(['BETTING', 'LOCKED', 'RESULT'].includes(state.status));
  assert.deepEqual([seats.left.length, seats.right.length], [3, 3]);
  assert.ok(seats.otherPlayers.length > 0);
  const picture = await fetch(seats.left[0].profileImage);
  assert.equal(picture.headers.get('content-type'), 'image/png');

  const round = await next(socketA, 'ROUND_CREATED');
  assert.ok(round.remainingTime > 2000 && round.bettingEndsAt > Date.now());
  const stakes = [...Array(4).fill(['DRAGON', 100]), ...Array(4).fill(['TIGER', 500]), ...Array(4).fill(['TIE', 50])];
  const replies = await Promise.all(stakes.map(([selection, amount]) => sandbox.api('POST', 'bet/place', { token: a.token, body: { selection, amount } })));
  assert.ok(replies.every((r) => r.status === 200 && r.body.success && r.body.bet.roundId === round.roundId));
  assert.equal(Math.min(...replies.map((r) => playable(r.body.wallet))), 5000 - 2600);
  assert.equal((await sandbox.api('POST', 'bet/place', { token: b.token, body: { selection: 'TIGER', amount: 10 } })).body.success, true);

  await next(socketA, 'ROUND_LOCKED', (p) => p.roundId === round.roundId);
  const late = await sandbox.api('POST', 'bet/place', { token: a.token, body: { selection: 'DRAGON', amount: 100 } });
  assert.deepEqual([late.status, late.body], [200, { success: false, message: 'Betting is closed. Please wait for the next round.' }]);

  const settled = await next(socketA, 'ROUND_SETTLED', (p) => p.roundId === round.roundId);
  assert.match(settled.dragonCard, CardName);
  assert.match(settled.tigerCard, CardName);
  const expectedWinner = settled.dragonRank > settled.tigerRank ? 'DRAGON' : settled.dragonRank < settled.tigerRank ? 'TIGER' : 'TIE';
  assert.equal(settled.winner, expectedWinner);
  const won = { DRAGON: 400 * 2, TIGER: 2000 * 2, TIE: 200 * 9 }[settled.winner];

  const results = [];
  socketA.on('DRAGON_TIGER_BET_RESULT', (r) => r.userId === a.userId && results.push(r));
  const finalWallet = await next(socketA, 'WALLET_UPDATED', (w) => playable(w) === 5000 - 2600 + won);
  assert.equal(finalWallet.userId, a.userId);
  await next(socketA, 'ROUND_CREATED');
  assert.equal(results.length, 12);
  assert.equal(results.filter((r) => r.status === 'WON').length, 4);
  const rest = (await sandbox.api('POST', 'auth/user-wallet', { token: a.token, body: {} })).body;
  assert.equal(playable(rest.wallet), 5000 - 2600 + won);

  assert.ok(socketB.seen.filter(([name]) => name === 'WALLET_UPDATED').every(([, w]) => w.userId === b.userId), "B never hears A's wallet");
  const crowd = socketA.seen.filter(([name, p]) => name === 'DRAGON_TIGER_BET_PLACED' && p.roundId === round.roundId && p.userId !== a.userId && p.userId !== b.userId);
  assert.ok(crowd.length >= 4, 'VIPs and the crowd bet too');

  const history = (await sandbox.api('GET', 'bet/history', { token: a.token })).body.data.history;
  const entry = history.find((h) => h.roundId === round.roundId);
  assert.deepEqual([entry.winner, entry.dragonCard, entry.tigerCard], [settled.winner, settled.dragonCard, settled.tigerCard]);
  assert.ok(history.indexOf(entry) <= 1, 'newest first');
  socketA.close();
  socketB.close();
  assertMoneyConserved(assert, sandbox);
  await sandbox.stop();
});

test('--crowd-rate streams that many crowd bets a second through the whole betting phase, and only then', async () => {
  // Speed 3: betting lasts 5 s.
  const sandbox = await startSandbox({ speed: 3, seed: 3, crowdRate: 200 });
  const { token } = await guest(sandbox);
  const socket = connect(sandbox.origin, token, Room);
  const round = await next(socket, 'ROUND_CREATED', () => true, 15000);
  const locked = await next(socket, 'ROUND_LOCKED', (p) => p.roundId === round.roundId, 15000);
  const bets = socket.seen.filter(([name, p]) => name === 'BET_PLACED' && p.roundId === round.roundId);
  const seconds = (bets.at(-1)[2] - bets[0][2]) / 1000;
  assert.ok(bets.length / 5 > 150 && bets.length / 5 < 230, `${bets.length} bets in 5 s of betting`);
  assert.ok(seconds > 4, `bets for ${seconds} s of the 5`);
  await sleep(300);
  assert.equal(socket.seen.filter(([name, p]) => name === 'BET_PLACED' && p.roundId === locked.roundId).length, bets.length, 'none after the lock');
  socket.close();
  assertMoneyConserved(assert, sandbox);
  await sandbox.stop();
});

test('the same seed deals the same cards', async () => {
  const [one, two] = await Promise.all([startSandbox({ speed: 50, seed: 42 }), startSandbox({ speed: 50, seed: 42 })]);
  await sleep(2000);
  const cards = async (sandbox) => {
    const { token } = await guest(sandbox);
    const { history } = (await sandbox.api('GET', 'bet/history', { token })).body.data;
    return history.reverse().map((h) => h.dragonCard + h.tigerCard);
  };
  const [first, second] = await Promise.all([cards(one), cards(two)]);
  const n = Math.min(first.length, second.length);
  assert.ok(n >= 3, `${n} rounds`);
  assert.deepEqual(first.slice(0, n), second.slice(0, n));
  await Promise.all([one.stop(), two.stop()]);
});

test('a crowd rate streams that many bets a second through the betting phase, each settled', async () => {
  const sandbox = await startSandbox({ speed: 5, seed: 3, crowdRate: 200 });
  const { token } = await guest(sandbox);
  const socket = connect(sandbox.origin, token, Room);
  const round = await next(socket, 'ROUND_CREATED');
  await next(socket, 'ROUND_SETTLED', (p) => p.roundId === round.roundId, 10000);
  await next(socket, 'ROUND_CREATED', undefined, 10000);
  const ofRound = (event) => socket.seen.filter(([name, p]) => name === event && p.roundId === round.roundId).length;
  // Betting lasts 3 s at speed 5: about 600 streamed bets besides the few planned ones.
  const bets = ofRound('DRAGON_TIGER_BET_PLACED');
  assert.ok(bets > 500 && bets < 700, `${bets} bets`);
  assert.equal(ofRound('DRAGON_TIGER_BET_RESULT'), bets);
  socket.close();
  await sandbox.stop();
});
