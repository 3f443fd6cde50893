// Long texts read as a player reads them: a finger drags the terms up, and the text follows it. The support page
// sends the player to a contact text that gives a way to write.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Journey } from './harness.mjs';

test('a finger scrolls the terms, and the support page leads to a way to write', { timeout: 120000 }, async () => {
  const journey = await Journey.start();
  try {
    await journey.scene('Welcome');
    await journey.send('tap WelcomeManager.playAsGuestButton');
    await journey.scene('Dashboard');
    await journey.send('tap DashboardManager.settingButton');
    await journey.send('tap SettingsPanelController.termsButton');
    const text = 'get SettingsPanelController.policyDescriptionText';
    const view = (await journey.send('get SettingsPanelController.policyScrollRect')).rect;
    const top = (await journey.until(text, (a) => a.rect[3] > view[3] + 200, 'the terms to come')).rect;
    assert.equal(top[1], view[1], 'the terms open at their top');

    await journey.send('drag SettingsPanelController.policyScrollRect 0 -200');
    const moved = top[1] - (await journey.send(text)).rect[1];
    assert.ok(moved > 150 && moved <= 200, `the text followed the finger up, and no further: ${moved} px`);
    await journey.send('drag SettingsPanelController.policyScrollRect 0 200');
    await journey.until(text, (a) => a.rect[1] === view[1], 'the text to settle back at its top', 3000);
    await journey.send('tap SettingsPanelController.policyCloseButton');
    await journey.send('tap SettingsPanelController.settingsCloseButton');

    await journey.send('tap DashboardManager.supportButton');
    const page = (await journey.send('texts')).texts.join(' ');
    assert.match(page, /Settings, then Contact/, 'the support page says where to look');
    assert.doesNotMatch(page, /WhatsApp/, 'and promises no chat it cannot open');
    await journey.send('tap WalletPanelManager.closeButton');
    await journey.send('tap DashboardManager.settingButton');
    await journey.send('tap SettingsPanelController.contactButton');
    await journey.until(text, (a) => /e-mail/.test(a.text), 'a contact text that gives a way to write');
    assert.deepEqual(journey.qmlWarnings(), [], 'the QML engine warned');
  } finally {
    await journey.stop();
  }
});
