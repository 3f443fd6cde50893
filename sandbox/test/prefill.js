'use strict';
// A data folder that already holds `count` guest accounts, each with a session, written in one go as
// if that many guests had come before; and one more guest, whose token is returned.
const { EventEmitter } = require('node:events');
const fs = require('node:fs');
const { Store } = require('../lib/store');
const { Accounts } = require('../lib/accounts');

function prefill(dir, count) {
  const { state, file } = new Store(dir);
  const unsaved = { state, uploadsDir: dir, touch() {}, commit() {} };
  const accounts = new Accounts({ store: unsaved, origin: 'http://127.0.0.1', bus: new EventEmitter(), print: () => {} });
  accounts.seedDemoPlayers();
  for (let i = 0; i < count; i++) accounts.issueToken(accounts.createUser({ deviceId: `prefill-${i}`, deviceName: 'Load phone' }));
  const token = accounts.issueToken(accounts.createUser({ deviceId: 'honest-device', deviceName: 'Honest phone' }));
  fs.writeFileSync(file, JSON.stringify(state));
  return token;
}

module.exports = { prefill };
