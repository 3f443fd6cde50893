// The reference for our socket client: the socket.io-client package, long-polling only, receiving the same
// bursts from the same server.  node burst-reference.mjs ORIGIN TOKEN [EVENTS]
// Speaks as zorvik-bench-socket does: after a first burst that goes untimed it prints {"ready":true}; each line
// read from standard input asks for one burst, answered with {"ms":N}, from the emit to the last event handled.
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';

const require = createRequire(join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'sandbox', 'package.json'));
const { io } = require('socket.io-client');

const [origin, token, events = '10000'] = process.argv.slice(2);
const socket = io(origin, { path: '/socket.io', transports: ['polling'], upgrade: false, reconnection: false, forceNew: true, auth: { token } });
let received = 0;
let emittedAt = 0n;
let warming = true;
let asked = 0;
let running = false;
let inputEnded = false;
const next = () => {
  if (running) return;
  if (asked > 0) {
    --asked;
    running = true;
    received = 0;
    emittedAt = process.hrtime.bigint();
    socket.emit('burst', Number(events));
  } else if (inputEnded) {
    socket.close();
    process.exit(0);
  }
};
socket.on('tick', (tick) => {
  if (tick && tick.i !== undefined && ++received === Number(events)) {
    const ms = Number(process.hrtime.bigint() - emittedAt) / 1e6;
    running = false;
    console.log(JSON.stringify(warming ? { ready: true } : { ms: Number(ms.toFixed(1)) }));
    warming = false;
    next();
  }
});
socket.on('connect', () => {
  asked += 1;  // the untimed first burst
  next();
});
socket.on('connect_error', (error) => {
  console.error(`no connection: ${error.message}`);
  process.exit(1);
});
const input = createInterface({ input: process.stdin });
input.on('line', () => {
  asked += 1;
  if (!warming) next();
});
input.on('close', () => {
  inputEnded = true;
  if (!warming) next();
});
setTimeout(() => {
  console.error('the bursts did not all come within ten minutes');
  process.exit(1);
}, 600000);
