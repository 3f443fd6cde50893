// Both tables over a hostile network: requests dropped, stalled and cut on a seeded schedule, and the server
// killed and brought back in the middle of a round. The app must not crash, no bet may reach the server twice,
// and once the network is calm the balance shown is the server's again after the next wallet load.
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
  // Taps that may have sent a bet, per table.
  const taps = { DT_BET: 0, SOARIX_BET: 0 };
  let player;

  // Stops the server as a crash would, and brings it back a moment later on the same port with the same data.
  const restartServer = async () => {
    journey.killServer();
    await wait(1.5);
    await journey.restartServer();
  };
  const alive = () => assert.equal(journey.app.exitCode, null, `the app is still running\n${journey.appLog.slice(-20).join('\n')}`);
  const noBetTwice = (kind) => {
    const entries = stakes(kind).length;
    assert.ok(entries <= taps[kind], `${kind}: ${entries} stakes for ${taps[kind]} taps that could bet`);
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
        await journey.send(`tap ${DT}.dragonBetButton`);
        taps.DT_BET++;
        if (!restarted && taps.DT_BET >= 2) {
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
    noBetTwice('DT_BET');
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
        await journey.send(`tap ${S}.betButton`);
        taps.SOARIX_BET++;
        betThisRound = true;
      } else if (button.ok && button.interactable && button.text.startsWith('CASH OUT')) {
        if (!restarted && taps.SOARIX_BET >= 1) {
          await restartServer();
          restarted = true;
        } else {
          await journey.send(`tap ${S}.betButton`);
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
    noBetTwice('SOARIX_BET');
    await journey.shot('hostile_soarix');
    alive();
    console.log(`hostile network, seed ${seed}: ${JSON.stringify(proxy.stats)}; taps ${JSON.stringify(taps)}; ` +
      `stakes DT ${stakes('DT_BET').length}, Soarix ${stakes('SOARIX_BET').length}`);
    assert.deepEqual(journey.qmlWarnings(), [], 'the QML engine warned');
  } finally {
    await journey.stop();
    await proxy.close();
  }
});
