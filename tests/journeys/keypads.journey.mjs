// The keypads of the number fields in the real window, under the on-screen keyboard of a German and of an
// Arabic phone: one phone pad of digits for every mobile number, one digits pad for codes, amounts and account
// numbers, neither with a separator, a star or a language key; and a number typed in the digits of the phone's
// language is the number meant.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Journey } from './harness.mjs';

const phonePad = ['1', '2', '3', 'BackspaceKey', '4', '5', '6', 'HideKeyboardKey', '7', '8', '9', 'EnterKey', '0'];
const digitsPad = ['7', '8', '9', 'BackspaceKey', '4', '5', '6', 'HideKeyboardKey', '1', '2', '3', 'EnterKey', '0'];
const arabicIndic = (digits) => [...digits].map((digit) => String.fromCharCode(0x660 + Number(digit))).join('');

for (const language of ['de_DE.UTF-8', 'ar_EG.UTF-8']) {
  test(`every number field opens its pad under ${language}`, { timeout: 180000 }, async () => {
    const journey = await Journey.start({ env: { LANG: language, LC_ALL: language } });
    try {
      // The keys that a field's keyboard shows; Enter puts the keyboard away again.
      const keypad = async (target) => {
        await journey.send(`tap ${target}`);
        const { keys } = await journey.until('keyboard', (answer) => answer.keys.length > 0, `the keyboard of ${target}`);
        await journey.send('key enter');
        await journey.until('keyboard', (answer) => answer.keys.length === 0, 'the keyboard to go');
        return keys;
      };
      const text = async (target) => (await journey.send(`get ${target}`)).text;

      await journey.scene('Welcome');
      await journey.send('tap WelcomeManager.loginButton');
      await journey.send('wait 0.5');
      assert.deepEqual(await keypad('LoginPanelManager.otpInput'), digitsPad, 'the sign-in code');
      assert.deepEqual(await keypad('LoginPanelManager.mobileInput'), phonePad, 'the sign-in mobile');
      await journey.fill('LoginPanelManager.mobileInput', arabicIndic('9123456780'));
      assert.equal(await text('LoginPanelManager.mobileInput'), '9123456780');
      await journey.send('tap LoginPanelManager.loginPanel/0/2/ForgotPasswordButton');
      await journey.send('wait 0.5');
      assert.deepEqual(await keypad('ForgetPasswordPanelManager.otpInputField'), digitsPad, 'the reset code');
      assert.deepEqual(await keypad('ForgetPasswordPanelManager.phoneInputField'), phonePad, 'the reset mobile');
      await journey.send('tap ForgetPasswordPanelManager.closeButton');
      await journey.until('get WelcomeManager.playAsGuestButton', (answer) => answer.visible, 'the welcome buttons');

      // A guest binds a mobile typed in the digits of the phone's language, with the code typed the same way.
      await journey.send('tap WelcomeManager.playAsGuestButton');
      await journey.scene('Dashboard');
      await journey.send('tap DashboardManager.depositButton');
      await journey.until('get ProfilePanelManager.phoneInputField', (answer) => answer.visible, 'the Bind Mobile popup');
      assert.deepEqual(await keypad('ProfilePanelManager.otpInputField'), digitsPad, 'the binding code');
      assert.deepEqual(await keypad('ProfilePanelManager.phoneInputField'), phonePad, 'the binding mobile');
      const mobile = '9000000017';
      await journey.fill('ProfilePanelManager.phoneInputField', arabicIndic(mobile));
      assert.equal(await text('ProfilePanelManager.phoneInputField'), mobile);
      await journey.send('tap ProfilePanelManager.sendOtpButton');
      await journey.until('wait 0.1', () => journey.otp(mobile), 'the SMS');
      await journey.fill('ProfilePanelManager.otpInputField', arabicIndic(journey.otp(mobile)));
      await journey.send('tap ProfilePanelManager.confirmBindingButton');
      await journey.until('get ProfilePanelManager.bindingPhonePopup', (answer) => !answer.visible, 'the binding');

      // The withdrawal's amount and the bank form's account number.
      await journey.send('tap DashboardManager.withdrawalButton');
      await journey.until('get ChipOutUIController.withdrawViaText', (answer) => answer.visible && answer.text === 'Nothing at all',
        'the withdrawal details');
      assert.deepEqual(await keypad('ChipOutUIController.amountInput'), digitsPad, 'the amount');
      await journey.send('tap ChipOutUIController.addBankButton');
      await journey.until('get ChipOutUIController.accountNumberInput', (answer) => answer.visible, 'the bank form');
      assert.deepEqual(await keypad('ChipOutUIController.accountNumberInput'), digitsPad, 'the account number');
      await journey.shot(`keypads-${language.slice(0, 2)}`);
      assert.deepEqual(journey.qmlWarnings(), []);
    } finally {
      await journey.stop();
    }
  });
}
