// Plays the real app against the play-money server: an Xvfb display, the server on a free port, and
// zorvik-drive answering one JSON line per command.
import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { createInterface } from 'node:readline';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const build = process.env.ZORVIK_BUILD ?? join(root, 'build');

export function missingDisplay() {
  if (spawnSync('sh', ['-c', 'command -v Xvfb']).status !== 0) return 'Xvfb is not installed';
  return null;
}

function lines(stream, onLine) {
  createInterface({ input: stream }).on('line', onLine);
}

function waitFor(predicate, what, ms = 20000) {
  return new Promise((resolve, reject) => {
    const started = Date.now();
    const timer = setInterval(() => {
      const value = predicate();
      if (value) {
        clearInterval(timer);
        resolve(value);
      } else if (Date.now() - started > ms) {
        clearInterval(timer);
        reject(new Error(`timed out waiting for ${what}`));
      }
    }, 20);
  });
}

export class Journey {
  // `front`, when given, is handed the server's origin and answers the origin that the app talks to, such as
  // a relay that watches the traffic.
  // `size` is the window's size in pixels, such as '1600x720'.
  // `crowdRate` streams that many other players' bets a second at the Dragon Tiger table.
  // `env` adds to the app's environment, such as the language of a player's phone.
  static async start({ speed = 1, seed = 7, display, front, size, crowdRate = 0, env = {} } = {}) {
    const journey = new Journey();
    journey.crowdRate = crowdRate;
    journey.appEnv = env;
    await journey.#startDisplay(display);
    await journey.#startServer(speed, seed);
    if (front) journey.appOrigin = await front(journey.origin);
    journey.size = size;
    await journey.#startApp();
    return journey;
  }

  folder = mkdtempSync(join(tmpdir(), 'zorvik-journey-'));
  serverLog = [];
  appLog = [];
  #processes = [];
  #answers = [];
  #waiting = [];

  // Xvfb takes the display number it is given, or picks a free one itself and tells it on fd 3, so that
  // journeys never meet another display, or the lock file of one that is gone.
  async #startDisplay(number) {
    const args = number === undefined ? ['-displayfd', '3'] : [`:${number}`];
    const xvfb = spawn('Xvfb', [...args, '-screen', '0', '1920x1080x24', '-nolisten', 'tcp'],
      { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
    this.#processes.push(xvfb);
    if (number !== undefined) {
      this.display = `:${number}`;
      await new Promise((resolve) => setTimeout(resolve, 400));
      return;
    }
    let told = '';
    xvfb.stdio[3].on('data', (chunk) => { told += chunk; });
    const picked = await waitFor(() => /^\d+\n/.test(told) && told.trim(), 'Xvfb to pick a display', 10000);
    this.display = `:${picked}`;
  }

  async #startServer(speed, seed, port = 0) {
    this.serverSettings = { speed, seed };
    const server = spawn('node', [join(root, 'sandbox', 'server.js'), '--port', String(port), '--data', join(this.folder, 'server'),
      '--seed', String(seed), '--speed', String(speed), '--crowd-rate', String(this.crowdRate)],
      { stdio: ['ignore', 'pipe', 'pipe'] });
    this.#processes.push(server);
    this.server = server;
    const from = this.serverLog.length;
    lines(server.stdout, (line) => this.serverLog.push(line));
    lines(server.stderr, (line) => this.serverLog.push(line));
    const first = await waitFor(
      () => this.serverLog.slice(from).find((line) => /http:\/\/127\.0\.0\.1:\d+/.test(line)), 'the server');
    this.origin = first.match(/http:\/\/127\.0\.0\.1:\d+/)[0];
  }

  // Kills the server as a crash would; restartServer brings it back on the same port with the same data.
  killServer() {
    this.server.kill('SIGKILL');
  }

  async restartServer() {
    const port = Number(this.origin.split(':').pop());
    await this.#startServer(this.serverSettings.speed, this.serverSettings.seed, port);
  }

  // Keeps a screenshot when ZORVIK_SHOTS names a folder.
  async shot(name) {
    if (process.env.ZORVIK_SHOTS) await this.send(`shot ${join(process.env.ZORVIK_SHOTS, name)}.png`);
  }

