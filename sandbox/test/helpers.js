'use strict';
// Runs the real sandbox as a child process and talks to it as the client does: fetch for REST and
// socket.io-client over Engine.IO 4 long-polling for the games.
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { afterEach } = require('node:test');
const { io } = require('socket.io-client');
const wallet = require('../lib/wallet');

const Server = path.join(__dirname, '..', 'server.js');
const tempDir = () => fs.mkdtempSync(path.join(os.tmpdir(), 'zorvik-sandbox-'));

// Whatever a test leaves open, a failing one included, is closed after it.
const open = { children: new Set(), sockets: new Set() };
afterEach(() => {
  for (const socket of open.sockets) socket.close();
  for (const child of open.children) child.kill('SIGKILL');
  open.sockets.clear();
  open.children.clear();
});

// Starts `node server.js --port 0 --data DIR ...`; resolves once the first line gives the origin.
function startSandbox({ dir = tempDir(), speed = 10, seed, port = 0, crowdRate, otpWait } = {}) {
  const args = [Server, '--port', String(port), '--data', dir, '--speed', String(speed)];
  if (seed !== undefined) args.push('--seed', String(seed));
  if (crowdRate !== undefined) args.push('--crowd-rate', String(crowdRate));
  if (otpWait !== undefined) args.push('--otp-wait', String(otpWait));
  const child = spawn(process.execPath, args, { stdio: ['ignore', 'pipe', 'pipe'] });
  open.children.add(child);
  child.on('exit', () => open.children.delete(child));
  const lines = [];
  const waiters = [];
  let buffered = '';
  child.stdout.on('data', (chunk) => {
    buffered += chunk;
    for (let i; (i = buffered.indexOf('\n')) >= 0; ) {
      lines.push(buffered.slice(0, i));
      buffered = buffered.slice(i + 1);
      for (const w of [...waiters]) w();
    }
  });
  let stderr = '';
  child.stderr.on('data', (chunk) => (stderr += chunk));
  const exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal, stderr })));

  // Resolves once `found()` gives a value, checked after every printed line.
  const waitUntil = (found, what, ms = 5000) =>
    new Promise((resolve, reject) => {
      const check = () => {
        const value = found();
        if (value === undefined) return;
        waiters.splice(waiters.indexOf(check), 1);
        clearTimeout(timer);
        resolve(value);
      };
      const timer = setTimeout(() => {
        waiters.splice(waiters.indexOf(check), 1);
        reject(new Error(`no ${what}; stderr: ${stderr}`));
      }, ms);
      waiters.push(check);
      check();
    });
  const waitForLine = (pattern, ms) => waitUntil(() => lines.find((l) => pattern.test(l)), `line like ${pattern}`, ms);
  const sms = (mobile) => lines.filter((l) => l.startsWith(`SMS to +91 ${mobile}: `));

  return Promise.race([waitForLine(/listening on/), exited.then((e) => Promise.reject(new Error(`sandbox exited: ${e.stderr}`)))]).then((line) => {
    const origin = line.split(' ').pop();
    const sandbox = {
      dir,
      origin,
      lines,
      exited,
      waitForLine,
      smsCount: (mobile) => sms(mobile).length,
      // The code of the sandbox's nth (from 0) SMS to `mobile`, waiting for it when needed.
      otpFor: (mobile, nth) => waitUntil(() => sms(mobile)[nth]?.match(/: (\d{6}) /)[1], `SMS ${nth} to ${mobile}`),
      api: (method, endpoint, { body, token, raw } = {}) => request(origin, method, endpoint, { body, token, raw }),
      state: () => JSON.parse(fs.readFileSync(path.join(dir, 'state.json'), 'utf8')),
      stop: () => (child.kill('SIGTERM'), exited),
      kill: () => (child.kill('SIGKILL'), exited),
    };
    return sandbox;
  });
}

async function request(origin, method, endpoint, { body, token, raw }) {
  const headers = { accept: 'application/json' };
  if (body !== undefined) headers['content-type'] = 'application/json';
  if (token) headers.authorization = `Bearer ${token}`;
  const response = await fetch(`${origin}/api/v1/${endpoint}`, { method, headers, body: raw ?? (body === undefined ? undefined : JSON.stringify(body)), redirect: 'manual' });
  const text = await response.text();
  return { status: response.status, body: text ? JSON.parse(text) : null };
}

async function guest(sandbox, deviceId = `device-${Math.random().toString(16).slice(2)}`) {
  const { body } = await sandbox.api('POST', 'auth/guest-login', { body: { deviceId, deviceName: 'Test phone' } });
  return { token: body.token, userId: body.data.user.userId };
}

// A signed-in player by mobile, through send-otp, the printed SMS and verify-otp.
async function signIn(sandbox, mobile) {
  const nth = sandbox.smsCount(mobile);
  await sandbox.api('POST', 'auth/send-otp', { body: { mobile, type: 'LOGIN' } });
  const otp = await sandbox.otpFor(mobile, nth);
  const { body } = await sandbox.api('POST', 'auth/verify-otp', { body: { mobile, otp } });
  return { token: body.data.accessToken, userId: body.data.user.userId };
}

// A socket as the client opens it: polling only, the token in the auth object, no reconnection.
// Every event is recorded in `socket.seen` as [name, payload, time].
function connect(origin, token, room) {
  const socket = io(origin, { path: '/socket.io', transports: ['polling'], upgrade: false, reconnection: false, forceNew: true, auth: { token } });
  open.sockets.add(socket);
  socket.seen = [];
  socket.onAny((name, payload) => socket.seen.push([name, payload, Date.now()]));
  if (room) socket.on('connect', () => socket.emit('JOIN_ROOM', { room }));
  return socket;
}

// The next `name` event (after those already seen, unless `past`) whose payload passes `test`.
function next(socket, name, test = () => true, ms = 8000) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => {
      socket.off(name, handler);
      reject(new Error(`no ${name} within ${ms} ms`));
    }, ms);
    const handler = (payload) => {
      if (!test(payload)) return;
      clearTimeout(timer);
      socket.off(name, handler);
      resolve(payload);
    };
    socket.on(name, handler);
  });
}

const playable = (w) => w.depositBalance + w.winningBalance + w.bonusBalance + w.cashbackBalance;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Every player's buckets equal the sum of its ledger, in the state on disk.
function assertMoneyConserved(assert, sandbox) {
  for (const user of Object.values(sandbox.state().users)) assert.ok(wallet.audit(user), `ledger of ${user.id} explains its wallet`);
}

module.exports = { startSandbox, tempDir, guest, signIn, connect, next, playable, sleep, assertMoneyConserved };
