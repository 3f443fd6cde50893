'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startSandbox, guest, signIn, assertMoneyConserved } = require('./helpers');

test('a guest gets play money, no mobile, one session per device, and the same account and session after a restart', async () => {
  let sandbox = await startSandbox();
  const first = await guest(sandbox, 'pixel-7-device');
  const again = await guest(sandbox, 'pixel-7-device');
  assert.equal(again.userId, first.userId, 'a device id finds its guest');
  assert.equal((await sandbox.api('GET', 'auth/profile', { token: first.token })).status, 401, "a device's new sign-in ends its old session");
  assert.equal(Object.values(sandbox.state().sessions).filter((s) => s.userId === first.userId).length, 1, 'one session row per device');

  const { status, body } = await sandbox.api('GET', 'auth/profile', { token: again.token });
  assert.equal(status, 200);
  assert.equal(body.data.user.mobile, '', 'a guest has no mobile until it binds one');
  assert.equal(body.data.wallet.totalBalance, 5000);
  assert.equal(body.data.wallet.bonusBalance, 5000);

  await sandbox.stop();
  sandbox = await startSandbox({ dir: sandbox.dir });
  const after = await sandbox.api('GET', 'auth/profile', { token: again.token });
  assert.equal(after.status, 200, 'the stored token still signs in');
  assert.equal(after.body.data.user.userId, first.userId);
  await sandbox.stop();
});

test('OTP sign-in: the code is printed, a wrong one is refused without a sign-out status, and it works once', async () => {
  const sandbox = await startSandbox();
  const mobile = '9000012345';
  const sent = await sandbox.api('POST', 'auth/send-otp', { body: { mobile, type: 'LOGIN' } });
  assert.deepEqual(sent, { status: 200, body: { success: true, message: 'OTP sent successfully.' } });
  const otp = await sandbox.otpFor(mobile, 0);

  const wrong = await sandbox.api('POST', 'auth/verify-otp', { body: { mobile, otp: otp === '000000' ? '111111' : '000000' } });
  assert.equal(wrong.status, 200, 'a business refusal is never 400 or 401');
  assert.deepEqual(wrong.body, { success: false, message: 'Incorrect OTP. Please try again.' });

  const right = await sandbox.api('POST', 'auth/verify-otp', { body: { mobile, otp } });
  assert.equal(right.body.success, true);
  assert.equal(right.body.data.user.mobile, mobile, 'an unknown number gets an account');
  assert.ok(right.body.data.accessToken.length >= 32);

  const reused = await sandbox.api('POST', 'auth/verify-otp', { body: { mobile, otp } });
  assert.equal(reused.body.success, false, 'a code works once');

  const demo = await signIn(sandbox, '9876543210');
  const profile = await sandbox.api('GET', 'auth/profile', { token: demo.token });
  assert.equal(profile.body.data.user.fullName, 'Aarav Sharma');

  assert.equal((await sandbox.api('GET', 'auth/profile', { token: 'not-a-token' })).status, 401, 'a bad token is 401');
  assert.equal((await sandbox.api('POST', 'auth/send-otp', { body: { mobile: '12345', type: 'LOGIN' } })).status, 200);
  await sandbox.stop();
});

test('one-time passwords: a short wait between sends, a few codes and wrong tries an hour per number, and nobody cancels a pending code', async () => {
  const sandbox = await startSandbox();
  const mobile = '9000054321';
  const send = (type = 'LOGIN', number = mobile) => sandbox.api('POST', 'auth/send-otp', { body: { mobile: number, type } });
  const verify = (otp, number = mobile) => sandbox.api('POST', 'auth/verify-otp', { body: { mobile: number, otp } });
  assert.equal((await send()).body.success, true);
  const code = await sandbox.otpFor(mobile, 0);
  const again = await send();
  assert.equal(again.status, 200, 'a refusal, never a sign-out status');
  assert.equal(again.body.success, false);
  assert.match(again.body.message, /^Please wait (\d+) seconds before asking for another OTP\.$/);
  assert.ok(Number(again.body.message.match(/\d+/)[0]) > 20, 'the real wait is about half a minute');
  assert.equal(sandbox.smsCount(mobile), 1, 'no second SMS');
  assert.equal((await send('SIGNUP')).body.success, true, 'binding the number waits for no sign-in code');
  assert.equal((await verify(code)).body.success, true, "another's request did not cancel the player's code");

  // Without the wait: asking again sends the pending code again, with the tries it has left.
  const quick = await startSandbox({ otpWait: 0 });
  const quickSend = (number) => quick.api('POST', 'auth/send-otp', { body: { mobile: number, type: 'LOGIN' } });
  const quickVerify = (number, otp) => quick.api('POST', 'auth/verify-otp', { body: { mobile: number, otp } });
  const victim = '9000011111';
  await quickSend(victim);
  const pending = await quick.otpFor(victim, 0);
  const wrong = pending === '000000' ? '111111' : '000000';
  for (let i = 0; i < 4; i++) await quickVerify(victim, wrong);
  await quickSend(victim);
  assert.equal(await quick.otpFor(victim, 1), pending, 'the same code again');
  assert.deepEqual((await quickVerify(victim, wrong)).body.message, 'Too many wrong attempts. Please request a new OTP.', 'the tries go on counting');

  // Wrong tries count across codes: after ten in an hour even the right code is refused, and so is a new one.
  await quickSend(victim);
  const fresh = await quick.otpFor(victim, 2);
  assert.notEqual(fresh, pending);
  const answers = [];
  for (let i = 0; i < 5; i++) answers.push((await quickVerify(victim, fresh === '000000' ? '111111' : '000000')).body.message);
  assert.deepEqual(answers.slice(0, 4), Array(4).fill('Incorrect OTP. Please try again.'));
  assert.match(answers[4], /^Too many wrong attempts\. Please try again in (60|59) minutes\.$/);
  for (const refused of [await quickVerify(victim, fresh), await quickSend(victim)]) assert.deepEqual([refused.status, refused.body.success], [200, false]);
  assert.equal(quick.smsCount(victim), 3);

  // Five codes an hour to one number, whatever their purpose.
  const busy = '9000022222';
  const sends = [];
  for (let i = 0; i < 6; i++) sends.push((await quickSend(busy)).body);
  assert.deepEqual(sends.map((s) => s.success), [true, true, true, true, true, false]);
  assert.match(sends[5].message, /^Too many OTP requests\. Please try again in (60|59) minutes\.$/);
  assert.equal(quick.smsCount(busy), 5);
  assert.ok((await signIn(quick, '9876543210')).token, 'other numbers are not held up');
  await Promise.all([sandbox.stop(), quick.stop()]);
});