  async #startApp() {
    this.appSpawnedAt = Number(process.hrtime.bigint()) / 1e6; // ms on the monotonic clock, as the app's own times
    const app = spawn(join(build, 'zorvik-drive'), ['--server', this.appOrigin ?? this.origin, '--data', join(this.folder, 'app'),
      ...(this.size ? ['--size', this.size] : [])], {
      stdio: ['pipe', 'pipe', 'pipe'],
      env: { ...process.env, ...this.appEnv, DISPLAY: this.display, QT_QPA_PLATFORM: 'xcb', QT_IM_MODULE: 'qtvirtualkeyboard' },
    });
    this.#processes.push(app);
    this.app = app;
    lines(app.stdout, (line) => {
      const waiter = this.#waiting.shift();
      if (waiter) waiter(JSON.parse(line));
      else this.#answers.push(JSON.parse(line));
    });
    lines(app.stderr, (line) => this.appLog.push(line));
  }

  // Sends one command; resolves with its answer, and fails on {"ok":false}.
  send(command, { allowFailure = false } = {}) {
    this.app.stdin.write(`${command}\n`);
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no answer to "${command}"`)), 60000);
      this.#waiting.push((answer) => {
        clearTimeout(timer);
        if (!answer.ok && !allowFailure) reject(new Error(`"${command}" failed: ${answer.error}`));
        else resolve(answer);
      });
    });
  }

  // Polls until the predicate holds for the answer to `command`.
  async until(command, predicate, what, ms = 30000) {
    const started = Date.now();
    for (;;) {
      const answer = await this.send(command, { allowFailure: true });
      if (answer.ok && predicate(answer)) return answer;
      if (Date.now() - started > ms) throw new Error(`timed out waiting for ${what}: ${JSON.stringify(answer)}`);
      await this.send('wait 0.2');
    }
  }

  // Types into an input as a player would: tap it, type, and put the keyboard away with Enter.
  async fill(target, text) {
    await this.send(`tap ${target}`);
    await this.send('wait 0.4');
    await this.send(`type ${text}`);
    await this.send('key enter');
    await this.send('wait 0.4');
  }

  // Runs `check` every 50 ms of the app's time until it holds; fails after `seconds`.
  async poll(what, check, seconds = 30) {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      if (await check()) return;
      await this.send('wait 0.05');
    }
    throw new Error(`waited ${seconds} s in vain for ${what}`);
  }

  async scene(name, ms = 30000) {
    return this.until('scene', (answer) => answer.scene === name, `the scene ${name}`, ms);
  }

  // From the welcome screen to a table as a new guest: `soarix` or `dragonTiger` names the lobby's button,
  // `scene` the table's scene.
  async guestAtTable(table, scene) {
    await this.scene('Welcome');
    await this.send('tap WelcomeManager.playAsGuestButton');
    await this.scene('Dashboard');
    await this.send(`tap DashboardManager.${table}Button`);
    await this.scene(scene);
  }

  // What the QML engine or the scene graph complained of in the app's log: a binding that failed, a component
  // that could not be made, a type or a property that is missing, a warning of the kit's own QML, a texture or a
  // node that could not be drawn as asked. A journey leaves none.
  qmlWarnings() {
    return this.appLog.filter((line) =>
      /\.qml(:\d+)*: |^QML |^qml: |QQmlComponent|ReferenceError|TypeError|\bQSG\w*: |^QRhi\w*:|^qt\.(scenegraph|rhi)\./.test(line));
  }

  // The latest one-time password that the server printed for the mobile.
  otp(mobile) {
    const sms = this.serverLog.filter((line) => line.includes(`SMS to +91 ${mobile}:`)).pop();
    return sms ? sms.match(/: (\d{4,8}) /)[1] : null;
  }

  // The player's record as the server keeps it on disk; amounts in rupees.
  player(userId) {
    const state = JSON.parse(readFileSync(join(this.folder, 'server', 'state.json'), 'utf8'));
    const user = state.users[userId];
    if (!user) throw new Error(`the server has no player ${userId}`);
    const rupees = (paise) => paise / 100;
    const total = Object.values(user.wallet).reduce((sum, paise) => sum + paise, 0);
    return { ...user, balance: rupees(total), bonus: rupees(user.wallet.bonus ?? 0) };
  }

  // Waits until the label `target` shows the player's balance as the server holds it, to half a rupee: the
  // wallet load comes a moment after what changed the balance, and later on a busy machine.
  async sameBalance(target, userId, what, seconds = 30) {
    let shown;
    let held;
    const end = Date.now() + seconds * 1000;
    do {
      shown = Number(String((await this.send(`get ${target}`, { allowFailure: true })).text).replace(/,/g, ''));
      held = this.player(userId).balance;
      if (Math.abs(shown - held) <= 0.5) return shown;
      await this.send('wait 0.2');
    } while (Date.now() < end);
    throw new Error(`${what}: the table shows ${shown}, the server holds ${held}`);
  }

  // The id that the lobby header shows, as the server knows it.
  async shownUserId() {
    const label = await this.send('get DashboardManager.userIdText');
    return label.text.replace(/^ID: /, '');
  }

  // A REST call to the server as the app's stored player would make it.
  async rest(method, path, token, body) {
    const response = await fetch(`${this.origin}/api/v1/${path}`, {
      method,
      headers: { 'Content-Type': 'application/json', ...(token ? { Authorization: `Bearer ${token}` } : {}) },
      body: body ? JSON.stringify(body) : undefined,
    });
    return response.json();
  }

  async restartApp() {
    await this.send('quit');
    await new Promise((resolve) => this.app.once('exit', resolve));
    this.#waiting = [];
    await this.#startApp();
  }

  async stop() {
    try {
      if (this.app.exitCode === null) await this.send('quit').catch(() => {});
    } finally {
      // The server writes what it still holds as it stops: the folder goes once every process has ended
      // (one still running after 5 s is killed).
      const running = this.#processes.filter((child) => child.exitCode === null && child.signalCode === null);
      const ended = Promise.all(running.map((child) => new Promise((resolve) => child.once('exit', resolve))));
      for (const child of this.#processes.reverse()) child.kill();
      const late = setTimeout(() => running.forEach((child) => child.kill('SIGKILL')), 5000);
      await ended;
      clearTimeout(late);
      rmSync(this.folder, { recursive: true, force: true });
    }
  }
}
