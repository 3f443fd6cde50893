// Measures the client against its targets and writes build/bench.json as {"name": {"value": n, "target": n}},
// lower being better. Each figure that is a ratio is taken against a reference measured in the same run.
// Plays the real app under Xvfb against the play-money server, as the journeys do.
//   node tools/bench/bench.mjs [--quick] [--only app|crowd|soak|socket|json]
// --quick runs each measurement briefly, to check that the programs still work; its figures mean little and
// are not written. --only runs one part (app: start to tap-to-wire; crowd; soak; socket; json), its figures
// printed and not written.
import { spawn } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { createInterface } from 'node:readline';
import { Journey } from '../../tests/journeys/harness.mjs';
import { now, startRelay } from '../wire/relay.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, '..', '..');
const build = process.env.ZORVIK_BUILD ?? join(root, 'build');
const quick = process.argv.includes('--quick');
const onlyAt = process.argv.indexOf('--only');
const only = onlyAt < 0 ? null : process.argv[onlyAt + 1];
const runs_ = (part) => only === null || only === part;
const FrameMs = 1000 / 60;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const residentMb = (pid) => Number(readFileSync(`/proc/${pid}/status`, 'utf8').match(/VmRSS:\s+(\d+)/)[1]) / 1024;
const log = (line) => process.stderr.write(`  ${line}\n`);

// Runs a program to its end and gives its last line of output, read as JSON.
function runJson(command, args, env = {}) {
  return new Promise((resolve, reject) => {
    const spawnedAt = now();
    const child = spawn(command, args, { stdio: ['ignore', 'pipe', 'pipe'], env: { ...process.env, ...env } });
    let out = '';
    let err = '';
    child.stdout.on('data', (chunk) => (out += chunk));
    child.stderr.on('data', (chunk) => (err = (err + chunk).slice(-4000))); // the log's end tells why
    child.on('exit', (code) => {
      const last = out.trim().split('\n').pop();
      if (code !== 0 || !last) return reject(new Error(`${command} failed (${code}): ${err.trim()}`));
      resolve({ ...JSON.parse(last), spawnedAt });
    });
  });
}

// The empty window with one label: how long it takes to its first frame, and the memory it then holds.
async function emptyWindow(display, runs) {
  const starts = [];
  const memory = [];
  for (let i = 0; i < runs; i++) {
    const { firstFrameAt, residentKb, spawnedAt } = await runJson(join(build, 'zorvik-bench-window'), [],
      { DISPLAY: display, QT_QPA_PLATFORM: 'xcb' });
    starts.push(firstFrameAt - spawnedAt);
    memory.push(residentKb / 1024);
  }
  return { startMs: median(starts), residentMb: median(memory) };
}

// Our own work in a frame over `seconds`, as a share of a 60 Hz frame, at the 99th percentile.
async function frameShare(journey, seconds) {
  await journey.send('frames reset');
  await journey.send(`wait ${seconds}`);
  const frames = await journey.send('frames');
  log(`${frames.steps} frames: step p99 ${frames.stepP99.toFixed(2)} ms, update p99 ${frames.updateP99.toFixed(2)} ms, together p99 ${frames.workP99.toFixed(2)} ms`);
  return frames.workP99 / FrameMs;
}

// Taps a lobby button and times the table's load from the tap to its first frame drawn.
async function openTable(journey, button, scene) {
  const { releasedAt } = await journey.send(`tap DashboardManager.${button}`);
  const shown = await journey.until('frames', (f) => f.scene === scene && f.sceneShownAt > releasedAt, `the ${scene} scene`);
  return shown.sceneShownAt - releasedAt;
}

async function backToLobby(journey, target) {
  await journey.send(`tap ${target}`);
  await journey.scene('Dashboard');
  await journey.send('wait 1');
}

