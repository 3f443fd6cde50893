// A server that answers with something large or costly to read: a socket poll answer without end, a profile padded
// with an object of distinct keys up to the body bound, a Soarix multiplier event with a member of 80,000 keys, and
// a compressed profile that inflates to 1 GiB. The app stays answering through each (the driver's `scene` within
// half a second), its memory stays within 100 MB of the table's, the socket link comes back, and the compressed
// answer ends at once, with no complaint of the network layer.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import http from 'node:http';
import zlib from 'node:zlib';
import { readFileSync } from 'node:fs';
import { Journey } from './harness.mjs';

const MiB = 1024 * 1024;
const residentMb = (pid) => Number(readFileSync(`/proc/${pid}/status`, 'utf8').match(/VmRSS:\s+(\d+)/)[1]) / 1024;

// An object of `count` distinct keys, or of as many as make its text about `bytes` long.
function manyKeys({ count = Infinity, bytes = Infinity }) {
  const parts = [];
  for (let i = 0, length = 2; i < count && length < bytes; i++) {
    const part = `"k${i}":${i % 10}`;
    parts.push(part);
    length += part.length + 1;
  }
  return `{${parts.join(',')}}`;
}

// 1 GiB of zeros, gzipped once: about a megabyte.
const gzipBomb = (() => {
  const gzip = zlib.createGzip({ level: 9 });
  const chunks = [];
  gzip.on('data', (chunk) => chunks.push(chunk));
  const zeros = Buffer.alloc(MiB);
  for (let i = 0; i < 1024; i++) gzip.write(zeros);
  return new Promise((resolve) => gzip.end(() => resolve(Buffer.concat(chunks))));
})();

// Passes everything on to the server but for what `plan` asks for next: to drop the socket's next poll and answer
// the poll after the next JOIN_ROOM without end, to pad or gzip the next profile answer, to add a packet to
// the next poll answer. `seen` counts handshakes and tells when each was done.
async function startRelay(target) {
  const plan = { dropPoll: false, floodAfterJoin: false, profile: null, packet: null };
  const seen = { handshakes: 0, flooded: 0, floodEnded: false, profileAt: 0, packetAt: 0 };
  let floodSid = null;
  const server = http.createServer((request, response) => {
    const chunks = [];
    request.on('data', (chunk) => chunks.push(chunk));
    request.on('end', async () => {
      const body = Buffer.concat(chunks);
      const url = new URL(request.url, target);
      const sid = url.searchParams.get('sid');
      const socket = url.pathname.startsWith('/socket.io/');
      const poll = socket && request.method === 'GET' && sid !== null;
      if (socket && request.method === 'GET' && !sid) seen.handshakes++;
      if (socket && request.method === 'POST' && plan.floodAfterJoin && body.includes('JOIN_ROOM')) {
        plan.floodAfterJoin = false;
        floodSid = sid;
      }
      if (poll && plan.dropPoll) {
        plan.dropPoll = false;
        return request.socket.destroy();  // the connection closes unanswered: the link ends and the table reconnects
      }
      if (poll && sid === floodSid) {
        floodSid = null;
        return flood(response);
      }
      const profile = url.pathname === '/api/v1/auth/profile' ? plan.profile : null;
      if (profile) plan.profile = null;
      if (profile?.gzip) {
        response.writeHead(200, { 'Content-Type': 'application/json', 'Content-Encoding': 'gzip' });
        seen.profileAt = Date.now();
        return response.end(await gzipBomb);
      }
      const onward = http.request(url, { method: request.method, headers: request.headers }, (answer) => {
        const parts = [];
        answer.on('data', (chunk) => parts.push(chunk));
        answer.on('end', () => {
          let text = Buffer.concat(parts).toString('utf8');
          if (profile?.pad) {
            text = text.replace(/}\s*$/, `,"padding":${profile.pad}}`);
            seen.profileAt = Date.now();
          }
          if (poll && plan.packet && answer.statusCode === 200) {
            text += `\x1e${plan.packet}`;
            plan.packet = null;
            seen.packetAt = Date.now();
          }
          const headers = { ...answer.headers, 'content-length': String(Buffer.byteLength(text)) };
          delete headers['transfer-encoding'];
          response.writeHead(answer.statusCode, headers);
          response.end(text);
        });
      });
      onward.on('error', () => response.destroy());
      onward.end(body);
    });
  });
  // 200 and the start of an event whose text never closes, as fast as the client takes it, 1 GiB at most.
  const flood = (response) => {
    response.writeHead(200, { 'Content-Type': 'text/plain; charset=UTF-8' });
    response.write('42["GAME_STATE","');
    const chunk = Buffer.alloc(64 * 1024, 'a');
    const more = () => {
      while (!response.destroyed && seen.flooded < 1024 * MiB) {
        seen.flooded += chunk.length;
        if (!response.write(chunk)) return;
      }
    };
    response.on('drain', more);
    response.on('close', () => (seen.floodEnded = true));
    more();
  };
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    origin: `http://127.0.0.1:${server.address().port}`, plan, seen,
    close() {
      server.closeAllConnections();
      server.close();
    },
  };
}

