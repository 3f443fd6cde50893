'use strict';
// The whole sandbox state as one JSON file in the data folder. Every change that matters is
// committed before it is answered, by writing a temporary file and renaming it over the old one,
// so a restart finds either the state before a request or the state after it, never half of one.
// One-time passwords and heartbeats live in memory only: a restart forgets them.
const fs = require('node:fs');
const path = require('node:path');
const crypto = require('node:crypto');

function emptyState() {
  return {
    version: 1,
    secret: crypto.randomBytes(32).toString('hex'), // signs payment tickets
    nextUserNumber: 10000001,
    users: {}, // by user id
    sessions: {}, // sha256 of a token -> { userId, createdAt }
    devices: {}, // guest device id -> user id
    mobiles: {}, // 10-digit mobile -> user id
    referralCodes: {}, // code -> user id
    tickets: {}, // payment ticket nonce -> { orderId, status }, so a ticket is paid or cancelled once
    dragonTiger: { nextRound: 1, openBets: [], history: [] },
    soarix: { nextRound: 1, openBets: [], history: [] },
  };
}

class Store {
  constructor(dir) {
    this.dir = dir;
    this.file = path.join(dir, 'state.json');
    fs.mkdirSync(path.join(dir, 'uploads'), { recursive: true });
    try {
      this.state = fs.existsSync(this.file) ? JSON.parse(fs.readFileSync(this.file, 'utf8')) : emptyState();
    } catch (error) {
      throw new Error(`cannot read ${this.file}: ${error.message}`);
    }
    this.commit();
  }

  get uploadsDir() {
    return path.join(this.dir, 'uploads');
  }

  // Synchronous, so that nothing else runs between a change and its commit. No fsync: the rename is
  // atomic for a stopped or killed process, which is what a sandbox must survive (not a power cut).
  commit() {
    const temp = `${this.file}.tmp`;
    fs.writeFileSync(temp, JSON.stringify(this.state));
    fs.renameSync(temp, this.file);
  }
}

module.exports = { Store };