// Cash-out taps in flight, each timed from the tap's release until the whole request has reached the relay
// in front of the server.
async function tapsToWire(journey, relay, wanted) {
  const T = 'SoarixGameManager.';
  const get = (name) => journey.send(`get ${T}${name}`);
  const poll = async (what, check, seconds = 40) => {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      if (await check()) return true;
      await journey.send('wait 0.02');
    }
    throw new Error(`waited ${seconds} s in vain for ${what}`);
  };
  const bettingOpen = async () => (await get('startsInText')).visible && (await get('betButton')).interactable;
  const flying = async () => (await get('flyingMultiplierText')).visible;
  const crashed = async () => (await get('resultText')).visible;
  const frames = [];
  for (let round = 0; frames.length < wanted && round < wanted * 3; round++) {
    await poll('a betting round', bettingOpen);
    await journey.send(`tap ${T}chip10Button`);
    await journey.send(`tap ${T}betButton`);
    await poll('the bet to be placed', async () => (await get('betButtonText')).text === 'CASH OUT', 10);
    await poll('the flight', async () => (await flying()) || (await crashed()));
    if (await crashed()) continue;
    const { releasedAt } = await journey.send(`tap ${T}betButton`);
    let arrival;
    await poll('the cash-out at the server', () => (arrival = relay.arrivalAfter('POST', '/api/v1/soarix/cashout', releasedAt)), 10);
    frames.push((arrival.at - releasedAt) / FrameMs);
    await poll('the round to end', async () => !(await flying()), 60);
  }
  log(`cash-out tap to server, in frames: ${frames.map((f) => f.toFixed(2)).join(' ')}`);
  return median(frames);
}

// A program that times one burst of socket events for each line it is sent, answering a JSON line for each.
class BurstTimer {
  constructor(command, args, env = {}) {
    this.child = spawn(command, args, { stdio: ['pipe', 'pipe', 'inherit'], env: { ...process.env, ...env } });
    this.lines = createInterface({ input: this.child.stdout });
    this.waiting = [];
    this.lines.on('line', (line) => this.waiting.shift()?.resolve(JSON.parse(line)));
    this.child.on('exit', (code) => {
      for (const { reject } of this.waiting.splice(0)) reject(new Error(`${command} ended (${code}) before its answer`));
    });
    this.ready = this.answer();
    this.exited = new Promise((resolve) => this.child.on('exit', resolve));
  }
  answer() {
    return new Promise((resolve, reject) => this.waiting.push({ resolve, reject }));
  }
  async time() {
    const answer = this.answer();
    this.child.stdin.write('burst\n');
    return (await answer).ms;
  }
  end() {
    this.child.stdin.end();
  }
}

// Bursts of 40,000 events from the same server to our client and to socket.io-client, both long-polling, timed
// in pairs that take turns at going first, so that both meet the same moment of the machine's load. Our client
// hands events over once a frame, so a burst long beside a frame keeps that step from showing in the figure,
// which is the median of the pairs' ratios.
async function socketBurst(pairs) {
  const events = quick ? 1000 : 40000;
  const peer = spawn('node', [join(root, 'tests', 'socketio', 'server', 'server.js'), '--port', '0'], { stdio: ['pipe', 'pipe', 'inherit'] });
  const timers = [];
  try {
    const port = await new Promise((resolve) => createInterface({ input: peer.stdout }).once('line', resolve));
    const origin = `http://127.0.0.1:${port.trim()}`;
    const args = [origin, 'good-token', String(events)];
    const ours = new BurstTimer(join(build, 'zorvik-bench-socket'), args, { QT_QPA_PLATFORM: 'offscreen' });
    timers.push(ours);
    await ours.ready;
    const theirs = new BurstTimer('node', [join(here, 'burst-reference.mjs'), ...args]);
    timers.push(theirs);
    await theirs.ready;
    const ratios = [];
    const times = { ours: [], theirs: [] };
    for (let pair = 0; pair < pairs; ++pair) {
      const order = pair % 2 ? [['theirs', theirs], ['ours', ours]] : [['ours', ours], ['theirs', theirs]];
      for (const [name, timer] of order) times[name].push(await timer.time());
      ratios.push(times.ours[pair] / times.theirs[pair]);
    }
    const spread = (values) => `${Math.min(...values)} to ${Math.max(...values)}`;
    log(`${pairs} pairs of ${events} events: ours ${median(times.ours)} ms (${spread(times.ours)}), ` +
      `socket.io-client ${median(times.theirs)} ms (${spread(times.theirs)})`);
    log(`ratio of each pair: ${ratios.map((r) => r.toFixed(3)).join(' ')}`);
    return median(ratios);
  } finally {
    for (const timer of timers) timer.end();
    await Promise.all(timers.map((timer) => timer.exited));  // before the server goes, which they would report
    peer.stdin.end();
    peer.kill();
  }
}