test('malformed requests get a JSON error, never 400, and change nothing', async () => {
  const sandbox = await startSandbox();
  const player = await guest(sandbox);
  const before = sandbox.state();
  const cases = [
    ['POST', 'auth/send-otp', { raw: '{"mobile": "98' }],
    ['POST', 'auth/send-otp', { body: { mobile: 9876543210, type: 'LOGIN' } }],
    ['POST', 'auth/verify-otp', { body: [] }],
    ['POST', 'bet/place', { body: { selection: 'DRAGON', amount: '100' }, token: player.token }],
    ['POST', 'bet/place', { body: { selection: 'DRAGON', amount: 10.5 }, token: player.token }],
    ['POST', 'soarix/bet/place', { body: { amount: 10.001, betType: 'MANUAL' }, token: player.token }],
    ['POST', 'withdraw/withdraw-request', { body: { amount: 100 }, token: player.token }],
    ['GET', 'auth/payment-history?type=EVERYTHING&page=1&limit=10', { token: player.token }],
  ];
  for (const [method, endpoint, options] of cases) {
    const { status, body } = await sandbox.api(method, endpoint, options);
    assert.equal(status, 422, `${endpoint} ${JSON.stringify(options.body ?? options.raw)}`);
    assert.equal(body.success, false);
    assert.ok(body.message);
  }
  const after = sandbox.state();
  assert.deepEqual(after.users, before.users);
  assert.deepEqual(after.dragonTiger.openBets, before.dragonTiger.openBets);
  await sandbox.stop();
});

test('binding a phone with a referral code rewards the referrer once, on a first deposit of ₹1,000', async () => {
  const sandbox = await startSandbox();
  const referrer = await guest(sandbox);
  const code = (await sandbox.api('GET', 'auth/referral-summary', { token: referrer.token })).body.data.myReferralCode;
  const friend = await guest(sandbox);
  const mobile = '9811122233';

  await sandbox.api('POST', 'auth/send-otp', { body: { mobile, type: 'SIGNUP' } });
  const otp = await sandbox.otpFor(mobile, 0);
  const bad = await sandbox.api('POST', 'auth/user-signup', { token: friend.token, body: { mobile, otp, referralCode: 'ZVNOSUCH' } });
  assert.deepEqual(bad.body, { success: false, message: 'Referral code not found.' });
  const bound = await sandbox.api('POST', 'auth/user-signup', { token: friend.token, body: { mobile, otp, referralCode: code.toLowerCase() } });
  assert.equal(bound.body.success, true);
  const taken = await sandbox.api('POST', 'auth/send-otp', { body: { mobile, type: 'SIGNUP' } });
  assert.equal(taken.body.success, false, 'a bound number cannot be bound again');

  const amounts = (await sandbox.api('GET', `deposit/chfs-history?userId=${friend.userId}`, { token: friend.token })).body.data;
  const thousand = amounts.find((a) => a.amount === 1000);
  for (let i = 0; i < 2; i++) {
    const pay = await fetch(thousand.payUrl, { method: 'POST', redirect: 'manual' });
    assert.equal(pay.status, 303);
  }
  const summary = (await sandbox.api('GET', 'auth/referral-summary', { token: referrer.token })).body.data;
  assert.equal(summary.totalReferred, 1);
  assert.equal(summary.referralEarning, 160);
  const referrerWallet = (await sandbox.api('GET', 'auth/profile', { token: referrer.token })).body.data.wallet;
  assert.equal(referrerWallet.bonusBalance, 5160);
  assertMoneyConserved(assert, sandbox);
  await sandbox.stop();
});
