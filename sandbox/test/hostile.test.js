'use strict';
// A hostile client sends every socket event and every route payloads no client means; an honest
// player at the table plays on, and nothing is answered with a fault.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startSandbox, guest, connect, next, assertMoneyConserved } = require('./helpers');

const Room = 'DRAGON_TIGER_ROOM';
// Names every plain object inherits.
const Inherited = ['__proto__', 'constructor', 'toString', 'hasOwnProperty', 'valueOf', 'isPrototypeOf', '__defineGetter__'];
const Values = [...Inherited, '', ' ', 'x'.repeat(2000), '\u0000', '😀€', '%E0%A4%A', '9876543210', 0, -1, 1.005, 1e30, 90071992547409.92, true, null, [], {}, ['9876543210'], { a: 1 }];
const Fields = [
  'deviceId', 'deviceName', 'mobile', 'type', 'otp', 'password', 'confirmPassword', 'referralCode', 'fullName', 'selection', 'amount',
  'betType', 'betId', 'withdrawType', 'accountHolderName', 'accountNumber', 'ifscCode', 'userName', 'bankName', 'email',
];
const Routes = [
  ['POST', 'auth/guest-login'], ['POST', 'auth/send-otp'], ['POST', 'auth/verify-otp'], ['POST', 'auth/forget-password/send-otp'],
  ['POST', 'auth/forget-password/reset'], ['GET', 'auth/profile'], ['POST', 'auth/user-signup'], ['POST', 'auth/user-profile-update'],
  ['GET', 'content/all'], ['GET', 'auth/mails'], ['GET', 'auth/referral-summary'], ['GET', 'deposit/chfs-history'],
  ['GET', 'auth/payment-history'], ['POST', 'withdraw/user-withdraw-amount'], ['POST', 'withdraw/withdraw-request'],
  ['POST', 'auth/create-user-bank-details'], ['POST', 'auth/user-wallet'], ['POST', 'bet/place'], ['GET', 'bet/history'],
  ['POST', 'soarix/bet/place'], ['POST', 'soarix/cashout'], ['POST', 'soarix/auto-bet/heartbeat'], ['GET', 'soarix/round-history'],
];
// Every field set to one value; the same value as an own "__proto__" member; and bodies that are no object at all.
const bodies = () => [
  ...Values.map((value) => JSON.stringify(Object.fromEntries(Fields.map((field) => [field, value])))),
  ...Inherited.map((name) => JSON.stringify(Object.fromEntries(Fields.map((field) => [field, name])))),
  '{"__proto__":{"mobile":"9876543210","amount":100}}', 'null', '[]', '"x"', '1e999', '{"amount":', '\u0000',
];
const queries = ['', ...Inherited.map((name) => `?type=${name}&page=${name}&limit=${name}&userId=${name}`), '?type[]=DEPOSIT&type[]=WITHDRAW', '?type[__proto__]=x&page[]=1'];