// The worst of the costliest answers we can build at the body bound (many keys, deep nesting, long texts), read by
// the reader of answers and by the socket's, over the time of the reader of answers through a list of numbers as
// long.
async function jsonWorst() {
  const result = await runJson(join(build, 'zorvik-bench-json'), quick ? [String(1024 * 1024)] : []);
  const numbers = result.ms['answer:numbers'];
  const ratios = Object.entries(result.ms).map(([name, ms]) => [name, ms / numbers]);
  log(`${(result.bytes / 1048576).toFixed(0)} MiB, ms and times the numbers: ` +
    ratios.map(([name, ratio]) => `${name} ${result.ms[name].toFixed(1)} (${ratio.toFixed(2)})`).join(', '));
  return Math.max(...ratios.map(([, ratio]) => ratio));
}

// A thousand rounds of each game with time stepped by hand, drawn on `display` as the app draws.
async function soak(display) {
  const games = [];
  for (const game of ['dragon_tiger', 'soarix']) {
    const result = await runJson(join(build, 'zorvik-bench-soak'), [game, ...(quick ? ['--rounds', '20', '--from', '10'] : [])],
      { DISPLAY: display, QT_QPA_PLATFORM: 'xcb' });
    const grid = result.roadGridMb === undefined ? ''
      : `; of the ${result.totalGrowthMb.toFixed(1)} MB gained, the road grid's ${result.roadGridCells[1] - result.roadGridCells[0]} new cells hold ${result.roadGridMb.toFixed(1)} MB`;
    log(`${game}: ${result.residentFromMb.toFixed(1)} MB at round ${result.from}, ${result.residentToMb.toFixed(1)} MB at round ${result.to}${grid}`);
    games.push(result);
  }
  return games;
}

async function main() {
  const results = {};
  const record = (name, value, target) => (results[name] = { value: Number(value.toFixed(3)), target });
  const runs = quick ? 1 : 5;

  if (runs_('app')) await playApp(record, runs);
  if (runs_('crowd') || runs_('soak')) await playCrowdAndSoak(record);
  if (runs_('socket')) {
    say('Socket events in a burst');
    record('socket_burst', await socketBurst(quick ? 1 : 31), 1);
  }
  if (runs_('json')) {
    say('The costliest answer beside a list of numbers');
    record('json_worst', await jsonWorst(), 3);
  }

  if (!quick && only === null) writeFileSync(join(build, 'bench.json'), `${JSON.stringify(results, null, 2)}\n`);
  console.log(table(results));
}

