// The reference for our socket client: the socket.io-client package, long-polling only, receiving the same
// burst from the same server.  node burst-reference.mjs ORIGIN TOKEN [EVENTS [RUNS]]
// Prints one JSON line: the milliseconds of each run, from the emit to the last event handled, after a first
// burst that goes untimed, as our client's does.
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const require = createRequire(join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'sandbox', 'package.json'));
const { io } = require('socket.io-client');

const [origin, token, events = '10000', runs = '3'] = process.argv.slice(2);
const socket = io(origin, { path: '/socket.io', transports: ['polling'], upgrade: false, reconnection: false, forceNew: true, auth: { token } });
const times = [];
let received = 0;
let emittedAt = 0n;
let warming = true;
const burst = () => {
  received = 0;
  emittedAt = process.hrtime.bigint();
  socket.emit('burst', Number(events));
};
socket.on('tick', (tick) => {
  if (tick && tick.i !== undefined && ++received === Number(events)) {
    if (warming) {
      warming = false;
      return burst();
    }
    times.push(Number(process.hrtime.bigint() - emittedAt) / 1e6);
    if (times.length < Number(runs)) return burst();
    console.log(JSON.stringify({ ms: times.map((ms) => Number(ms.toFixed(1))) }));
    socket.close();
    process.exit(0);
  }
});
socket.on('connect', burst);
socket.on('connect_error', (error) => {
  console.error(`no connection: ${error.message}`);
  process.exit(1);
});
setTimeout(() => {
  console.error('the events did not all come within two minutes');
  process.exit(1);
}, 120000);
