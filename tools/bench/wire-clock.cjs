'use strict';
// Loaded into the play-money server with `node --require`: prints, for every REST request, the moment its
// whole body had reached the server, on the monotonic clock, as "wire NANOSECONDS METHOD PATH". The server's
// own code is untouched; this listener is only put ahead of its own.
const http = require('node:http');

const createServer = http.createServer;
http.createServer = function (...args) {
  const server = createServer.apply(this, args);
  server.prependListener('request', (request) => {
    if (!request.url.startsWith('/api/')) return;
    request.once('end', () => console.log(`wire ${process.hrtime.bigint()} ${request.method} ${request.url}`));
  });
  return server;
};
