// The cashier from end to end: a player with a bound phone signs in by code, pays a deposit on the payment
// page, binds a bank account, withdraws, and finds both in the records with the lobby's balance the server's;
// the Dragon Tiger table opens the same wallet.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Journey } from './harness.mjs';

// A known player of a fresh sandbox: phone bound, no bank account yet.
const mobile = '9123456780';

const shown = (target) => `get ${target}`;
const popupText = async (journey) => (await journey.send(shown('CommonErrorPopup.messageText'))).text;

// The message goes by itself after a few seconds; until then it lies over the top of the screen.
async function closePopup(journey) {
  await journey.until(shown('CommonErrorPopup.messageText'), (a) => !a.visible, 'the message to go', 10000);
}

// The order numbers of the rows that the records popup shows now.
async function shownOrders(journey) {
  const orders = [];
  const list = await journey.send(shown('RecordPanelManager.content'));
  for (let i = 0; i < list.children; i++) {
    const order = await journey.send(shown(`RecordPanelManager.content/${i}/OrderNumberText`));
    orders.push(order.text);
  }
  return orders;
}

test('a player deposits on the payment page, binds a bank, withdraws and finds both in the records', { timeout: 240000 }, async () => {
  const journey = await Journey.start();
  try {
    await journey.scene('Welcome');
    await journey.send('tap WelcomeManager.loginButton');
    await journey.send('wait 0.5');
    await journey.fill('LoginPanelManager.mobileInput', mobile);
    const before = journey.otp(mobile);
    await journey.send('tap LoginPanelManager.sendOtpButton');
    await journey.until('wait 0.1', () => journey.otp(mobile) && journey.otp(mobile) !== before, 'the SMS');
    await journey.fill('LoginPanelManager.otpInput', journey.otp(mobile));
    await journey.send('tap LoginPanelManager.loginButton');
    await journey.scene('Dashboard');
    await journey.until(shown('DashboardManager.userIdText'), (a) => a.text.startsWith('ID: '), 'the id');
    const userId = await journey.shownUserId();
    const start = journey.player(userId).balance;

    // Deposit: choose the 500 amount, pay on the practice page, come back to the success message.
    await journey.send('tap DashboardManager.depositButton');
    await journey.until(shown('WalletPanelManager.amountGrid'), (a) => a.children > 1, 'the deposit amounts');
    const amounts = [];
    const grid = await journey.send(shown('WalletPanelManager.amountGrid'));
    for (let i = 0; i < grid.children; i++) amounts.push((await journey.send(shown(`WalletPanelManager.amountGrid/${i}/AmountText`))).text);
    const pick = amounts.indexOf('500');
    assert.ok(pick >= 0, `a 500 amount among ${amounts}`);
    await journey.send(`tap WalletPanelManager.amountGrid/${pick}`);
    assert.equal((await journey.send(shown('WalletPanelManager.principalAmountText'))).text, '500');
    await journey.send('tap WalletPanelManager.addMoneyButton');
    await journey.until('wait 0.2', () => journey.appLog.some((line) => line.includes('PAYMENT PAGE LOADED -> ') && line.includes('/pay/')),
      'the payment page', 60000);
    await journey.shot('cashier-payment');
    await journey.send("page document.querySelector('form button').click()");
    await journey.until(shown('CommonErrorPopup.messageText'), (a) => a.visible && a.text.startsWith('Payment Successful!'), 'the payment result', 60000);
    const paid = journey.player(userId);
    assert.ok(paid.balance >= start + 500, `the server credited the deposit: ${start} -> ${paid.balance}`);
    await closePopup(journey);
    await journey.send('tap WalletPanelManager.closeButton');

    // Bind a bank from the list, from the withdraw button of a panel that has none.
    await journey.send('tap DashboardManager.withdrawalButton');
    await journey.until(shown('ChipOutUIController.withdrawViaText'), (a) => a.text === 'Nothing at all', 'the withdrawal details');
    await journey.until(shown('ChipOutUIController.withdrawableText'), (a) => Number(a.text) > 0, 'the withdrawable amount');
    await journey.send('tap ChipOutUIController.withdrawButton');
    assert.equal(await popupText(journey), 'Please bind your Bank Account first.');
    await closePopup(journey);
    await journey.fill('ChipOutUIController.accountNumberInput', '50100987654321');
    await journey.fill('ChipOutUIController.userNameInput', 'Priya Nair');
    // The list opens under the well, a row of 64 units each after a margin of 12; the second row is the first bank.
    const well = await journey.send(shown('ChipOutUIController.bankDropdown'));
    const unit = well.rect[3] / 72;
    await journey.send('tap ChipOutUIController.bankDropdown');
    await journey.send('wait 0.4');
    await journey.shot('cashier-bank-list');
    await journey.send(`tap ChipOutUIController.bankDropdown 0 ${Math.round((36 + 12 + 64 + 32) * unit)}`);
    await journey.send('wait 0.3');
    await journey.fill('ChipOutUIController.ifscCodeInput', 'sbin0001234');
    assert.equal((await journey.send(shown('ChipOutUIController.ifscCodeInput'))).text, 'SBIN0001234', 'typed upper case');
    await journey.fill('ChipOutUIController.emailInput', 'priya@example.in');
    await journey.send('tap ChipOutUIController.saveButton');
    await journey.until(shown('CommonErrorPopup.messageText'), (a) => a.visible && a.text === 'Bank account saved successfully.', 'the binding');
    await closePopup(journey);
    assert.equal((await journey.send(shown('ChipOutUIController.myAccountText'))).text, '50100987654321');
    assert.equal(journey.player(userId).bank.bankName, 'State Bank of India');

    // Withdraw 200 to it.
    const beforeWithdrawal = journey.player(userId).balance;
    await journey.fill('ChipOutUIController.amountInput', '200');
    await journey.send('tap ChipOutUIController.withdrawButton');
    await journey.until(shown('CommonErrorPopup.messageText'), (a) => a.visible && a.text === 'Withdrawal request submitted successfully.', 'the withdrawal');
    await closePopup(journey);
    const after = journey.player(userId);
    assert.equal(after.balance, beforeWithdrawal - 200);
    assert.equal(after.withdrawals.length, 1, 'one withdrawal for one tap');
    await journey.until(shown('ChipOutUIController.totalBalanceText'), (a) => Number(a.text) === after.balance, 'the reloaded details');
    await journey.send('tap ChipOutUIController.chipOutCloseButton');

    // The wallet reloads the lobby's balance as it opens: the server's, deposit and withdrawal counted. Both
    // orders are in its records, each on its own tab.
    await journey.send('tap DashboardManager.depositButton');
    await journey.until('get DashboardManager.balanceText', (a) => Number(a.text) === after.balance, "the lobby shows the server's balance");
    await journey.until('get WalletPanelManager.walletBalanceText', (a) => Number(a.text.replace(/,/g, '')) === Math.round(after.balance), "the wallet shows it too");
    await journey.send('tap WalletPanelManager.recordButton');
    await journey.until(shown('RecordPanelManager.content'), (a) => a.children >= 1, 'the deposit records');
    assert.deepEqual(await shownOrders(journey), after.payments.map((p) => p.orderId));
    await journey.shot('cashier-records');
    await journey.send('tap RecordPanelManager.withdrawTabButton');
    await journey.until(shown('RecordPanelManager.content'), (a) => a.children === 1, 'the withdrawal record');
    assert.deepEqual(await shownOrders(journey), [after.withdrawals[0].orderId]);
    assert.equal((await journey.send(shown('RecordPanelManager.content/0/AmountText'))).text, '200');
    assert.equal((await journey.send(shown('RecordPanelManager.content/0/StatusPill/StatusText'))).text, 'PENDING');

    // The table's add-coin button opens the same wallet, with the table's balance.
    await journey.send('tap RecordPanelManager.closeButton');
    await journey.send('tap WalletPanelManager.closeButton');
    await journey.send('tap DashboardManager.dragonTigerButton');
    await journey.scene('DragonTiger');
    const table = await journey.until('get DragonTigerGameManager.balanceText', (a) => Number(a.text.replace(/,/g, '')) > 0, 'the table balance', 45000);
    await journey.send('tap DragonTigerGameManager.shopButton');
    await journey.until(shown('WalletPanelManager.amountGrid'), (a) => a.visible && a.children > 1, 'the table\'s wallet');
    assert.equal((await journey.send(shown('WalletPanelManager.walletBalanceText'))).text.replace(/,/g, ''), String(Math.round(Number(table.text.replace(/,/g, '')))));
    await journey.shot('cashier-table-wallet');
    assert.deepEqual(journey.qmlWarnings(), [], 'the QML engine warned');
  } finally {
    await journey.stop();
  }
});