test('large and costly answers neither freeze the app nor fill its memory', { timeout: 240000 }, async () => {
  let relay;
  const journey = await Journey.start({ speed: 3, seed: 9, front: async (origin) => (relay = await startRelay(origin)).origin });
  // The longest that `scene` took to answer, in ms, asked again and again until `done` holds.
  const slowestAnswer = async (done, what, seconds = 60) => {
    let slowest = 0;
    const end = Date.now() + seconds * 1000;
    while (!(await done())) {
      if (Date.now() > end) throw new Error(`waited ${seconds} s in vain for ${what}`);
      const asked = Date.now();
      await journey.send('scene');
      slowest = Math.max(slowest, Date.now() - asked);
    }
    return slowest;
  };
  // Asks for the scene again and again while `since()` is 0 and for 3 s after it; the longest answer, in ms.
  const slowestAfter = async (since, what) => {
    let slowest = 0;
    const end = Date.now() + 90000;
    while (!since() || Date.now() - since() < 3000) {
      if (Date.now() > end) throw new Error(`waited in vain for ${what}`);
      const asked = Date.now();
      await journey.send('scene');
      slowest = Math.max(slowest, Date.now() - asked);
    }
    return slowest;
  };
  const apiErrors = () => journey.appLog.filter((line) => line.includes('API Error: ')).length;
  try {
    // A profile padded with distinct keys up to the body bound.
    relay.plan.profile = { pad: manyKeys({ bytes: 8 * MiB - 4096 }) };
    await journey.scene('Welcome');
    await journey.send('tap WelcomeManager.playAsGuestButton');
    const profileMs = await slowestAfter(() => relay.seen.profileAt, 'the padded profile');
    console.log(`padded profile: scene answered within ${profileMs} ms`);
    assert.ok(profileMs < 500, `the app froze ${profileMs} ms over a padded profile`);
    await journey.scene('Dashboard');

    // A compressed profile that inflates to 1 GiB ends at once.
    relay.plan.profile = { gzip: true };
    relay.seen.profileAt = 0;
    const errors = apiErrors();
    await journey.send('tap DashboardManager.profileFrameButton');
    await journey.poll('the compressed profile to end', async () => relay.seen.profileAt && apiErrors() > errors, 45);
    const gzipMs = Date.now() - relay.seen.profileAt;
    console.log(`compressed profile ended ${gzipMs} ms after it was sent: ${journey.appLog.filter((l) => l.includes('API Error: ')).pop()}`);
    assert.ok(gzipMs < 5000, `the compressed profile took ${gzipMs} ms to end`);
    await journey.send('wait 0.5');
    assert.deepEqual(journey.appLog.filter((line) => line.includes('Internal problem')), []);
    await journey.send('tap ProfilePanelManager.profileCloseButton', { allowFailure: true });
    await journey.shot('costly-profile');

    // A profile padded up to the body bound with objects of as many keys as one may have, which is read.
    const blocks = [];
    for (let size = 0; size < 8 * MiB - 64 * 1024; size += blocks.at(-1).length + 1)
      blocks.push(manyKeys({ count: 1000 }).replaceAll('"k', `"${blocks.length}k`));
    relay.plan.profile = { pad: `[${blocks.join(',')}]` };
    relay.seen.profileAt = 0;
    await journey.send('tap DashboardManager.profileFrameButton');
    const blocksMs = await slowestAfter(() => relay.seen.profileAt, 'the profile padded with objects of keys');
    console.log(`profile padded with ${blocks.length} objects of 1,000 keys: scene answered within ${blocksMs} ms`);
    assert.ok(blocksMs < 500, `the app froze ${blocksMs} ms over a profile padded with objects of keys`);
    await journey.shot('costly-profile-read');
    await journey.send('tap ProfilePanelManager.profileCloseButton', { allowFailure: true });

    // A poll answer without end at the Dragon Tiger table.
    await journey.send('tap DashboardManager.dragonTigerButton');
    await journey.scene('DragonTiger');
    await journey.until('get DragonTigerGameManager.dragonBetButton', (a) => a.visible, 'the table', 45000);
    await journey.send('wait 2');
    const tableMb = residentMb(journey.app.pid);
    const handshakes = relay.seen.handshakes;
    relay.plan.floodAfterJoin = true;
    relay.plan.dropPoll = true;
    let highestMb = 0;
    await journey.poll('the flood and a new handshake after it', async () => {
      highestMb = Math.max(highestMb, residentMb(journey.app.pid));
      return relay.seen.floodEnded && relay.seen.handshakes > handshakes + 1;
    }, 90);
    await journey.until('get DragonTigerGameManager.dragonBetButton', (a) => a.visible, 'the table again', 45000);
    console.log(`endless poll: ${(relay.seen.flooded / MiB).toFixed(1)} MiB sent; ${tableMb.toFixed(0)} MB at the table, ${highestMb.toFixed(0)} MB at most`);
    assert.ok(highestMb - tableMb < 100, `memory went from ${tableMb.toFixed(0)} to ${highestMb.toFixed(0)} MB`);
    assert.ok(relay.seen.flooded < 64 * MiB, `the app read ${relay.seen.flooded} bytes of the endless answer`);
    assert.ok(journey.appLog.some((line) => /ended \(transport error\): the server's answer is longer/.test(line)));
    await journey.shot('costly-table');

    // A Soarix multiplier with a member of 80,000 keys.
    await journey.send('tap DragonTigerGameManager.backButton');
    await journey.scene('Dashboard');
    await journey.send('tap DashboardManager.soarixButton');
    await journey.scene('Soarix');
    await journey.send('wait 2');
    relay.plan.packet = `42["SOARIX_MULTIPLIER",{"multiplier":1.5,"extra":${manyKeys({ count: 80000 })}}]`;
    // From the moment the app has read the event (and dropped it, or logged it to hand it on), where it begins.
    let readAt = 0;
    const read = () => readAt || (readAt = journey.appLog.some((line) => line.includes('"extra":{"k0":0')) ? Date.now() : 0);
    const eventMs = await slowestAfter(read, 'the multiplier event');
    console.log(`multiplier of 80,000 keys: scene answered within ${eventMs} ms`);
    assert.ok(eventMs < 500, `the app froze ${eventMs} ms over the multiplier event`);
    await journey.shot('costly-soarix');
  } finally {
    relay?.close();
    await journey.stop();
  }
});
