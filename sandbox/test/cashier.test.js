'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startSandbox, signIn, guest, assertMoneyConserved } = require('./helpers');

test('a payment page is plainly play money; Pay credits once and ends on /success, Cancel on /cancel', async () => {
  const sandbox = await startSandbox();
  const player = await signIn(sandbox, '9123456780');
  const profile = async () => (await sandbox.api('GET', 'auth/profile', { token: player.token })).body.data.wallet;
  const start = await profile();

  const answer = await sandbox.api('GET', `deposit/chfs-history?userId=${player.userId}`, { token: player.token });
  assert.equal(answer.body.success, true);
  const offers = answer.body.data;
  assert.deepEqual(offers.map((o) => o.amount), [100, 300, 500, 1000, 2000, 5000, 10000]);
  assert.ok(offers.every((o) => o.status === 'ACTIVE' && o.payUrl.startsWith(`${sandbox.origin}/pay/`)));
  const fiveHundred = offers.find((o) => o.amount === 500);
  assert.equal(fiveHundred.bonus_amount, 15);

  const page = await (await fetch(fiveHundred.payUrl)).text();
  assert.match(page, /PLAY MONEY/);
  assert.match(page, /₹500/);

  // The web view may submit twice; the wallet is credited once.
  const paid = await Promise.all([1, 2, 3].map(() => fetch(fiveHundred.payUrl, { method: 'POST', redirect: 'manual' })));
  const places = paid.map((r) => new URL(r.headers.get('location'), sandbox.origin));
  assert.ok(places.every((p) => p.pathname === '/success' && p.host === `127.0.0.1:${new URL(sandbox.origin).port}`));
  assert.equal(new Set(places.map((p) => p.searchParams.get('orderId'))).size, 1, 'one order');
  const after = await profile();
  assert.equal(after.depositBalance, start.depositBalance + 500);
  assert.equal(after.bonusBalance, start.bonusBalance + 15);
  assert.match(await (await fetch(`${sandbox.origin}/success`)).text(), /Payment successful/);

  const cancel = await fetch(`${offers[0].payUrl}/cancel`, { redirect: 'manual' });
  assert.equal(new URL(cancel.headers.get('location'), sandbox.origin).pathname, '/cancel');
  assert.equal((await fetch(`${offers[0].payUrl}x`)).status, 404, 'a forged ticket opens nothing');
  assert.equal((await profile()).totalBalance, after.totalBalance);

  const records = (await sandbox.api('GET', 'auth/payment-history?type=DEPOSIT&page=1&limit=10', { token: player.token })).body.data;
  assert.deepEqual(records.records.map((r) => [r.amount, r.status]), [[100, 'CANCELLED'], [500, 'SUCCESS']]);
  assert.deepEqual(records.pagination, { page: 1, totalPages: 1, total: 2, limit: 10 });
  const bonuses = (await sandbox.api('GET', 'auth/payment-history?type=DAILY_BONUS&page=1&limit=1', { token: player.token })).body.data;
  assert.deepEqual(bonuses.records.map((r) => [r.amount, r.status]), [[15, 'Deposit bonus']]);
  assert.equal(bonuses.pagination.totalPages, 2);

  const guestPlayer = await guest(sandbox);
  const refused = await sandbox.api('GET', 'deposit/chfs-history?userId=', { token: guestPlayer.token });
  assert.deepEqual([refused.status, refused.body.success], [200, false], 'a guest links a mobile before depositing');
  assertMoneyConserved(assert, sandbox);
  await sandbox.stop();
});

