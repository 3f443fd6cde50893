// A guest reaches the lobby, sees the server's balance, and comes straight back to it after a restart.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Journey } from './harness.mjs';

test('a guest plays into the lobby and is still signed in after a restart', { timeout: 120000 }, async () => {
  const journey = await Journey.start();
  try {
    await journey.scene('Welcome');
    await journey.send('tap WelcomeManager.playAsGuestButton');
    await journey.scene('Dashboard');
    const balance = await journey.until('get DashboardManager.balanceText', (a) => a.text !== '0', 'the balance');
    const bonus = await journey.send('get DashboardManager.bonusText');
    const player = journey.player(await journey.shownUserId());
    assert.equal(Number(balance.text), player.balance, "the shown balance is the server's");
    assert.equal(Number(bonus.text), player.bonus);

    const tokenLine = journey.appLog.find((line) => line.includes('AUTH_TOKEN'));
    assert.equal(tokenLine, undefined, 'no token in the log');

    await journey.restartApp();
    await journey.scene('Dashboard');
    const again = await journey.until('get DashboardManager.balanceText', (a) => a.text !== '0', 'the balance');
    assert.equal(again.text, balance.text);
    assert.ok(Number(bonus.text) > 0, 'a new player starts with play money');
    assert.deepEqual(journey.qmlWarnings(), [], 'the QML engine warned');
  } finally {
    await journey.stop();
  }
});
