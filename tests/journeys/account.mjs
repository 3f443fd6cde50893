// A player's account from end to end, on the real app against the sandbox: play as a guest, bind a phone,
// choose a name and an avatar, log out, sign in again by the code sent to that phone, and find the same account.
//   node tests/journeys/account.mjs --app build/zorvik-drive [--verbose]
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Journey } from './drive.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const app = resolve(option('--app', join(root, 'build/zorvik-drive')));

const journey = await Journey.start({ app, root, verbose: args.includes('--verbose') });
const step = (what) => console.log(`- ${what}`);

try {
  await journey.scene('Welcome');

  step('a guest enters the lobby');
  await journey.tap('WelcomeManager.playAsGuestButton');
  await journey.scene('Dashboard');
  const guestId = await journey.until(() => journey.text('DashboardManager.userIdText'), (id) => id.startsWith('ID: '));

  step('the deposit button asks a guest to bind a phone first');
  await journey.tap('DashboardManager.depositButton');
  await journey.until(async () => (await journey.run('get ProfilePanelManager.bindingPhonePopup')).visible, Boolean);

  const mobile = `9${String(Date.now()).slice(-9)}`;
  step(`the guest binds ${mobile} with the code the sandbox sends`);
  await journey.fill('ProfilePanelManager.phoneInputField', mobile);
  let since = journey.sandboxLines();
  await journey.tap('ProfilePanelManager.sendOtpButton');
  const bindCode = await journey.otpFor(mobile, since);
  await journey.fill('ProfilePanelManager.otpInputField', bindCode);
  await journey.tap('ProfilePanelManager.confirmBindingButton');
  await journey.until(async () => (await journey.run('get ProfilePanelManager.bindingPhonePopup')).visible, (shown) => !shown);

  step('the profile shows the bound phone, masked');
  await journey.tap('DashboardManager.profileFrameButton');
  const masked = `+91******${mobile.slice(-4)}`;
  await journey.until(() => journey.text('ProfilePanelManager.mobileValueText'), (text) => text === masked);
  assert.equal((await journey.run('get ProfilePanelManager.boundButton')).visible, false, 'the bind button is gone');

  step('the player changes the name');
  const name = 'Ravi Kumar';
  await journey.tap('ProfilePanelManager.nameEditButton');
  await journey.tap('ProfilePanelManager.nameInputField');
  await journey.run('wait 0.4');
  for (let i = 0; i < 32; i++) await journey.run('key backspace');
  await journey.run(`type ${name}`);
  await journey.run('key enter');
  await journey.tap('ProfilePanelManager.nameEditSaveButton');
  await journey.until(() => journey.text('ProfilePanelManager.nameValueText'), (text) => text === name);

  step('and picks another avatar');
  await journey.tap('ProfilePanelManager.settingEditProfileButton');
  await journey.tap('ProfilePanelManager.avatarGrid/4');
  await journey.until(async () => (await journey.run('get ProfilePanelManager.avatarSelectionPopup')).visible, (shown) => !shown);
  await journey.tap('ProfilePanelManager.profileCloseButton');

  step('logs out from the settings');
  await journey.tap('DashboardManager.settingButton');
  await journey.tap('SettingsPanelController.logoutButton');
  await journey.tap('SettingsPanelController.confirmLogoutButton');
  await journey.scene('Welcome');

  step('and signs in again with the code sent to the phone');
  await journey.tap('WelcomeManager.loginButton');
  await journey.run('wait 0.5');
  await journey.fill('LoginPanelManager.mobileInput', mobile);
  since = journey.sandboxLines();
  await journey.tap('LoginPanelManager.sendOtpButton');
  const loginCode = await journey.otpFor(mobile, since);
  await journey.fill('LoginPanelManager.otpInput', loginCode);
  await journey.tap('LoginPanelManager.loginButton');
  await journey.scene('Dashboard');

  step('the lobby shows the same account, with its name and avatar');
  assert.equal(await journey.until(() => journey.text('DashboardManager.userIdText'), (id) => id.startsWith('ID: ')), guestId);
  assert.equal(await journey.text('DashboardManager.userNameText'), name.length > 10 ? `${name.slice(0, 10)}...` : name);
  await journey.tap('DashboardManager.profileFrameButton');
  await journey.until(() => journey.text('ProfilePanelManager.nameValueText'), (text) => text === name);
  assert.equal(await journey.text('ProfilePanelManager.mobileValueText'), masked);
  const state = JSON.parse(readFileSync(join(journey.folder, 'sandbox/state.json'), 'utf8'));
  const account = Object.values(state.users).find((user) => user.mobile === mobile);
  assert.ok(account?.profileImage.startsWith('uploads/'), 'the server keeps the uploaded avatar');
  assert.equal(`ID: ${account.id}`, guestId);

  const log = journey.appLog.seen.join('\n');
  for (const secret of [bindCode, loginCode]) assert.ok(!log.includes(secret), 'no one-time password reaches the log');
  console.log('account journey: passed');
} catch (error) {
  journey.keep = true;
  await journey.run(`shot ${join(journey.folder, 'failure.png')}`).catch(() => {});
  console.error(`account journey failed: ${error.message}\n  (screenshot and data kept in ${journey.folder})`);
  process.exitCode = 1;
} finally {
  await journey.stop();
}
