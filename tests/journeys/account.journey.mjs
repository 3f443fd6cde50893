// A player's account from end to end: play as a guest, bind a phone, choose a name and an avatar, log out,
// sign in again by the code sent to that phone, and find the same account.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Journey } from './harness.mjs';

// Types into an input as a player would: tap it, type, and put the keyboard away with Enter.
async function fill(journey, target, text) {
  await journey.send(`tap ${target}`);
  await journey.send('wait 0.4');
  await journey.send(`type ${text}`);
  await journey.send('key enter');
  await journey.send('wait 0.4');
}

// The code that the server sends to the mobile next.
async function nextOtp(journey, mobile, send) {
  const before = journey.otp(mobile);
  await send();
  await journey.until('wait 0.1', () => journey.otp(mobile) && journey.otp(mobile) !== before, 'the SMS');
  return journey.otp(mobile);
}

const shown = (target) => `get ${target}`;

test('a guest binds a phone, renames, picks an avatar, and signs in again by code to the same account', { timeout: 180000 }, async () => {
  const journey = await Journey.start();
  try {
    await journey.scene('Welcome');
    await journey.send('tap WelcomeManager.playAsGuestButton');
    await journey.scene('Dashboard');
    const guestId = await journey.until(shown('DashboardManager.userIdText'), (a) => a.text.startsWith('ID: '), 'the id');

    // The deposit asks a guest to bind a phone first; the lobby shows the popup before the profile was opened.
    await journey.send('tap DashboardManager.depositButton');
    await journey.until(shown('ProfilePanelManager.bindingPhonePopup'), (a) => a.visible, 'the binding popup');
    const mobile = `9${String(Date.now()).slice(-9)}`;
    await fill(journey, 'ProfilePanelManager.phoneInputField', mobile);
    const bindCode = await nextOtp(journey, mobile, () => journey.send('tap ProfilePanelManager.sendOtpButton'));
    await journey.shot('account-binding');
    await fill(journey, 'ProfilePanelManager.otpInputField', bindCode);
    await journey.send('tap ProfilePanelManager.confirmBindingButton');
    await journey.until(shown('ProfilePanelManager.bindingPhonePopup'), (a) => !a.visible, 'the binding to end');

    await journey.send('tap DashboardManager.profileFrameButton');
    const masked = `+91******${mobile.slice(-4)}`;
    await journey.until(shown('ProfilePanelManager.mobileValueText'), (a) => a.text === masked, 'the bound mobile');
    assert.equal((await journey.send(shown('ProfilePanelManager.boundButton'))).visible, false, 'no bind button any more');

    const name = 'Ravi Kumar';
    await journey.send('tap ProfilePanelManager.nameEditButton');
    await journey.send('tap ProfilePanelManager.nameInputField');
    await journey.send('wait 0.4');
    for (let i = 0; i < 32; i++) await journey.send('key backspace');
    await journey.send(`type ${name}`);
    await journey.send('key enter');
    await journey.send('tap ProfilePanelManager.nameEditSaveButton');
    await journey.until(shown('ProfilePanelManager.nameValueText'), (a) => a.text === name, 'the new name');

    await journey.send('tap ProfilePanelManager.settingEditProfileButton');
    await journey.send('tap ProfilePanelManager.avatarGrid/4');
    await journey.until(shown('ProfilePanelManager.avatarSelectionPopup'), (a) => !a.visible, 'the upload');
    await journey.shot('account-profile');
    await journey.send('tap ProfilePanelManager.profileCloseButton');

    await journey.send('tap DashboardManager.settingButton');
    await journey.send('tap SettingsPanelController.logoutButton');
    await journey.send('tap SettingsPanelController.confirmLogoutButton');
    await journey.scene('Welcome');

    await journey.send('tap WelcomeManager.loginButton');
    await journey.send('wait 0.5');
    await fill(journey, 'LoginPanelManager.mobileInput', mobile);
    const loginCode = await nextOtp(journey, mobile, () => journey.send('tap LoginPanelManager.sendOtpButton'));
    await fill(journey, 'LoginPanelManager.otpInput', loginCode);
    await journey.send('tap LoginPanelManager.loginButton');
    await journey.scene('Dashboard');

    const id = await journey.until(shown('DashboardManager.userIdText'), (a) => a.text.startsWith('ID: '), 'the id');
    assert.equal(id.text, guestId.text, 'the same account');
    assert.equal((await journey.send(shown('DashboardManager.userNameText'))).text, name);
    await journey.send('tap DashboardManager.profileFrameButton');
    await journey.until(shown('ProfilePanelManager.nameValueText'), (a) => a.text === name, 'the name');
    assert.equal((await journey.send(shown('ProfilePanelManager.mobileValueText'))).text, masked);
    const player = journey.player(await journey.shownUserId());
    assert.equal(player.mobile, mobile);
    assert.equal(player.fullName, name);
    assert.match(player.profileImage, /^uploads\/.+\.png$/, 'the server keeps the uploaded avatar');

    const log = journey.appLog.join('\n');
    for (const secret of [bindCode, loginCode]) assert.ok(!log.includes(secret), 'no one-time password in the log');
    assert.deepEqual(journey.qmlWarnings(), [], 'the QML engine warned');
  } finally {
    await journey.stop();
  }
});
