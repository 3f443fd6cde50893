// A Soarix bet in the air when the network goes: the round crashes while the app is away, and when the
// connection comes back before the next round the table shows the crash and offers no cash-out.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { Journey } from './harness.mjs';
import { Calm, startProxy } from './proxy.mjs';

const T = 'SoarixGameManager.';
const Offline = { drop: 1, stall: 0, cut: 0 };

test('a bet whose connection drops in the air sees its crash on coming back', { timeout: 300000 }, async () => {
  let proxy;
  // Half speed: 6 s between the crash and the next round, twice the app's 3 s between reconnect attempts.
  const journey = await Journey.start({
    speed: 0.5, seed: 11,
    front: async (origin) => {
      proxy = await startProxy({ target: origin, rates: Calm });
      return proxy.origin;
    },
  });
  const get = (name) => journey.send(`get ${T}${name}`);
  const text = async (name) => (await get(name)).text;
  const shown = async (name) => (await get(name)).visible;
  const tappable = async (name) => (await get(name)).interactable;
  const poll = (what, check, seconds) => journey.poll(what, check, seconds);
  const crashed = () => shown('resultText');
  const bettingOpen = async () =>
    (await text('startsInText')) === 'Starts in' && (await shown('startsInText')) && (await tappable('betButton'));
  const lastCrash = () => JSON.parse(readFileSync(join(journey.folder, 'server', 'state.json'), 'utf8')).soarix.history[0];
  const drops = () => journey.appLog.filter((line) => line.includes('SOARIX SOCKET: DISCONNECTED')).length;
  // Every cash-out the app sent, whatever became of it.
  const cashouts = () => proxy.requests.filter((request) => request.path.endsWith('/soarix/cashout')).length;

  try {
    await journey.guestAtTable('soarix', 'Soarix');

    // A round whose flight lasts long enough for the network to go while the plane is still up.
    let away = false;
    let before;
    for (let attempt = 0; attempt < 4 && !away; attempt++) {
      await poll('the round to end', async () => !(await bettingOpen()), 60);
      await poll('a betting round', bettingOpen, 60);
      await journey.send(`tap ${T}chip10Button`);
      await journey.send(`tap ${T}betButton`);
      await poll('the bet to be placed', async () => (await text('betButtonText')) === 'CASH OUT', 10);
      await poll('the flight', async () => (await shown('flyingMultiplierText')) || (await crashed()), 60);
      before = lastCrash()?.roundId;
      const dropped = drops();
      proxy.setRates(Offline);
      await poll('the table to notice', async () => drops() > dropped, 30);
      away = !(await crashed()) && lastCrash()?.roundId === before;
      if (!away) proxy.setRates(Calm);
    }
    assert.ok(away, 'the network went while a bet was in the air');
    assert.ok((await text('betButtonText')).startsWith('CASH OUT\n'), 'the table still shows the flight');
    await journey.shot('soarix_away');

    let crash;
    await poll('the crash at the server', async () => {
      const last = lastCrash();
      if (last && last.roundId !== before) crash = last;
      return crash !== undefined;
    }, 120);
    proxy.setRates(Calm);
    await poll('the crash on the table', crashed, 20);
    assert.equal(await text('resultText'), `FLEW AWAY!\n${crash.crashPoint.toFixed(2)}x`);
    assert.equal(await tappable('betButton'), false, 'no cash-out for a crashed round');
    assert.equal((await text('startsInText')) === 'Starts in' && (await shown('startsInText')), false,
      'the crash came before the next round');
    await journey.shot('soarix_back_after_crash');
    const sent = cashouts();
    await journey.send(`tap ${T}betButton`);
    await journey.send('wait 0.5');
    assert.equal(cashouts(), sent, 'a tap sends nothing');

    await poll('the next betting round', bettingOpen, 60);
    assert.deepEqual(journey.qmlWarnings(), [], 'the QML engine warned');
  } finally {
    await journey.stop();
    await proxy?.close();
  }
});