async function playApp(record, runs) {
  say('The app against the play-money server');
  let relay;
  const journey = await Journey.start({ speed: 2, seed: 1, front: async (origin) => (relay = await startRelay(origin)).origin });
  try {
    const reference = await emptyWindow(journey.display, runs);
    log(`empty window: first frame after ${reference.startMs.toFixed(0)} ms, ${reference.residentMb.toFixed(1)} MB resident`);

    const starts = [];
    for (let i = 0; i < runs; i++) {
      if (i) await journey.restartApp();
      const first = await journey.until('frames', (f) => f.firstFrameAt > 0, 'the first frame');
      starts.push(first.firstFrameAt - journey.appSpawnedAt);
    }
    log(`app: first frame after ${starts.map((s) => s.toFixed(0)).join(' ')} ms`);
    record('start', median(starts) / reference.startMs, 1.5);

    await journey.scene('Welcome');
    await journey.send('wait 1');
    await journey.send('frames reset');
    await journey.send('wait 5');
    record('idle_frames', (await journey.send('frames')).drawn, 0);

    await journey.send('tap WelcomeManager.playAsGuestButton');
    await journey.scene('Dashboard');
    await journey.send('wait 2');
    const loads = {};
    loads.DragonTiger = await openTable(journey, 'dragonTigerButton', 'DragonTiger');
    await journey.until('get DragonTigerGameManager.dragonBetButton', (a) => a.interactable, 'betting to open', 45000);
    const tableSeconds = quick ? 3 : 20;
    const frameTable = await frameShare(journey, tableSeconds);
    const memoryTable = residentMb(journey.app.pid);
    await backToLobby(journey, 'DragonTigerGameManager.backButton');
    loads.Soarix = await openTable(journey, 'soarixButton', 'Soarix');
    log(`table loads, tap to first frame: Dragon Tiger ${loads.DragonTiger.toFixed(0)} ms, Soarix ${loads.Soarix.toFixed(0)} ms`);
    record('scene_load', Math.max(loads.DragonTiger, loads.Soarix) / reference.startMs, 1);
    await journey.send('wait 3');
    const frameFlight = await frameShare(journey, tableSeconds);
    const memoryFlight = residentMb(journey.app.pid);
    log(`resident: ${memoryTable.toFixed(1)} MB at Dragon Tiger, ${memoryFlight.toFixed(1)} MB at Soarix`);
    record('memory', Math.max(memoryTable, memoryFlight) - reference.residentMb, 80);
    record('frame_table', frameTable, 0.125);
    record('frame_flight', frameFlight, 0.125);
    record('tap_to_wire', await tapsToWire(journey, relay, quick ? 1 : 7), 1);
  } finally {
    relay?.close();
    await journey.stop();
  }
}

async function playCrowdAndSoak(record) {
  say('Dragon Tiger with 200 other bets a second');
  const crowd = await Journey.start({ speed: 1, seed: 2, crowdRate: 200 });
  try {
    if (runs_('crowd')) await crowdFrames(crowd, record);
    await crowd.send('quit');
    await new Promise((resolve) => (crowd.app.exitCode === null ? crowd.app.once('exit', resolve) : resolve()));
    if (runs_('soak')) {
      say('A thousand rounds of each game, time stepped by hand');
      const games = await soak(crowd.display);
      record('soak_growth', Math.max(...games.map((g) => g.growthMb)), 5);
      record('soak_road_grid', games.find((g) => g.roadGridMb !== undefined).roadGridMb, null);
    }
  } finally {
    await crowd.stop();
  }
}

async function crowdFrames(crowd, record) {
  {
    await crowd.scene('Welcome');
    await crowd.send('tap WelcomeManager.playAsGuestButton');
    await crowd.scene('Dashboard');
    await crowd.send('tap DashboardManager.dragonTigerButton');
    await crowd.scene('DragonTiger');
    // A whole betting phase: from the moment betting opens until it locks (15 s at speed 1).
    await crowd.until('get DragonTigerGameManager.dragonBetButton', (a) => !a.interactable, 'a round to lock', 45000);
    await crowd.until('get DragonTigerGameManager.dragonBetButton', (a) => a.interactable, 'betting to open', 45000);
    await crowd.send('frames reset');
    await crowd.until('get DragonTigerGameManager.dragonBetButton', (a) => !a.interactable, 'the round to lock', 30000);
    const frames = await crowd.send('frames');
    log(`${frames.steps} frames of betting: together p99 ${frames.workP99.toFixed(2)} ms`);
    record('frame_crowd', frames.workP99 / FrameMs, 0.25);
  }
}

function say(line) {
  process.stderr.write(`\x1b[1m${line}\x1b[0m\n`);
}

function table(results) {
  const rows = Object.entries(results).map(([name, { value, target }]) => [name, String(value), target === null ? '(apart)' : String(target), target === null ? '' : value <= target ? 'met' : 'missed']);
  const widths = [0, 1, 2, 3].map((i) => Math.max(...[['name', 'value', 'target', ''], ...rows].map((r) => r[i].length)));
  const line = (r) => r.map((cell, i) => cell.padEnd(widths[i])).join('  ').trimEnd();
  return [line(['name', 'value', 'target', '']), ...rows.map(line)].join('\n');
}

main().catch((error) => {
  console.error(error.stack ?? String(error));
  process.exit(1);
});
