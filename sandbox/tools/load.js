'use strict';
// A bounded load run on loopback: a data folder with many guest accounts, a sandbox on it, a crowd of
// clients signing in as new guests as fast as they can, and one honest player who reads content/all and
// watches a Soarix flight. Prints what the honest player met. Stops by itself after --seconds.
//   node sandbox/tools/load.js [--accounts 11500] [--clients 20] [--seconds 25]
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { io } = require('socket.io-client');
const { prefill } = require('../test/prefill');
const { stream } = require('../lib/random');
const { drawCrashPoint } = require('../lib/soarix');

const options = { accounts: 11500, clients: 20, seconds: 25 };
for (let i = 2; i < process.argv.length; i += 2) {
  const name = process.argv[i].replace(/^--/, '');
  if (!(name in options) || !/^\d+$/.test(process.argv[i + 1] ?? '')) throw new Error(`bad option ${process.argv[i]}`);
  options[name] = Math.min(Number(process.argv[i + 1]), name === 'seconds' ? 120 : name === 'clients' ? 100 : 100000);
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)] ?? NaN;
const round = (ms) => Math.round(ms * 10) / 10;

// A seed whose first Soarix flight lasts at least 10 s (crash at 6x or more), so that one whole flight
// falls inside the run.
function longFlightSeed() {
  for (let seed = 1; ; seed++) if (drawCrashPoint(stream(seed, 'soarix crash points')) >= 6) return seed;
}

function startServer(dir) {
  const args = [path.join(__dirname, '..', 'server.js'), '--port', '0', '--data', dir, '--seed', String(longFlightSeed())];
  const child = spawn(process.execPath, args, { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let text = '';
    child.stdout.on('data', (chunk) => {
      text += chunk;
      const found = /listening on (\S+)/.exec(text);
      if (found) resolve({ child, origin: found[1] });
    });
    child.on('exit', () => reject(new Error('the sandbox exited')));
  });
}

async function main() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zorvik-load-'));
  const token = prefill(dir, options.accounts);
  const { child, origin } = await startServer(dir);
  const endAt = Date.now() + options.seconds * 1000;
  const running = () => Date.now() < endAt;

  // The honest player: a Soarix table, and content/all read again as soon as it is answered.
  const socket = io(origin, { path: '/socket.io', transports: ['polling'], upgrade: false, reconnection: false, auth: { token } });
  const ticks = [];
  let connectedAfterMs = NaN;
  const connectStarted = Date.now();
  socket.on('connect', () => (connectedAfterMs = Date.now() - connectStarted));
  socket.on('SOARIX_MULTIPLIER', (p) => ticks.push([p.roundId, Date.now()]));
  socket.on('connect', () => socket.emit('JOIN_ROOM', { room: 'SOARIX_ROOM' }));
  const reads = [];
  const honest = (async () => {
    while (running()) {
      const started = performance.now();
      await (await fetch(`${origin}/api/v1/content/all`)).text();
      reads.push(performance.now() - started);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  })();

  // The crowd: each client signs in as a new guest again and again.
  let logins = 0;
  const crowd = Array.from({ length: options.clients }, async (_, c) => {
    for (let n = 0; running(); n++) {
      const response = await fetch(`${origin}/api/v1/auth/guest-login`, {
        method: 'POST',
        headers: { 'content-type': 'application/json' },
        body: JSON.stringify({ deviceId: `load-${c}-${n}-${Math.random().toString(16).slice(2)}`, deviceName: 'Load phone' }),
      });
      await response.text();
      if (response.ok) logins++;
    }
  });
  await Promise.all([honest, ...crowd]);
  socket.close();

  // Gaps between multiplier events of one flight: 100 ms when the flight is told on time.
  const gaps = [];
  for (let i = 1; i < ticks.length; i++) if (ticks[i][0] === ticks[i - 1][0]) gaps.push(ticks[i][1] - ticks[i - 1][1]);
  const file = path.join(dir, 'state.json');
  const stateText = fs.readFileSync(file, 'utf8');
  const state = JSON.parse(stateText);
  const started = performance.now();
  JSON.stringify(state);
  const stringifyMs = performance.now() - started;
  child.kill('SIGTERM');
  await new Promise((resolve) => child.once('exit', resolve));
  console.log(
    JSON.stringify(
      {
        ...options,
        logins,
        contentAll: { reads: reads.length, medianMs: round(median(reads)), worstMs: round(Math.max(...reads)) },
        soarix: { connectedAfterMs, multiplierEvents: ticks.length, medianGapMs: median(gaps), worstGapMs: Math.max(...gaps) },
        stateFile: { megabytes: Math.round(stateText.length / 1e5) / 10, users: Object.keys(state.users).length, sessions: Object.keys(state.sessions).length, stringifyMs: round(stringifyMs) },
      },
      null,
      1,
    ),
  );
  fs.rmSync(dir, { recursive: true, force: true });
}

main().then(
  () => process.exit(0),
  (error) => {
    console.error(error);
    process.exit(1);
  },
);
