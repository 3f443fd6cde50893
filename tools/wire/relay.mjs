// A loopback relay between the app and the server that notes when each request has wholly arrived, on the
// monotonic clock that zorvik-drive's `releasedAt` reads, so that a tap can be timed to the wire.
import http from 'node:http';

export function now() {
  return Number(process.hrtime.bigint()) / 1e6;  // milliseconds
}

// Starts a relay to `target` (an http origin); `arrivals` fills with { method, path, at } in arrival order.
export async function startRelay(target) {
  const arrivals = [];
  const agent = new http.Agent({ keepAlive: true });
  const server = http.createServer((request, response) => {
    const chunks = [];
    request.on('data', (chunk) => chunks.push(chunk));
    request.on('end', () => {
      arrivals.push({ method: request.method, path: request.url, at: now() });
      const onward = http.request(`${target}${request.url}`,
        { method: request.method, headers: request.headers, agent }, (answer) => {
          response.writeHead(answer.statusCode, answer.headers);
          answer.pipe(response);
        });
      onward.on('error', () => response.destroy());
      onward.end(Buffer.concat(chunks));
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    arrivals,
    // The first request to `path` that arrived after `since`.
    arrivalAfter(method, path, since) {
      return arrivals.find((each) => each.method === method && each.path === path && each.at >= since);
    },
    close() {
      server.closeAllConnections();
      server.close();
      agent.destroy();
    },
  };
}