test('hostile events and payloads never stop the sandbox, never get a fault, and an honest player plays on', async () => {
  const sandbox = await startSandbox({ speed: 10 });
  const honest = await guest(sandbox);
  const hostile = await guest(sandbox);
  const table = connect(sandbox.origin, honest.token, Room);
  await next(table, 'GAME_STATE');

  // A guest whose device id is an inherited name finds its account again.
  const devices = await Promise.all([1, 2].map(() => guest(sandbox, '__proto__')));
  assert.equal(devices[0].userId, devices[1].userId, 'the device "__proto__" keeps one account');
  assert.equal((await guest(sandbox, 'constructor')).userId, (await guest(sandbox, 'constructor')).userId);

  // Sockets whose token is an inherited name, or no text at all, are turned away.
  for (const token of [...Inherited, {}, [], 1]) {
    const stranger = connect(sandbox.origin, token);
    const error = await new Promise((resolve) => stranger.once('connect_error', resolve).once('connect', () => resolve(null)));
    assert.match(error?.message ?? 'connected', /Unauthorized/, `token ${JSON.stringify(token)}`);
    stranger.close();
  }

  // Socket events: each with every payload, the game rooms' names bent, unknown events, extra arguments.
  const socket = connect(sandbox.origin, hostile.token);
  await new Promise((resolve) => socket.once('connect', resolve));
  const payloads = [
    ...Values,
    ...Values.map((room) => ({ room })),
    ...Inherited.map((name) => ({ [name]: Room, room: name })),
    { room: ` ${Room} ` },
    { room: [Room] },
    { room: 'user:' + honest.userId },
  ];
  for (const event of ['JOIN_ROOM', 'LEAVE_ROOM', 'GET_CURRENT_ROUND', 'WALLET_UPDATED', 'constructor', '__proto__'])
    for (const payload of payloads) socket.emit(event, payload, payload, () => {});
  // Events are handled in order: the state that answers this join comes after every one above.
  socket.emit('JOIN_ROOM', { room: Room });
  const stopped = sandbox.exited.then(({ stderr }) => assert.fail(`the sandbox stopped: ${stderr.split('\n').find((l) => /Error/.test(l))}`));
  await Promise.race([next(socket, 'GAME_STATE', () => true, 20000), stopped]);

  // Every route, with and without a token (the hostile player's, and tokens named after inherited keys).
  const statuses = [];
  const tokens = [hostile.token, undefined, ...Inherited];
  for (const [method, endpoint] of Routes) {
    for (const token of tokens.slice(0, method === 'GET' ? tokens.length : 3)) {
      const headers = { 'content-type': 'application/json', ...(token ? { authorization: `Bearer ${token}` } : {}) };
      for (const query of queries) {
        const answer = await fetch(`${sandbox.origin}/api/v1/${endpoint}${query}`, { method: 'GET', headers });
        if (method === 'GET') statuses.push([answer.status, `GET ${endpoint}${query}`]);
        await answer.arrayBuffer();
        if (method !== 'GET') break;
      }
      if (method === 'GET') continue;
      for (const body of bodies()) {
        const answer = await fetch(`${sandbox.origin}/api/v1/${endpoint}`, { method, headers, body });
        statuses.push([answer.status, `${method} ${endpoint} ${body.slice(0, 60)}`]);
        await answer.arrayBuffer();
      }
    }
  }
  // The profile form with members named after inherited keys.
  for (const name of Inherited) {
    const form = new FormData();
    form.append(name, 'x');
    form.append('fullName', name);
    form.append('profileImage', new Blob([name]), `${name}.png`);
    const answer = await fetch(`${sandbox.origin}/api/v1/auth/user-profile-update`, { method: 'POST', headers: { authorization: `Bearer ${hostile.token}` }, body: form });
    statuses.push([answer.status, `profile form ${name}`]);
    await answer.arrayBuffer();
  }

  // The pages outside the API: payment links bent in every way, pictures and uploads by odd names.
  const offers = (await sandbox.api('GET', 'deposit/chfs-history', { token: (await guest(sandbox)).token })).body;
  assert.equal(offers.success, false, 'a guest gets no pay links, so the ones below are all forged');
  const ticket = 'eyJ1IjoiMTAwMDAwMDEifQ';
  const pages = [
    ...Inherited.map((name) => `/pay/${name}`), `/pay/${ticket}.${encodeURIComponent('€'.repeat(22))}`, `/pay/${ticket}.${'a'.repeat(22)}`,
    '/pay/%E0%A4%A', '/pay/%E0%A4%A/cancel', '/pay/a.b.c', `/pay/${'.'.repeat(5000)}`, '/avatars/__proto__', '/avatars/constructor',
    '/uploads/%E0%A4%A', '/uploads/..%2fstate.json', '/success?orderId[]=x', '/cancel?orderId[__proto__]=1', '/%E0%A4%A',
  ];
  for (const page of pages)
    for (const method of ['GET', 'POST']) {
      const answer = await fetch(`${sandbox.origin}${page}`, { method, redirect: 'manual' });
      statuses.push([answer.status, `${method} ${page.slice(0, 60)}`]);
      await answer.arrayBuffer();
    }
  const faults = statuses.filter(([status]) => status >= 500 || status === 400);
  assert.deepEqual(faults, [], 'no fault and no 400 (which signs a player out)');

  // The honest player: the server still runs, the table goes on, a bet is taken and settled.
  const round = await next(table, 'ROUND_CREATED');
  const bet = await sandbox.api('POST', 'bet/place', { token: honest.token, body: { selection: 'DRAGON', amount: 100 } });
  assert.equal(bet.body.success, true, bet.body.message);
  await next(table, 'ROUND_SETTLED', (p) => p.roundId === round.roundId);
  assert.equal((await sandbox.api('GET', 'content/all')).status, 200);
  assertMoneyConserved(assert, sandbox);
  await sandbox.stop();
});