test('withdrawals go to the bound bank account and only from deposit and winning money', async () => {
  const sandbox = await startSandbox();
  const aarav = await signIn(sandbox, '9876543210');
  const details = (await sandbox.api('POST', 'withdraw/user-withdraw-amount', { token: aarav.token, raw: '{}', body: {} })).body.data;
  assert.equal(details.withdrawableAmount, 2500, 'the welcome bonus is not withdrawable');
  assert.equal(details.totalBalance, 7500);
  const bank = details.bankDetails;
  assert.equal(bank.bankName, 'HDFC Bank Limited');

  const request = (amount, extra = {}) =>
    sandbox.api('POST', 'withdraw/withdraw-request', {
      token: aarav.token,
      body: { amount, withdrawType: 'BANK', accountHolderName: bank.userName, accountNumber: bank.accountNumber, ifscCode: bank.ifscCode, ...extra },
    });
  assert.deepEqual((await request(2600)).body, { success: false, message: 'Insufficient withdrawable balance.' });
  assert.equal((await request(50)).body.success, false, 'below the minimum');
  assert.equal((await request(500, { accountNumber: '11112222333' })).body.success, false, 'another account');
  const concurrent = await Promise.all([1, 2, 3, 4, 5, 6].map(() => request(500)));
  assert.equal(concurrent.filter((r) => r.body.success).length, 5, 'five of ₹500 fit into ₹2,500');
  const left = (await sandbox.api('POST', 'withdraw/user-withdraw-amount', { token: aarav.token, body: {} })).body.data;
  assert.deepEqual([left.withdrawableAmount, left.totalBalance], [0, 5000]);
  const records = (await sandbox.api('GET', 'auth/payment-history?type=WITHDRAW&page=2&limit=2', { token: aarav.token })).body.data;
  assert.equal(records.records.length, 2);
  assert.deepEqual(records.pagination, { page: 2, totalPages: 3, total: 5, limit: 2 });
  assert.equal(records.records[0].status, 'PENDING');

  const bind = (fields) =>
    sandbox.api('POST', 'auth/create-user-bank-details', { token: aarav.token, body: { accountNumber: '123456789012', userName: 'Aarav Sharma', ifscCode: 'SBIN0004567', bankName: 'State Bank of India', email: 'a@example.com', ...fields } });
  assert.equal((await bind({ ifscCode: 'SBIN4567' })).body.success, false);
  assert.equal((await bind({ bankName: 'Bank of Nowhere' })).body.success, false);
  assert.equal((await bind({})).body.success, true);
  const rebound = (await sandbox.api('POST', 'withdraw/user-withdraw-amount', { token: aarav.token, body: {} })).body.data.bankDetails;
  assert.equal(rebound.ifscCode, 'SBIN0004567');
  assertMoneyConserved(assert, sandbox);
  await sandbox.stop();
});

test('amounts beyond exact paise, signatures of other lengths in bytes and undecodable paths are refused and change nothing', async () => {
  const sandbox = await startSandbox();
  const aarav = await signIn(sandbox, '9876543210');
  const bank = (await sandbox.api('POST', 'withdraw/user-withdraw-amount', { token: aarav.token, body: {} })).body.data.bankDetails;
  const before = sandbox.state().users[aarav.userId];
  for (const amount of [90071992547409.92, 90071992547410, 1e30, 1e300, -1e30]) {
    const body = { amount, withdrawType: 'BANK', accountHolderName: bank.userName, accountNumber: bank.accountNumber, ifscCode: bank.ifscCode };
    const answer = await sandbox.api('POST', 'withdraw/withdraw-request', { token: aarav.token, body });
    assert.deepEqual([answer.status, answer.body.error], [422, 'MALFORMED_REQUEST'], `₹${amount}`);
  }

  // A genuine link with its signature's 22 characters swapped for ones of several bytes each.
  const link = (await sandbox.api('GET', `deposit/chfs-history?userId=${aarav.userId}`, { token: aarav.token })).body.data[0].payUrl;
  const forged = link.replace(/\.[^.]+$/, `.${encodeURIComponent('€'.repeat(22))}`);
  for (const method of ['GET', 'POST']) assert.equal((await fetch(forged, { method, redirect: 'manual' })).status, 404, `${method} of a forged link`);
  for (const path of ['/pay/%E0%A4%A', '/pay/%E0%A4%A/cancel']) {
    const answer = await fetch(`${sandbox.origin}${path}`, { redirect: 'manual' });
    assert.deepEqual([answer.status, (await answer.json()).error], [422, 'MALFORMED_REQUEST'], path);
  }
  assert.deepEqual(sandbox.state().users[aarav.userId], before);
  await sandbox.stop();
});
