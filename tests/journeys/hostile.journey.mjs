// Both tables over a hostile network: requests dropped, stalled and cut on a seeded schedule, and the server
// killed and brought back in the middle of a round. The app must not crash, and once the network is calm the
// balance shown is the server's again after the next wallet load. Every tap is accounted for: it sent one request
// or none, the proxy took each request once, and the server's stakes and cash-outs are exactly those that it
// accepted, whatever became of their answers.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Journey } from './harness.mjs';
import { Calm, startProxy } from './proxy.mjs';

const Hostile = { drop: 0.07, stall: 0.1, cut: 0.07 };
const rupees = (text) => Number(String(text).replace(/,/g, ''));
const seed = Number(process.env.ZORVIK_PROXY_SEED ?? 3);

test('both tables through drops, stalls, cuts and a server restart', { timeout: 300000 }, async () => {
  let proxy;
  const journey = await Journey.start({
    speed: 3, seed: 5,
    front: async (origin) => {
      proxy = await startProxy({ target: origin, seed, rates: Calm });
      return proxy.origin;
    },
  });
  const get = (target) => journey.send(`get ${target}`, { allowFailure: true });
  const wait = (seconds) => journey.send(`wait ${seconds}`);
  const stakes = (kind) => journey.player(player).ledger.filter((entry) => entry.kind === kind);
  let player;

  // The requests that can move money, by the path that the app posts them to and the ledger entry of each that
  // the server accepts.
  const Paths = {
    '/api/v1/bet/place': { name: 'bet', kind: 'DT_BET', id: (answer) => answer.bet?.betId },
    '/api/v1/soarix/bet/place': { name: 'bet', kind: 'SOARIX_BET', id: (answer) => answer.data?.bet?.betId },
    '/api/v1/soarix/cashout': { name: 'cash-out', kind: 'SOARIX_WIN', id: (answer) => answer.data?.betId },
  };
  const money = (path) => path in Paths;
  // How many requests to `path` the app has started, as its log says: each is logged as it is sent, a heading
  // line and then its URL.
  const started = (path) => journey.appLog.filter((line, i) => line.startsWith('URL: ') && line.endsWith(path) &&
    /^(DragonTiger API Request|SOARIX API POST)$/.test(journey.appLog[i - 1] ?? '')).length;
  // Every tap of a button that can send one of them, and what it sent.
  const taps = [];
  // Taps the target and tells which of the paths it sent, if any; one tap sends one request at most. The app logs a
  // request in the frame of the tap, before it answers the tap, so its log holds it once the next answer is in.
  const tap = async (target, table) => {
    const before = Object.keys(Paths).map(started);
    await journey.send(`tap ${target}`);
    await journey.send('wait 0');
    const sent = Object.keys(Paths).filter((path, i) => started(path) > before[i]);
    const more = Object.keys(Paths).reduce((sum, path, i) => sum + started(path) - before[i], 0);
    assert.ok(more <= 1, `one tap of ${target} started ${more} requests: ${sent.join(', ')}`);
    taps.push({ table, target, sent: sent[0] ?? null });
  };

  // Stops the server as a crash would, and brings it back a moment later on the same port with the same data. The
  // requests that move money are let through first, so that none dies with the server and each can be told.
  const restartServer = async () => {
    await journey.until('wait 0.1', () => proxy.pending(money) === 0, 'the bets on their way', 30000);
    journey.killServer();
    await wait(1.5);
    await journey.restartServer();
  };
  const alive = () => assert.equal(journey.app.exitCode, null, `the app is still running\n${journey.appLog.slice(-20).join('\n')}`);
  // What became of each tap of the table, and the server's ledger held against it.
  const account = async (table, paths) => {
    await journey.until('wait 0.1', () => proxy.pending(money) === 0, 'the last bets to end', 30000);
    const mine = taps.filter((t) => t.table === table);
    const fates = { 'sent nothing': mine.filter((t) => !t.sent).length };
    const note = (fate) => { fates[fate] = (fates[fate] ?? 0) + 1; };
    for (const path of paths) {
      const taken = proxy.requests.filter((entry) => entry.path === path);
      assert.equal(taken.length, started(path), `${path}: the proxy took each request that the app started once`);
      assert.equal(mine.filter((t) => t.sent === path).length, taken.length, `${path}: each request came from a tap`);
      const accepted = [];
      for (const entry of taken) {
        assert.notEqual(entry.fate, 'lost', `${path}: a request went down with the server, and cannot be told`);
        const name = Paths[path].name;
        if (entry.fate !== 'cut' && entry.fate !== 'passed') {
          note(`${name} ${entry.fate} on the way`);
          continue;
        }
        let answer = {};
        try { answer = JSON.parse(entry.answer); } catch { /* refused in another form */ }
        const id = answer.success === true ? Paths[path].id(answer) : undefined;
        if (id) accepted.push(id);
        note(`${name} ${id ? 'accepted' : `refused (${entry.status} ${answer.message ?? entry.answer.slice(0, 60)})`}` +
          `${entry.fate === 'cut' ? ', the answer cut' : ''}`);
      }
      const kind = Paths[path].kind;
      const booked = stakes(kind).map((entry) => entry.ref).sort();
      assert.deepEqual(booked, accepted.sort(), `${kind}: the server's ledger holds what it accepted, once each`);
    }
    console.log(`${table}: ${mine.length} taps: ${JSON.stringify(fates)}`);
  };
  const sameBalance = async (target, what) => {
    const end = Date.now() + 30000;
    let shown;
    let held;
    do {
      await wait(0.5);
      shown = rupees((await get(target)).text);
      held = journey.player(player).balance;
    } while (Math.abs(shown - held) > 0.5 && Date.now() < end);
    assert.ok(Math.abs(shown - held) <= 0.5, `${what}: the table shows ${shown}, the server holds ${held}`);
  };

  try {
    await journey.scene('Welcome');
    await journey.send('tap WelcomeManager.playAsGuestButton');
    await journey.scene('Dashboard');
    player = await journey.shownUserId();

    // Dragon Tiger: a bet in every betting phase for about twenty seconds, the server restarted after one.
    const DT = 'DragonTigerGameManager';
    await journey.send(`tap DashboardManager.dragonTigerButton`);
    await journey.scene('DragonTiger');
    await journey.until(`get ${DT}.balanceText`, (a) => rupees(a.text) > 0, 'the wallet at the table');
    proxy.setRates(Hostile);
    let restarted = false;
    for (const end = Date.now() + 20000; Date.now() < end;) {
      const dragon = await get(`${DT}.dragonBetButton`);
      if (dragon.ok && dragon.interactable) {
        await tap(`${DT}.dragonBetButton`, 'Dragon Tiger');
        if (!restarted && taps.length >= 2) {
          await wait(0.3);
          await restartServer();
          restarted = true;
        }
        await wait(0.6);
      } else {
        await wait(0.25);
      }
      alive();
    }
    proxy.setRates(Calm);
    // The next round settles on a calm network; its wallet load brings the server's balance.
    await journey.until(`get ${DT}.dragonBetButton`, (a) => a.interactable, 'betting on a calm network', 60000);
    await journey.until(`get ${DT}.dragonBetButton`, (a) => !a.interactable, 'the round to lock', 30000);
    await sameBalance(`${DT}.balanceText`, 'Dragon Tiger');
    await account('Dragon Tiger', ['/api/v1/bet/place']);
    await journey.shot('hostile_dragon_tiger');
    await journey.send(`tap ${DT}.backButton`);
    await journey.scene('Dashboard', 30000);

    // Soarix: a bet in every betting phase, cashed out in flight when it can be, the server restarted in a flight.
    const S = 'SoarixGameManager';
    await journey.send('tap DashboardManager.soarixButton');
    await journey.scene('Soarix');
    await journey.until(`get ${S}.balanceText`, (a) => rupees(a.text) > 0, 'the wallet at the table');
    proxy.setRates(Hostile);
    restarted = false;
    let betThisRound = false;
    for (const end = Date.now() + 25000; Date.now() < end;) {
      const button = await get(`${S}.betButton`);
      const startsIn = await get(`${S}.startsInText`);
      const open = startsIn.ok && startsIn.visible && startsIn.text === 'Starts in';
      if (!open) betThisRound = false;
      if (open && button.interactable && !betThisRound && !button.text.startsWith('CASH OUT')) {
        await journey.send(`tap ${S}.chip10Button`);
        await tap(`${S}.betButton`, 'Soarix');
        betThisRound = true;
      } else if (button.ok && button.interactable && button.text.startsWith('CASH OUT')) {
        if (!restarted && taps.some((t) => t.table === 'Soarix')) {
          await restartServer();
          restarted = true;
        } else {
          await tap(`${S}.betButton`, 'Soarix');
        }
      }
      await wait(0.25);
      alive();
    }
    proxy.setRates(Calm);
    // A calm round from its betting to its crash; the wallet load after it brings the server's balance.
    await journey.until(`get ${S}.startsInText`, (a) => a.visible && a.text === 'Starts in', 'a calm betting round', 60000);
    await journey.until(`get ${S}.resultText`, (a) => a.visible, 'the calm round to crash', 60000);
    await sameBalance(`${S}.balanceText`, 'Soarix');
    await account('Soarix', ['/api/v1/soarix/bet/place', '/api/v1/soarix/cashout']);
    await journey.shot('hostile_soarix');
    alive();
    console.log(`hostile network, seed ${seed}: ${JSON.stringify(proxy.stats)}; ` +
      `stakes DT ${stakes('DT_BET').length}, Soarix ${stakes('SOARIX_BET').length}, ` +
      `cash-outs ${stakes('SOARIX_WIN').length}`);
    assert.deepEqual(journey.qmlWarnings(), [], 'the QML engine warned');
  } finally {
    await journey.stop();
    await proxy.close();
  }
});
