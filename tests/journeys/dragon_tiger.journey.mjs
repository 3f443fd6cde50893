// A player's evening at the Dragon Tiger table: sit down as a guest, bet on Dragon, watch the round settle,
// check that the shown balance is the server's, lose the server and get it back, and leave for the lobby.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Journey } from './harness.mjs';

const Table = 'DragonTigerGameManager';
const rupees = (text) => Number(String(text).replace(/,/g, ''));

test('bet, result, the server\'s balance, a reconnect and leaving', { timeout: 240000 }, async () => {
  const journey = await Journey.start({ seed: 11 });
  try {
    await journey.scene('Welcome');
    await journey.send('tap WelcomeManager.playAsGuestButton');
    await journey.scene('Dashboard');
    const player = await journey.shownUserId();
    await journey.send('tap DashboardManager.dragonTigerButton');
    await journey.scene('DragonTiger');
    await journey.shot('dragon_tiger_waiting');

    await journey.until(`get ${Table}.dragonBetButton`, (a) => a.interactable, 'betting to open', 45000);
    const before = rupees((await journey.send(`get ${Table}.balanceText`)).text);
    const results = (await journey.send(`get ${Table}.historyContent`)).children;
    await journey.send(`tap ${Table}.dragonBetButton`);
    await journey.until(`get ${Table}.dragonBetText`, (a) => a.text === '10', 'the bet on Dragon');
    await journey.until(`get ${Table}.balanceText`, (a) => rupees(a.text) === before - 10, 'the wallet after the bet');
    await journey.send('wait 0.6');
    await journey.shot('dragon_tiger_bet');

    await journey.until(`get ${Table}.dragonBetButton`, (a) => !a.interactable, 'the round to lock');
    await journey.until(`get ${Table}.historyContent`, (a) => a.children > results, 'the result in the strip');
    await journey.shot('dragon_tiger_result');
    // The winners' wallet comes a moment after the settlement.
    await journey.sameBalance(`${Table}.balanceText`, player, 'after the result');

    journey.killServer();
    await journey.until('texts', (a) => a.texts.includes('Reconnecting...'), 'the table to notice the lost server');
    await journey.shot('dragon_tiger_reconnecting');
    await journey.restartServer();
    await journey.until('texts', (a) => !a.texts.includes('Reconnecting...'), 'the connection to come back');
    await journey.until(`get ${Table}.dragonBetButton`, (a) => a.interactable, 'betting after the reconnect', 60000);

    await journey.send(`tap ${Table}.backButton`);
    await journey.scene('Dashboard', 10000);
    assert.deepEqual(journey.qmlWarnings(), [], 'the QML engine warned');
  } finally {
    await journey.stop();
  }
});
