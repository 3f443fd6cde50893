// A hostile network between the app and the server: an HTTP proxy that, on a seeded schedule, drops requests
// (the client's connection closes before anything reaches the server), stalls them (held for seconds, then
// passed on), and cuts them (passed on, the server answers, and the client's connection closes before the
// answer arrives: the case in which a client that resends would bet twice). REST and the socket's long-polling
// requests alike go through it. Each request that it takes is kept with its fate and, for a POST, the server's
// answer, so that a journey can tell what became of every bet.
import http from 'node:http';

// A small seeded generator (mulberry32), so that a failing schedule can be played again.
function seeded(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

export const Calm = { drop: 0, stall: 0, cut: 0 };

export async function startProxy({ target, seed = 1, rates = { drop: 0.06, stall: 0.08, cut: 0.06 }, stallMs = [500, 4000] }) {
  const random = seeded(seed);
  const stats = { passed: 0, dropped: 0, stalled: 0, cut: 0, failed: 0 };
  // Every request taken, in the order taken: method, path and fate: 'pending', then 'dropped', 'abandoned' (the
  // client left during a stall), 'refused' (the server was down), 'lost' (the server went down while it had the
  // request), 'cut' or 'passed'; with the status and, for a POST, the text of the server's answer.
  const requests = [];
  let current = { ...rates };
  const sockets = new Set();

  const pass = (request, response, body, cutAnswer, entry) => {
    const upstream = http.request(new URL(request.url, target), {
      method: request.method,
      headers: { ...request.headers, host: new URL(target).host },
    }, (answer) => {
      const chunks = [];
      if (request.method === 'POST') answer.on('data', (chunk) => chunks.push(chunk));
      answer.on('end', () => {
        Object.assign(entry, { fate: cutAnswer ? 'cut' : 'passed', status: answer.statusCode });
        entry.answer = Buffer.concat(chunks).toString('utf8');
        if (cutAnswer) request.socket.destroy();
      });
      if (cutAnswer) return answer.resume();
      response.writeHead(answer.statusCode, answer.headers);
      answer.pipe(response);
    });
    upstream.on('error', (error) => {
      // The server is down: the client sees its connection close, as it would without the proxy.
      stats.failed++;
      entry.fate = error.code === 'ECONNREFUSED' ? 'refused' : 'lost';
      request.socket.destroy();
    });
    upstream.end(body);
  };

  const server = http.createServer((request, response) => {
    const chunks = [];
    request.on('data', (chunk) => chunks.push(chunk));
    request.on('end', () => {
      const body = Buffer.concat(chunks);
      const entry = { method: request.method, path: request.url, fate: 'pending', status: 0, answer: '' };
      requests.push(entry);
      const roll = random();
      if (roll < current.drop) {
        stats.dropped++;
        entry.fate = 'dropped';
        return request.socket.destroy();
      }
      if (roll < current.drop + current.stall) {
        stats.stalled++;
        const [low, high] = stallMs;
        return setTimeout(() => {
          if (request.socket.destroyed) entry.fate = 'abandoned';
          else pass(request, response, body, false, entry);
        }, low + random() * (high - low));
      }
      if (roll < current.drop + current.stall + current.cut) {
        stats.cut++;
        return pass(request, response, body, true, entry);
      }
      stats.passed++;
      pass(request, response, body, false, entry);
    });
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    stats,
    requests,
    // How many requests whose path `test` accepts have not met their fate yet.
    pending(test) { return requests.filter((entry) => entry.fate === 'pending' && test(entry.path)).length; },
    // Changes the schedule's rates from now on: Calm lets everything through.
    setRates(next) { current = { ...next }; },
    close() {
      for (const socket of sockets) socket.destroy();
      return new Promise((resolve) => server.close(resolve));
    },
  };
}
