// What a journey needs to play the real app against the sandbox: a virtual display, the sandbox on a free
// port, and zorvik-drive on that display with the on-screen keyboard, driven one command at a time.
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';

export const Skip = 77; // the exit code that CTest reads as a skipped test

const hasCommand = (name) => spawnSync('sh', ['-c', `command -v ${name}`]).status === 0;

// Lines of a child's output, with a way to wait for the first that matches.
function lines(stream, onLine) {
  const seen = [];
  const waiting = [];
  createInterface({ input: stream }).on('line', (line) => {
    seen.push(line);
    onLine?.(line);
    for (const wait of [...waiting]) {
      const match = wait.pattern.exec(line);
      if (!match) continue;
      waiting.splice(waiting.indexOf(wait), 1);
      wait.resolve(match);
    }
  });
  return {
    seen,
    // The first line from now on that matches; `since` also searches the lines already seen from that index.
    next(pattern, ms = 10000, since = seen.length) {
      for (const line of seen.slice(since)) {
        const match = pattern.exec(line);
        if (match) return Promise.resolve(match);
      }
      return new Promise((resolve, reject) => {
        const wait = { pattern, resolve };
        waiting.push(wait);
        setTimeout(() => {
          if (waiting.includes(wait)) reject(new Error(`nothing matched ${pattern} within ${ms} ms`));
        }, ms);
      });
    },
  };
}

export class Journey {
  // `app` is the zorvik-drive program, `root` the project folder (for the sandbox).
  static async start({ app, root, verbose = false }) {
    if (!hasCommand('Xvfb')) {
      console.log('SKIPPED: Xvfb is not installed, so the app cannot open its window (apt-get install xvfb).');
      process.exit(Skip);
    }
    if (!existsSync(join(root, 'sandbox/node_modules'))) {
      console.log('SKIPPED: the sandbox has no packages yet (npm ci --prefix sandbox, or ./test, installs them).');
      process.exit(Skip);
    }
    const journey = new Journey();
    journey.folder = mkdtempSync(join(tmpdir(), 'zorvik-journey-'));
    journey.verbose = verbose;
    await journey.startDisplay();
    await journey.startSandbox(root);
    await journey.startApp(app);
    return journey;
  }

  async startDisplay() {
    // Xvfb picks a free display and writes its number to fd 3.
    this.xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1920x1080x24', '-nolisten', 'tcp'], {
      stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
    });
    const display = await lines(this.xvfb.stdio[3]).next(/^(\d+)$/, 10000).catch(() => null);
    if (!display) {
      console.log('SKIPPED: Xvfb did not start a display.');
      await this.stop();
      process.exit(Skip);
    }
    this.display = `:${display[1]}`;
  }

  async startSandbox(root) {
    this.sandbox = spawn('node', [join(root, 'sandbox/server.js'), '--port', '0', '--data', join(this.folder, 'sandbox')], {
      stdio: ['ignore', 'pipe', 'inherit'],
    });
    this.sandboxOut = lines(this.sandbox.stdout, (line) => this.verbose && console.log(`sandbox | ${line}`));
    const [, origin] = await this.sandboxOut.next(/listening on (\S+)/);
    this.origin = origin;
  }

  async startApp(app) {
    this.app = spawn(app, ['--server', this.origin, '--data', join(this.folder, 'app')], {
      stdio: ['pipe', 'pipe', 'pipe'],
      env: { ...process.env, DISPLAY: this.display, QT_IM_MODULE: 'qtvirtualkeyboard', QT_QPA_PLATFORM: 'xcb' },
    });
    this.appLog = lines(this.app.stderr, (line) => this.verbose && console.log(`app | ${line}`));
    this.answers = lines(this.app.stdout);
  }

  // Sends one command and waits for its answer; a refused command fails the journey.
  async run(command, ms = 15000) {
    const since = this.answers.seen.length;
    this.app.stdin.write(`${command}\n`);
    const [line] = await this.answers.next(/^\{.*\}$/, ms, since);
    const answer = JSON.parse(line);
    if (!answer.ok) throw new Error(`${command}: ${answer.error}`);
    return answer;
  }

  async tap(target) {
    await this.run(`tap ${target}`);
  }

  // Types into an input as a player would: tap it, type, and put the keyboard away with Enter.
  async fill(target, text) {
    await this.tap(target);
    await this.run('wait 0.4');
    await this.run(`type ${text}`);
    await this.run('key enter');
    await this.run('wait 0.4');
  }

  async text(target) {
    return (await this.run(`get ${target}`)).text;
  }

  // Waits until a target's state passes `check`, polling the app.
  async until(what, check, ms = 10000) {
    const end = Date.now() + ms;
    for (;;) {
      const value = await what();
      if (check(value)) return value;
      if (Date.now() > end) throw new Error(`still ${JSON.stringify(value)} after ${ms} ms`);
      await this.run('wait 0.2');
    }
  }

  async scene(name) {
    await this.until(async () => (await this.run('scene')).scene, (scene) => scene === name);
  }

  // The code that the sandbox "sent" to a mobile after `since`.
  async otpFor(mobile, since) {
    const [, code] = await this.sandboxOut.next(new RegExp(`SMS to \\+91 ${mobile}: (\\d{6})`), 10000, since);
    return code;
  }

  sandboxLines() {
    return this.sandboxOut.seen.length;
  }

  async stop() {
    if (this.app && this.app.exitCode === null) {
      this.app.stdin.end('quit\n');
      await new Promise((resolve) => {
        const timer = setTimeout(() => this.app.kill('SIGKILL'), 5000);
        this.app.once('exit', () => resolve(clearTimeout(timer)));
      });
    }
    for (const child of [this.sandbox, this.xvfb]) {
      if (child && child.exitCode === null) child.kill();
    }
    if (this.folder && !this.keep) rmSync(this.folder, { recursive: true, force: true });
  }
}
