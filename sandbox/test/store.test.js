'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { Store } = require('../lib/store');
const { tempDir } = require('./helpers');

// The state as plain JSON, the way the file must hold it.
const plain = (state) => JSON.parse(JSON.stringify(state));
const onDisk = (store) => JSON.parse(fs.readFileSync(path.join(store.dir, 'state.json'), 'utf8'));

test('the file always holds the state of one moment: rows set, deleted and touched since the last write, and none other', async () => {
  const store = new Store(tempDir());
  const { state } = store;
  for (const name of ['__proto__', 'constructor', 'a']) {
    state.users[name] = { id: name, wallet: { bonus: 1 } };
    state.devices[name] = name;
  }
  state.sessions.s1 = { userId: 'a' };
  store.commit();
  await store.saved();
  assert.deepEqual(onDisk(store), plain(state));

  // A burst: a row changed in place after a lookup, rows deleted and added, a small member changed.
  state.users.a.wallet.bonus = 2;
  store.touch('a');
  delete state.devices.constructor;
  delete state.sessions.s1;
  state.sessions.s2 = { userId: '__proto__' };
  state.nextUserNumber = 7;
  for (let i = 0; i < 5; i++) store.commit();
  const burst = store.saved();
  state.users.__proto__.wallet.bonus = 3; // a change once the burst has asked for its write
  store.touch('__proto__');
  store.commit();
  await burst;
  await store.saved();
  assert.deepEqual(onDisk(store), plain(state));

  // Read back, a table keyed by "__proto__" finds that row and nothing inherited.
  const again = new Store(store.dir);
  assert.equal(again.state.users.__proto__.wallet.bonus, 3);
  assert.equal(again.state.devices.constructor, undefined);
  assert.equal(again.state.sessions.toString, undefined);
  assert.deepEqual(plain(again.state), plain(state));
});
