// A server that sends what is heavy to show, as large as the app takes it: VIP seats whose avatars are PNGs of
// 4096 pixels a side, an SVG behind a picture's address, a seat's name of 5,000 flags, a lobby avatar of 4096
// pixels and a mail box of 8 MB, its titles 1,800 joined emoji each. The window answers within half a second
// throughout, and the app holds less than 100 MB more than it did at a plain table and lobby.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import http from 'node:http';
import { deflateSync } from 'node:zlib';
import { readFileSync } from 'node:fs';
import { Journey } from './harness.mjs';

const Table = 'DragonTigerGameManager';
const BodyBound = 8 * 1024 * 1024;

function crc32(bytes) {
  let crc = 0xffffffff;
  for (const byte of bytes) {
    crc ^= byte;
    for (let bit = 0; bit < 8; bit++) crc = (crc >>> 1) ^ (0xedb88320 & -(crc & 1));
  }
  return (crc ^ 0xffffffff) >>> 0;
}

// A PNG of `side` x `side` pixels in a few kilobytes: what takes 64 MB once decoded.
function largePng(side) {
  const chunk = (type, data) => {
    const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
    const length = Buffer.alloc(4);
    length.writeUInt32BE(data.length);
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(body));
    return Buffer.concat([length, body, crc]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(side, 0);
  header.writeUInt32BE(side, 4);
  header[8] = 8; // bits a channel
  header[9] = 2; // RGB
  const row = Buffer.alloc(1 + side * 3);
  for (let x = 0; x < side; x++) row.set([x % 256, 120, 255 - (x % 256)], 1 + x * 3);
  const pixels = Buffer.concat(Array.from({ length: side }, () => row));
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
    chunk('IDAT', deflateSync(pixels)), chunk('IEND', Buffer.alloc(0))]);
}

// An SVG of a few kilobytes that takes long to draw: one wide stroke of many segments over 4096 pixels.
function costlySvg(segments) {
  let path = 'M0 0';
  for (let i = 1; i <= segments; i++) path += ` L${(i * 7919) % 4096} ${(i * 104729) % 4096}`;
  return `<svg xmlns="http://www.w3.org/2000/svg" width="4096" height="4096"><path d="${path}" fill="none" ` +
    `stroke="#c33" stroke-width="9"/></svg>`;
}

const family = '\u{1F468}\u200D\u{1F469}\u200D\u{1F467}\u200D\u{1F466}';
const flags = '\u{1F1EE}\u{1F1F3}'.repeat(5000);

// The mail box as large as an answer may be: titles of 1,800 joined emoji first, then plain mails to the bound.
function mailBox() {
  const mails = [];
  let size = 100;
  const add = (mail) => {
    const text = JSON.stringify(mail);
    if (size + text.length * 1.2 + 1 >= BodyBound) return false;
    size += Buffer.byteLength(text) + 1;
    mails.push(mail);
    return true;
  };
  for (let i = 0; i < 150 && add({ _id: `e${i}`, title: family.repeat(1800), content: 'Bonus', createdAt: '2026-12-30T10:00:00Z', is_read: false }); i++);
  for (let i = 0; add({ _id: `m${i}`, title: `Daily bonus ${i}`, content: 'Open the lobby', createdAt: '2026-12-30T10:00:00Z', is_read: i % 2 === 0 }); i++);
  return JSON.stringify({ success: true, message: 'Mails loaded.', data: { system: mails, personal: [] } });
}

