'use strict';
// A data folder that already holds `count` guest accounts, each with a session, written in one go as
// if that many guests had come before; and one more guest, whose token is returned.
const { EventEmitter } = require('node:events');
const { Store } = require('../lib/store');
const { Accounts } = require('../lib/accounts');

function prefill(dir, count) {
  const store = new Store(dir);
  const accounts = new Accounts({ store, origin: 'http://127.0.0.1', bus: new EventEmitter(), print: () => {} });
  accounts.seedDemoPlayers();
  for (let i = 0; i < count; i++) accounts.issueToken(accounts.createUser({ deviceId: `prefill-${i}`, deviceName: 'Load phone' }));
  const token = accounts.issueToken(accounts.createUser({ deviceId: 'honest-device', deviceName: 'Honest phone' }));
  store.flushSync();
  return token;
}

module.exports = { prefill };
