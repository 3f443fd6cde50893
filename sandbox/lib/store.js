'use strict';
// The whole sandbox state as one JSON file in the data folder. A change is committed in memory at
// once (callers check and change in one synchronous step) and written to disk in the background:
// commits that come while a write runs are gathered into the next one, so a burst of sign-ins costs
// one write, and no player waits for another's. Each write goes to a temporary file, is flushed to
// the disk and renamed over the old one, so a killed process leaves the state of one moment, whole.
// An answer that reports a change waits for the write that holds it (`saved`), so what a player was
// told survives a kill -9.
//
// Every table keyed by a name from outside is an object without a prototype, so that a key such as
// "__proto__" or "constructor" finds nothing but what was stored under it.
//
// A write does not turn the whole state into text again: each row of a table keeps its bytes, made
// again only for the rows set or deleted since the last write, and for the players looked up since
// then (`touch`; every change to a player starts with a lookup). One-time passwords and heartbeats
// live in memory only: a restart forgets them.
const fs = require('node:fs');
const path = require('node:path');
const crypto = require('node:crypto');

const Tables = ['users', 'sessions', 'devices', 'mobiles', 'referralCodes', 'tickets'];
const RetryMs = 1000;
const BuffersPerWrite = 1000; // below the system's limit of buffers for one write
const Comma = Buffer.from(',');

// A table: its rows without a prototype, seen through a proxy that notes every key set or deleted,
// and the bytes kept of each row.
function table(entries = {}) {
  const rows = Object.assign(Object.create(null), entries);
  const changed = new Set(Object.keys(rows));
  const note = (key) => typeof key === 'string' && changed.add(key);
  const view = new Proxy(rows, {
    set: (target, key, value) => (note(key), Reflect.set(target, key, value)),
    deleteProperty: (target, key) => (note(key), Reflect.deleteProperty(target, key)),
    defineProperty: (target, key, descriptor) => (note(key), Reflect.defineProperty(target, key, descriptor)),
  });
  return { rows, changed, bytes: new Map(), parts: null, view };
}

// The bytes of `"key":value` of each row changed since the last call, then of the whole table
// (kept as they are while no row changes).
function tableBytes(name, table) {
  const { rows, changed, bytes } = table;
  if (table.parts && !changed.size) return table.parts;
  for (const key of changed) {
    if (Object.hasOwn(rows, key)) bytes.set(key, Buffer.from(`${JSON.stringify(key)}:${JSON.stringify(rows[key])}`));
    else bytes.delete(key);
  }
  changed.clear();
  const parts = [Buffer.from(`,${JSON.stringify(name)}:{`)];
  for (const row of bytes.values()) parts.push(row, Comma);
  if (bytes.size) parts.pop();
  parts.push(Buffer.from('}'));
  table.parts = parts;
  return parts;
}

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
    this.tables = new Map(Tables.map((name) => [name, table(this.state[name])]));
    for (const [name, { view }] of this.tables) this.state[name] = view;
    this.generation = 0; // commits so far
    this.written = 0; // the last commit on disk
    this.waiting = []; // [generation, resolve, reject] of `saved` calls
    this.writing = false;
    this.flushSync();
  }

  get uploadsDir() {
    return path.join(this.dir, 'uploads');
  }

  // Marks a player's record as possibly changed, to be turned into text again by the next write.
  touch(id) {
    const users = this.tables.get('users');
    if (typeof id === 'string' && Object.hasOwn(users.rows, id)) users.changed.add(id);
  }

  // Asks for a write of the state as it is now; returns at once.
  commit() {
    this.generation++;
    if (!this.writing) {
      this.writing = true;
      setImmediate(() => this.writeLoop());
    }
  }

  // Resolves once every commit made so far is on disk.
  saved() {
    if (this.written >= this.generation) return Promise.resolve();
    return new Promise((resolve, reject) => this.waiting.push([this.generation, resolve, reject]));
  }

  async writeLoop() {
    while (this.written < this.generation) {
      const generation = this.generation;
      try {
        await this.write(this.bytes());
      } catch (error) {
        console.error(`sandbox: cannot save ${this.file}: ${error.message}; trying again`);
        for (const [, , reject] of this.waiting.splice(0)) reject(error);
        await new Promise((resolve) => setTimeout(resolve, RetryMs));
        continue;
      }
      this.written = generation;
      this.waiting = this.waiting.filter(([wanted, resolve]) => (wanted <= generation ? (resolve(), false) : true));
    }
    this.writing = false;
  }

  async write(parts) {
    const temp = `${this.file}.tmp`;
    const handle = await fs.promises.open(temp, 'w');
    try {
      for (let i = 0; i < parts.length; i += BuffersPerWrite) await handle.writev(parts.slice(i, i + BuffersPerWrite));
      await handle.sync();
    } finally {
      await handle.close();
    }
    await fs.promises.rename(temp, this.file);
  }

  // Writes everything now, before the process starts serving or stops.
  flushSync() {
    const temp = `${this.file}.now.tmp`;
    const fd = fs.openSync(temp, 'w');
    try {
      fs.writeFileSync(fd, Buffer.concat(this.bytes()));
      fs.fsyncSync(fd);
    } finally {
      fs.closeSync(fd);
    }
    fs.renameSync(temp, this.file);
    this.written = this.generation;
  }

  // The file's bytes: the small members of the state as they are, then each table from its rows' bytes.
  bytes() {
    const small = Object.fromEntries(Object.entries(this.state).filter(([name]) => !this.tables.has(name)));
    const parts = [Buffer.from(JSON.stringify(small).slice(0, -1))];
    for (const [name, rows] of this.tables) for (const part of tableBytes(name, rows)) parts.push(part);
    parts.push(Buffer.from('}'));
    return parts;
  }
}

module.exports = { Store };