// Passes everything to the play-money server; once `hostile` is set, it answers the mail box itself, gives the
// profile and the VIP seats its own pictures, and one seat a name of flags.
async function startFront(target, pictures) {
  const state = { hostile: false, served: {} };
  const server = http.createServer((request, response) => {
    const chunks = [];
    request.on('data', (chunk) => chunks.push(chunk));
    request.on('end', () => {
      const url = new URL(request.url, 'http://x');
      if (url.pathname.startsWith('/heavy/')) {
        const name = url.pathname.split('/').pop();
        state.served[name] = (state.served[name] ?? 0) + 1;
        const body = name.endsWith('.svg') ? pictures.svg : pictures.png;
        response.writeHead(200, { 'Content-Type': name.endsWith('.svg') ? 'image/svg+xml' : 'image/png', 'Content-Length': body.length });
        return response.end(body);
      }
      if (state.hostile && url.pathname === '/api/v1/auth/mails') {
        const body = Buffer.from(pictures.mails);
        response.writeHead(200, { 'Content-Type': 'application/json', 'Content-Length': body.length });
        return response.end(body);
      }
      // Asked for plain bodies, so that they can be rewritten.
      const headers = { ...request.headers, host: new URL(target).host };
      delete headers['accept-encoding'];
      const upstream = http.request(new URL(request.url, target), { method: request.method, headers }, (answer) => {
        const parts = [];
        answer.on('data', (part) => parts.push(part));
        answer.on('end', () => {
          let body = Buffer.concat(parts);
          if (state.hostile) body = Buffer.from(rewrite(url.pathname, body.toString('utf8')));
          const headers = { ...answer.headers, 'content-length': body.length };
          delete headers['transfer-encoding'];
          response.writeHead(answer.statusCode, headers);
          response.end(body);
        });
      });
      upstream.on('error', () => request.socket.destroy());
      upstream.end(Buffer.concat(chunks));
    });
  });
  let origin;
  const rewrite = (path, text) => {
    if (path === '/api/v1/auth/profile')
      return text.replace(/"profileImage":"[^"]*"/, `"profileImage":"${origin}/heavy/lobby.png"`);
    if (!path.startsWith('/socket.io/') || !text.includes('DRAGON_TIGER_VIP_PLAYERS')) return text;
    return text
      .replace(/"profileImage":"[^"]*\/avatars\/([^"/]+)\.png"/g, (_, user) =>
        `"profileImage":"${origin}/heavy/${user}.${user === 'vip-2' ? 'svg' : 'png'}"`)
      .replace(/"displayId":"[^"]*"/, `"displayId":"${flags}"`);
  };
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  origin = `http://127.0.0.1:${server.address().port}`;
  return { origin, state, close: () => new Promise((resolve) => server.close(resolve)) };
}

// The app's resident memory, in MB.
function residentMb(pid) {
  const line = readFileSync(`/proc/${pid}/status`, 'utf8').split('\n').find((l) => l.startsWith('VmRSS:'));
  return Number(line.match(/(\d+)/)[1]) / 1024;
}

test('heavy pictures, names and mails keep the window answering and the memory down', { timeout: 300000 }, async () => {
  const pictures = { png: largePng(4096), svg: costlySvg(500), mails: mailBox() };
  let front;
  const journey = await Journey.start({
    speed: 3,
    front: async (origin) => {
      front = await startFront(origin, pictures);
      return front.origin;
    },
  });
  const figures = {};
  // How long `scene` takes to answer, at worst, while `done` does not hold: the app answers a command once the
  // frame after it has run, so a held window shows here.
  // It goes on for `afterMs` once `done` holds, for what the next frames make of it.
  const slowest = async (done, what, afterMs = 3000, ms = 90000) => {
    let worst = 0;
    const end = Date.now() + ms;
    let doneAt = null;
    while (doneAt === null || Date.now() < doneAt + afterMs) {
      if (doneAt === null && (await done())) doneAt = Date.now();
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
      const start = process.hrtime.bigint();
      await journey.send('scene');
      worst = Math.max(worst, Number(process.hrtime.bigint() - start) / 1e6);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    return Math.round(worst);
  };
  const vipEvents = () => journey.appLog.filter((line) => line.includes('VIP PLAYERS RECEIVED')).length;
  const settle = () => new Promise((resolve) => setTimeout(resolve, 1500));
  try {
    await journey.guestAtTable('dragonTiger', 'DragonTiger');
    let seen = vipEvents();
    await journey.poll('two VIP events at a plain table', () => vipEvents() >= seen + 2, 60);
    await settle();
    figures.plainTableMb = residentMb(journey.app.pid);
    await journey.send(`tap ${Table}.backButton`);
    await journey.scene('Dashboard');
    await settle();
    figures.plainLobbyMb = residentMb(journey.app.pid);

    front.state.hostile = true;
    await journey.send('tap DashboardManager.dragonTigerButton');
    await journey.scene('DragonTiger');
    seen = vipEvents();
    figures.tableSlowestMs = await slowest(async () => vipEvents() >= seen + 4, 'four VIP events of heavy seats');
    await journey.shot('heavy_vip_seats');
    await settle();
    figures.heavyTableMb = residentMb(journey.app.pid);
    figures.seatPictureRequests = { ...front.state.served };
    figures.refusedSvg = journey.appLog.filter((line) => line.includes('VIP Avatar Load Failed -> The picture is not')).length;

    await journey.send(`tap ${Table}.backButton`);
    await journey.scene('Dashboard');
    figures.lobbySlowestMs = await slowest(async () => (front.state.served['lobby.png'] ?? 0) > 0, 'the lobby avatar');
    await journey.send('tap DashboardManager.mailButton');
    const mailsOpen = async () => (await journey.send('get MailPanelController.content')).children > 0;
    figures.mailSlowestMs = await slowest(mailsOpen, 'the mail box of 8 MB');
    figures.mailRows = (await journey.send('get MailPanelController.content')).children;
    await journey.shot('heavy_mail_box');
    await settle();
    figures.heavyLobbyMb = residentMb(journey.app.pid);
    console.log(`figures: ${JSON.stringify(figures)}`);

    assert.ok(figures.tableSlowestMs < 500, `the table held the window ${figures.tableSlowestMs} ms`);
    assert.ok(figures.lobbySlowestMs < 500, `the lobby avatar held the window ${figures.lobbySlowestMs} ms`);
    assert.ok(figures.mailSlowestMs < 500, `the mail box held the window ${figures.mailSlowestMs} ms`);
    assert.ok(figures.heavyTableMb - figures.plainTableMb < 100, `the heavy seats took ${figures.heavyTableMb - figures.plainTableMb} MB more`);
    assert.ok(figures.heavyLobbyMb - figures.plainTableMb < 100, `the heavy lobby took ${figures.heavyLobbyMb - figures.plainTableMb} MB more`);
    assert.equal(figures.refusedSvg > 0, true, 'the SVG behind a seat is refused');
    assert.ok(figures.mailRows <= 100, `${figures.mailRows} mail rows`);
    assert.deepEqual(journey.qmlWarnings(), [], 'the QML engine warned');
  } catch (failure) {
    console.log(`figures so far: ${JSON.stringify(figures)}\n${journey.appLog.slice(-40).join('\n')}`);
    throw failure;
  } finally {
    await journey.stop();
    await front?.close();
  }
});
