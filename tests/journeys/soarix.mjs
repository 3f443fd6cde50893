#!/usr/bin/env node
// The crash game played through the real app against the play-money server, under a virtual display:
// guest sign-in, the lobby, Soarix, a cash-out, a loss, AUTO over two rounds and back to MANUAL. After each
// part the balance on the table is compared with the wallet that the server's REST API gives.
//
//   node tests/journeys/soarix.mjs BUILD_DIR
//
// Exits 77 (skipped) when there is no Xvfb or the server's packages are missing.
import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname, resolve } from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const build = resolve(process.argv[2] || join(root, 'build'));
const Skip = 77;

function skip(reason) {
  console.log(`SKIPPED: ${reason}`);
  process.exit(Skip);
}
if (spawnSync('sh', ['-c', 'command -v Xvfb']).status !== 0) skip('Xvfb is not installed, so the app has no display to draw on');
if (!existsSync(join(root, 'sandbox/node_modules/socket.io'))) skip('the server\'s packages are missing: run `npm ci` in sandbox/');
if (!existsSync(join(build, 'zorvik-drive'))) skip(`there is no ${join(build, 'zorvik-drive')}; build it first`);

const work = mkdtempSync(join(tmpdir(), 'soarix-journey-'));
const children = [];
let failures = 0;
function cleanUp() {
  for (const child of children.reverse()) child.kill();
  rmSync(work, { recursive: true, force: true });
}
process.on('exit', cleanUp);

const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
  return ok;
};
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Starts a process and resolves with its first line of standard output (or of the given stream).
function start(command, args, options, stream = 'stdout') {
  const child = spawn(command, args, { stdio: ['pipe', 'pipe', 'pipe'], ...options });
  children.push(child);
  return new Promise((ready, failed) => {
    const lines = createInterface({ input: child[stream] });
    lines.once('line', (line) => ready({ child, line }));
    child.once('exit', (code) => failed(new Error(`${command} ended early (${code})`)));
  });
}

// The test driver: one command a line, one JSON answer a line.
class Drive {
  constructor(child) {
    this.waiting = [];
    createInterface({ input: child.stdout }).on('line', (line) => this.waiting.shift()?.(JSON.parse(line)));
    this.child = child;
  }
  send(command) {
    return new Promise((answer) => {
      this.waiting.push(answer);
      this.child.stdin.write(command + '\n');
    });
  }
  async get(target) {
    return this.send(`get ${target}`);
  }
  async until(what, check, seconds = 30) {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      if (await check()) return true;
      await this.send('wait 0.05');
    }
    throw new Error(`waited ${seconds} s in vain for ${what}`);
  }
}

