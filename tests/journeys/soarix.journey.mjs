// The crash game: a cash-out, a loss, AUTO over two rounds and back to MANUAL, with the table's balance
// checked against the server's wallet after each part.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Journey } from './harness.mjs';

const T = 'SoarixGameManager.';

test('cash-out, loss, AUTO and back to MANUAL', { timeout: 600000 }, async () => {
  const journey = await Journey.start({ speed: 2 });
  const get = (name) => journey.send(`get ${T}${name}`);
  const text = async (name) => (await get(name)).text;
  const shown = async (name) => (await get(name)).visible;
  const tappable = async (name) => (await get(name)).interactable;
  const poll = (what, check, seconds) => journey.poll(what, check, seconds);
  const bettingOpen = async () =>
    (await text('startsInText')) === 'Starts in' && (await shown('startsInText')) && (await tappable('betButton'));
  const multiplier = async () => ((await shown('flyingMultiplierText')) ? parseFloat(await text('flyingMultiplierText')) : 0);
  const crashed = () => shown('resultText');
  const nextBetting = async () => {
    await poll('the round to end', async () => !(await bettingOpen()), 40);
    await poll('a betting round', bettingOpen, 40);
  };
  const shownBalance = async () => Number((await text('balanceText')).replace(/,/g, ''));
  let player;
  const compareBalances = (when) => journey.sameBalance(`${T}balanceText`, player, when);

  try {
    await journey.scene('Welcome');
    await journey.send('tap WelcomeManager.playAsGuestButton');
    await journey.scene('Dashboard');
    player = await journey.shownUserId();
    await journey.send('tap DashboardManager.soarixButton');
    await journey.scene('Soarix');
    await poll('the wallet on the table', async () => (await shownBalance()) > 0);
    await compareBalances('at the table');

    // A cash-out early in the flight; a round that crashes first is lost, and the next one tries again.
    let cashedOut = false;
    for (let attempt = 0; attempt < 4 && !cashedOut; attempt++) {
      // A whole betting phase: the table may have joined one that is about to close.
      await nextBetting();
      await journey.send(`tap ${T}chip10Button`);
      await journey.send(`tap ${T}betButton`);
      await poll('the bet to be placed', async () => (await text('betButtonText')).startsWith('CASH OUT'));
      await poll('the flight', async () => (await multiplier()) >= 1.05 || (await crashed()), 30);
      if (await crashed()) continue;
      await journey.send(`tap ${T}betButton`);
      await poll('the cash-out reply',
        async () => ['CASHED OUT', ''].includes(await text('betButtonText')) || (await crashed()));
      cashedOut = (await text('betButtonText')) === 'CASHED OUT';
    }
    assert.ok(cashedOut, 'a bet is cashed out in flight');
    assert.ok(await shown('winAmountText'), 'the win popup shows the win');
    await journey.send('wait 0.5');  // the popup's slide-in
    await journey.shot('soarix_cashout');
    await poll('the crash', crashed, 60);
    assert.ok((await text('resultText')).startsWith('FLEW AWAY!\n'), 'the round ends with "FLEW AWAY!"');
    await journey.shot('soarix_crash');
    await compareBalances('after the cash-out');

    // A loss: the bet flies away.
    await nextBetting();
    const before = await shownBalance();
    await journey.send(`tap ${T}chip50Button`);
    await journey.send(`tap ${T}betButton`);
    await poll('the bet to be placed', async () => (await text('betButtonText')).startsWith('CASH OUT'));
    await poll('the crash', crashed, 90);
    assert.ok(!(await tappable('betButton')), 'a crashed bet can no longer be cashed out');
    await compareBalances('after the loss');
    assert.ok(Math.abs((await shownBalance()) - (before - 50)) <= 0.5, 'the loss took the stake of 50');

    // AUTO: one bet of the player's, then the server places the next one while the heartbeat goes on.
    await nextBetting();
    await journey.send(`tap ${T}autoButton`);
    await journey.send(`tap ${T}chip10Button`);
    await journey.send(`tap ${T}betButton`);
    await poll('the AUTO bet', async () => (await text('betButtonText')).startsWith('CASH OUT'));
    await poll('the crash', crashed, 90);
    await poll('the next betting round',
      async () => (await shown('startsInText')) && (await text('startsInText')) === 'Starts in', 40);
    await poll("the server's AUTO bet", async () => (await text('betButtonText')) === 'BET PLACED', 15);
    await poll('the crash', crashed, 90);
    await compareBalances('after two AUTO rounds');

    // Back to MANUAL: the heartbeat stops, so the server's series ends and the mode stays MANUAL.
    await poll('a betting round', bettingOpen, 60);
    await journey.send(`tap ${T}manualButton`);
    await journey.send('wait 0.3');
    assert.ok(await tappable('clearBetButton'), 'MANUAL brings back the clear button');
    await poll('the end of betting', async () => (await text('startsInText')) !== 'Starts in', 30);
    let placedLater = 0;
    for (let round = 1; round <= 3; round++) {
      await nextBetting();
      await journey.send('wait 3');
      if ((await text('betButtonText')) === 'BET PLACED') placedLater++;
      else assert.ok(await tappable('clearBetButton'), `round ${round} after MANUAL: the mode is still MANUAL`);
    }
    assert.equal(placedLater, 0, 'no AUTO bet in the rounds after MANUAL');
    await compareBalances('after MANUAL');

    await journey.send(`tap ${T}backButton`);
    await journey.scene('Dashboard');
    assert.deepEqual(journey.qmlWarnings(), [], 'the QML engine warned');
  } finally {
    await journey.stop();
  }
});
