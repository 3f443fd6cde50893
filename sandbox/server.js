'use strict';
// ZORVIK sandbox: the play-money stand-in for the game server and the payment provider.
//   node sandbox/server.js --port N --data DIR [--seed N] [--speed FACTOR] [--crowd-rate BETS] [--otp-wait SECONDS]
// --otp-wait shortens the wait between two one-time passwords to one number, for tests.
// Listens on 127.0.0.1 only; port 0 picks a free port. The first line printed holds the origin.
const http = require('node:http');
const path = require('node:path');
const { EventEmitter } = require('node:events');
const express = require('express');
const { Store } = require('./lib/store');
const { Accounts } = require('./lib/accounts');
const { Cashier } = require('./lib/cashier');
const { DragonTiger } = require('./lib/dragonTiger');
const { Soarix } = require('./lib/soarix');
const { api } = require('./lib/api');
const { payPages } = require('./lib/payPages');
const { createRealtime, attachGames } = require('./lib/realtime');
const { vipAvatars } = require('./lib/pictures');
const { sendError, Malformed } = require('./lib/http');
const { stream } = require('./lib/random');
const wallet = require('./lib/wallet');

const Usage = 'usage: node sandbox/server.js --port N --data DIR [--seed N] [--speed FACTOR] [--crowd-rate BETS] [--otp-wait SECONDS]';

function fail(message) {
  console.error(`ZORVIK sandbox: ${message}`);
  process.exit(1);
}

function parseArgs(argv) {
  const options = { port: 8765, data: '', seed: undefined, speed: 1, crowdRate: 0, otpWait: undefined };
  for (let i = 0; i < argv.length; i += 2) {
    const [name, value] = [argv[i], argv[i + 1]];
    if (value === undefined) fail(`${name} needs a value.\n${Usage}`);
    if (name === '--port' && /^\d+$/.test(value) && Number(value) <= 65535) options.port = Number(value);
    else if (name === '--data') options.data = path.resolve(value);
    else if (name === '--seed' && /^-?\d+$/.test(value)) options.seed = Number(value);
    else if (name === '--speed' && Number(value) > 0 && Number(value) <= 1000) options.speed = Number(value);
    else if (name === '--crowd-rate' && /^\d+$/.test(value) && Number(value) <= 5000) options.crowdRate = Number(value);
    else if (name === '--otp-wait' && /^\d+$/.test(value) && Number(value) <= 3600) options.otpWait = Number(value);
    else fail(`bad option ${name} ${value}\n${Usage}`);
  }
  if (!options.data) fail(`--data DIR is required.\n${Usage}`);
  return options;
}

function start({ port, data, seed, speed, crowdRate, otpWait }) {
  let store;
  try {
    store = new Store(data);
  } catch (error) {
    fail(error.message);
  }
  const httpServer = http.createServer();
  httpServer.once('error', (error) => fail(error.code === 'EADDRINUSE' ? `port ${port} is already in use on 127.0.0.1.` : error.message));
  httpServer.listen(port, '127.0.0.1', () => {
    const origin = `http://127.0.0.1:${httpServer.address().port}`;
    const bus = new EventEmitter();
    const accounts = new Accounts({ store, origin, bus, otpWaitMs: otpWait === undefined ? undefined : otpWait * 1000 });
    const cashier = new Cashier({ store, accounts, origin, bus });
    // Money held in bets that are not settled yet, shown as lockedBalance.
    const walletOf = (user) => {
      const open = [...store.state.dragonTiger.openBets, ...store.state.soarix.openBets.filter((b) => !b.cashedOut)];
      return wallet.walletPayload(user, open.filter((b) => b.userId === user.id).reduce((sum, b) => sum + b.amount, 0));
    };
    let app = null; // built below; registered first so that Socket.IO passes it every other request
    httpServer.on('request', (req, res) => app(req, res));
    const io = createRealtime(httpServer, { accounts });
    const dragonTiger = new DragonTiger({ store, accounts, bus, io, speed, crowdRate, origin, walletOf, random: { cards: stream(seed, 'dragon-tiger cards'), crowd: stream(seed, 'dragon-tiger crowd') } });
    const soarix = new Soarix({ store, accounts, bus, io, speed, walletOf, random: stream(seed, 'soarix crash points') });

    app = express();
    app.disable('x-powered-by');
    app.use(express.json({ limit: '64kb' }));
    app.use('/api/v1', api({ accounts, cashier, dragonTiger, soarix, walletOf }));
    app.use(payPages({ cashier }));
    const avatars = vipAvatars();
    app.get('/avatars/:file', (req, res) => (avatars.has(req.params.file) ? res.type('png').send(avatars.get(req.params.file)) : res.sendStatus(404)));
    app.use('/uploads', express.static(store.uploadsDir, { index: false, dotfiles: 'deny' }));
    app.use((req, res) => res.status(404).json({ success: false, message: 'Not found.', error: 'NOT_FOUND' }));
    // Bodies that do not parse (or are too large) and paths that do not decode are malformed requests: 422, never 400.
    app.use((error, req, res, next) => {
      if (error.type) return sendError(res, new Malformed(`The request body could not be read (${error.type}).`));
      if (error instanceof URIError || error.status === 400) return sendError(res, new Malformed('The request path could not be read.'));
      sendError(res, error);
    });
    attachGames(io, { games: { DRAGON_TIGER_ROOM: dragonTiger, SOARIX_ROOM: soarix }, bus, walletOf, accounts });

    console.log(`ZORVIK sandbox listening on ${origin}`);
    console.log(`  REST ${origin}/api/v1/  socket ${origin} (path /socket.io)  payment host 127.0.0.1`);
    console.log(`  data ${data}  speed x${speed}${seed === undefined ? '' : `  seed ${seed}`}${crowdRate ? `  crowd ${crowdRate} bets/s` : ''}${otpWait === undefined ? '' : `  OTP wait ${otpWait} s`}`);
    console.log('  demo mobiles: 9876543210 (Aarav Sharma, bank bound, winnings), 9123456780 (Priya Nair); one-time passwords print here as "SMS to +91 ..."');
    accounts.seedDemoPlayers();
    dragonTiger.start();
    soarix.start();
    store.flushSync(); // the demo players and the refunds are on disk before the first request

    const stop = () => {
      dragonTiger.stop();
      soarix.stop();
      io.close();
      httpServer.close();
      // The write under way ends first, so that nothing older lands after the last one.
      store.saved().finally(() => {
        if (store.written < store.generation) store.flushSync();
        process.exit(0);
      });
    };
    process.on('SIGINT', stop);
    process.on('SIGTERM', stop);
  });
}

start(parseArgs(process.argv.slice(2)));