const T = 'SoarixGameManager.';
async function main() {
  const display = await start('Xvfb', ['-displayfd', '1', '-screen', '0', '1280x720x24', '-nolisten', 'tcp']);
  const server = await start('node', [join(root, 'sandbox/server.js'), '--port', '0', '--data', join(work, 'server'), '--speed', '2'], {});
  const origin = server.line.match(/http:\/\/[\d.:]+/)[0];
  const app = spawn(join(build, 'zorvik-drive'), ['--server', origin, '--data', join(work, 'app')], {
    stdio: ['pipe', 'pipe', 'ignore'],
    env: { ...process.env, DISPLAY: `:${display.line.trim()}`, QT_QPA_PLATFORM: 'xcb' },
  });
  children.push(app);
  const drive = new Drive(app);
  const scene = async () => (await drive.send('scene')).scene;

  // The server's view of the player's wallet, asked for under a session of the player's own device.
  let token = '';
  async function post(path, body, auth) {
    const answer = await fetch(`${origin}/api/v1/${path}`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', ...(auth ? { Authorization: `Bearer ${token}` } : {}) },
      body: JSON.stringify(body),
    });
    return answer.json();
  }
  async function serverBalance() {
    const data = (await post('auth/user-wallet', {}, true)).data;
    return data.depositBalance + data.winningBalance + data.bonusBalance + data.cashbackBalance;
  }
  const shownBalance = async () => Number((await drive.get(`${T}balanceText`)).text.replace(/,/g, ''));
  async function compareBalances(when) {
    await drive.send('wait 1');
    const shown = await shownBalance();
    const held = await serverBalance();
    check(Math.abs(shown - held) <= 0.5, `${when}: the table shows ${shown}, the server holds ${held}`);
  }

  const text = async (name) => (await drive.get(T + name)).text;
  const shown = async (name) => (await drive.get(T + name)).visible;
  const tappable = async (name) => (await drive.get(T + name)).interactable;
  const bettingOpen = async () => (await text('startsInText')) === 'Starts in' && (await shown('startsInText')) && (await tappable('betButton'));
  const multiplier = async () => ((await shown('flyingMultiplierText')) ? parseFloat(await text('flyingMultiplierText')) : 0);
  const crashed = () => shown('resultText');
  const nextBetting = async () => {
    await drive.until('the round to end', async () => !(await bettingOpen()), 40);
    await drive.until('a betting round', bettingOpen, 40);
  };

  await drive.until('the welcome screen', async () => (await scene()) === 'Welcome');
  await drive.send('tap WelcomeManager.playAsGuestButton');
  await drive.until('the lobby', async () => (await scene()) === 'Dashboard');
  check(true, 'a guest signs in and reaches the lobby');
  const devices = Object.keys(JSON.parse(readFileSync(join(work, 'server/state.json'), 'utf8')).devices);
  token = (await post('auth/guest-login', { deviceId: devices[0], deviceName: 'journey' })).token;
  await drive.send('wait 1');
  await drive.send('tap DashboardManager.soarixButton');
  await drive.until('the Soarix table', async () => (await scene()) === 'Soarix');
  check(true, 'the lobby opens Soarix');
  await drive.until('the wallet on the table', async () => (await shownBalance()) > 0);
  await compareBalances('at the table');

  // A cash-out: bet 10, cash out early in the flight. A round that crashes first is lost; the next one tries again.
  let cashedOut = false;
  for (let attempt = 0; attempt < 4 && !cashedOut; attempt++) {
    await drive.until('a betting round', bettingOpen, 40);
    await drive.send(`tap ${T}chip10Button`);
    await drive.send(`tap ${T}betButton`);
    await drive.until('the bet to be placed', async () => (await text('betButtonText')) === 'CASH OUT', 10);
    await drive.until('the flight', async () => (await multiplier()) >= 1.05 || (await crashed()), 30);
    if (await crashed()) continue;
    await drive.send(`tap ${T}betButton`);
    await drive.until('the cash-out reply', async () => ['CASHED OUT', ''].includes(await text('betButtonText')) || (await crashed()), 10);
    cashedOut = (await text('betButtonText')) === 'CASHED OUT';
  }
  if (check(cashedOut, 'a bet is cashed out in flight')) {
    check(await shown('winAmountText'), `the win popup shows ${(await text('cashoutText')).replace('\n', ' ')}, ${await text('winAmountText')}`);
    await drive.until('the crash', crashed, 60);
    check((await text('resultText')).startsWith('FLEW AWAY!\n'), 'the round ends with "FLEW AWAY!"');
    await compareBalances('after the cash-out');
  }

  // A loss: bet and let it fly away.
  await nextBetting();
  const before = await shownBalance();
  await drive.send(`tap ${T}chip50Button`);
  await drive.send(`tap ${T}betButton`);
  await drive.until('the bet to be placed', async () => (await text('betButtonText')) === 'CASH OUT', 10);
  await drive.until('the crash', crashed, 90);
  check(!(await tappable('betButton')), 'a crashed bet can no longer be cashed out');
  await compareBalances('after the loss');
  check(Math.abs((await shownBalance()) - (before - 50)) <= 0.5, 'the loss took the stake of 50');

  // AUTO: one bet of the player's, then the server places the next one while the heartbeat goes on.
  await nextBetting();
  await drive.send(`tap ${T}autoButton`);
  await drive.send(`tap ${T}chip10Button`);
  await drive.send(`tap ${T}betButton`);
  await drive.until('the AUTO bet', async () => (await text('betButtonText')) === 'CASH OUT', 10);
  await drive.until('the crash', crashed, 90);
  await drive.until('the next betting round', async () => (await shown('startsInText')) && (await text('startsInText')) === 'Starts in', 40);
  await drive.until('the server\'s AUTO bet', async () => (await text('betButtonText')) === 'BET PLACED', 15);
  check(true, 'the server places the AUTO bet of the second round and the table adopts it');
  await drive.until('the crash', crashed, 90);
  await compareBalances('after two AUTO rounds');

  // Back to MANUAL: the heartbeat stops, so the server's series ends; a bet that it places in this very round
  // is the player's to cash out, and the mode stays MANUAL.
  await drive.until('a betting round', bettingOpen, 60);
  await drive.send(`tap ${T}manualButton`);
  await drive.send('wait 0.3');
  check(await tappable('clearBetButton'), 'MANUAL brings back the clear button');
  await drive.until('the end of betting', async () => (await text('startsInText')) !== 'Starts in', 30);
  if ((await text('betButtonText')) === 'BET PLACED') console.log('     the AUTO bet already due in this round was adopted');
  let placedLater = 0;
  for (let round = 1; round <= 3; round++) {
    await nextBetting();
    await drive.send('wait 3');
    if ((await text('betButtonText')) === 'BET PLACED') placedLater++;
    else check(await tappable('clearBetButton'), `round ${round} after MANUAL: the mode is still MANUAL`);
  }
  check(placedLater === 0, `the server placed ${placedLater} AUTO bet(s) in the rounds after MANUAL`);
  await compareBalances('after MANUAL');

  await drive.send(`tap ${T}backButton`);
  await drive.until('the lobby', async () => (await scene()) === 'Dashboard');
  check(true, 'the back button returns to the lobby');
  await drive.send('quit');
}

main()
  .catch((failure) => check(false, failure.message))
  .finally(() => {
    console.log(failures ? `${failures} check(s) failed` : 'the journey passed');
    process.exit(failures ? 1 : 0);
  });
