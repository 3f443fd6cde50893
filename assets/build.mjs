#!/usr/bin/env node
// Builds every picture, sound and font of the client into one folder.
//
//   node assets/build.mjs --out DIR [--jobs N] [--force]
//   node assets/build.mjs --catalog        rewrites assets/CATALOG.md from the definitions
//
// Outputs newer than all of their inputs are kept. Any failure ends the build with a non-zero exit.
import { spawn } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, readdirSync, renameSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { Worker } from 'node:worker_threads';

const here = dirname(fileURLToPath(import.meta.url));

const PictureModules = ['common', 'signin', 'lobby', 'cashier', 'dragon_tiger', 'dragon_tiger_frames', 'cards', 'chips', 'vip_frames', 'soarix', 'soarix_frames'];

function parseArgs(argv) {
  const args = { out: null, jobs: 4, force: false, catalog: false };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    if (a === '--out') args.out = argv[++i];
    else if (a === '--jobs' || a === '-j') args.jobs = Math.max(1, parseInt(argv[++i], 10) || 1);
    else if (a === '--force') args.force = true;
    else if (a === '--catalog') args.catalog = true;
    else throw new Error(`unknown argument ${a}`);
  }
  if (!args.catalog && !args.out) throw new Error('usage: node build.mjs --out DIR [--jobs N] [--force] | --catalog');
  return args;
}

function mtime(path) {
  try {
    return statSync(path).mtimeMs;
  } catch {
    return -1;
  }
}

// A picture module and the sibling modules it draws with, followed through their own imports.
function moduleFiles(file, seen = new Set()) {
  if (seen.has(file)) return seen;
  seen.add(file);
  for (const m of readFileSync(file, 'utf8').matchAll(/from '\.\/([a-z_]+\.mjs)'/g)) moduleFiles(join(dirname(file), m[1]), seen);
  return seen;
}

function libFiles() {
  return readdirSync(join(here, 'lib')).map((n) => join(here, 'lib', n));
}

// Every output the build makes, grouped as the progress lines report them.
export async function collect() {
  const { IconSetFiles } = await import('./lib/icons.mjs');
  const shared = [...libFiles(), ...IconSetFiles, fileURLToPath(import.meta.url)]; // this file says how they are made
  const groups = [];
  for (const m of PictureModules) {
    const file = join(here, 'pictures', `${m}.mjs`);
    const mod = await import(pathToFileURL(file));
    const jobs = [];
    const inputs = [...moduleFiles(file), ...shared];
    const entries = mod.pictures();
    for (const p of entries) {
      const names = p.frames ? Array.from({ length: p.frames }, (_, i) => `${p.name}_${String(i).padStart(2, '0')}`) : [p.name];
      // Each picture comes at its size in units for a screen of one pixel a unit, and at twice that as
      // `name@2x.png` for a denser one; the client's picture loader picks by the screen.
      names.forEach((name, i) => {
        for (const scale of [1, 2]) {
          jobs.push({
            kind: 'picture',
            out: join(p.area, `${name}${scale === 2 ? '@2x' : ''}.png`),
            inputs,
            w: p.w * scale,
            h: p.h * scale,
            cost: (p.w * p.h * scale * scale) / 80000,
            draw: () => (p.frames ? p.draw(i, p.frames) : p.draw()).toString(),
          });
        }
      });
    }
    groups.push({ label: `pictures ${mod.group ?? m}`, jobs, entries });
  }
  const sounds = await import('./sounds/sounds.mjs');
  const soundInputs = readdirSync(join(here, 'sounds')).map((n) => join(here, 'sounds', n));
  groups.push({
    label: 'sounds',
    jobs: sounds.SoundList.map((s) => ({ kind: 'sound', out: join('sounds', `${s.name}.wav`), inputs: soundInputs, name: s.name, cost: s.loop ? 100 : 5 })),
    sounds: sounds.SoundList,
  });
  const fonts = await import('./fonts/fonts.mjs');
  const fontInputs = readdirSync(join(here, 'fonts')).map((n) => join(here, 'fonts', n));
  groups.push({
    label: 'fonts',
    jobs: fonts.FontList.map((ft) => ({ kind: 'font', out: join('fonts', ft.name), inputs: [ft.source, ...fontInputs], font: ft })),
    fonts: fonts.FontList,
  });
  return groups;
}

function rasterise(svg, w, h, outPath) {
  return new Promise((resolveJob, reject) => {
    const child = spawn('rsvg-convert', ['-w', String(w), '-h', String(h), '-f', 'png', '-o', outPath], { stdio: ['pipe', 'ignore', 'pipe'] });
    let err = '';
    child.stderr.on('data', (b) => (err += b));
    child.on('error', (e) => reject(new Error(`rsvg-convert could not start (${e.message}); install librsvg2-bin`)));
    child.on('close', (code) => (code === 0 ? resolveJob() : reject(new Error(`rsvg-convert failed (${code}): ${err.trim()}`))));
    child.stdin.on('error', () => {});
    child.stdin.end(svg);
  });
}

// Each sound renders in a worker thread of its own, so sounds share the job slots with the rasteriser.
function renderSound(name, outPath) {
  return new Promise((res, rej) => {
    const worker = new Worker(join(here, 'sounds', 'worker.mjs'), { workerData: { name, outPath } });
    worker.once('message', ({ error }) => (error ? rej(new Error(error)) : res()));
    worker.once('error', rej);
  });
}

async function runJob(job, outDir) {
  const dest = join(outDir, job.out);
  mkdirSync(dirname(dest), { recursive: true });
  const tmp = `${dest}.part`;
  if (job.kind === 'picture') await rasterise(job.draw(), job.w, job.h, tmp);
  else if (job.kind === 'sound') await renderSound(job.name, tmp);
  else if (job.kind === 'font') {
    const { writeFont } = await import('./fonts/fonts.mjs');
    writeFont(job.font, tmp);
  }
  renameSync(tmp, dest);
}

async function build(args) {
  const started = performance.now();
  const outDir = resolve(args.out);
  const groups = await collect();
  for (const g of groups)
    for (const j of g.jobs)
      if (g.label === 'fonts' && !existsSync(j.font.source))
        throw new Error(`font ${j.font.source} is missing; install the Debian package ${j.font.package}`);

  const queue = [];
  const state = new Map();
  for (const g of groups) {
    const st = { made: 0, kept: 0, left: g.jobs.length };
    state.set(g, st);
    for (const j of g.jobs) {
      const newest = Math.max(...j.inputs.map(mtime));
      if (!args.force && mtime(join(outDir, j.out)) > newest) st.kept++, st.left--;
      else queue.push({ g, j });
    }
  }
  const report = (g) => {
    const st = state.get(g);
    const what = `${g.jobs.length} ${g.label.startsWith('pictures') ? 'pictures' : g.label}`;
    console.log(`${g.label.padEnd(30)} ${what.padEnd(14)} ${st.made} made, ${st.kept} up to date`);
  };
  for (const g of groups) if (state.get(g).left === 0) report(g);
  // the longest jobs first, so they do not finish last
  queue.sort((a, b) => (b.j.cost ?? 1) - (a.j.cost ?? 1));

  let failure = null;
  const worker = async () => {
    while (queue.length && !failure) {
      const { g, j } = queue.shift();
      try {
        await runJob(j, outDir);
      } catch (e) {
        failure ??= new Error(`${j.out}: ${e.message}`);
        return;
      }
      const st = state.get(g);
      st.made++;
      if (--st.left === 0) report(g);
    }
  };
  await Promise.all(Array.from({ length: args.jobs }, worker));
  if (failure) throw failure;
  console.log(`assets ready in ${outDir} (${((performance.now() - started) / 1000).toFixed(1)} s)`);
}

async function main() {
  const args = parseArgs(process.argv.slice(2));
  if (args.catalog) {
    const { writeCatalog } = await import('./catalog.mjs');
    const groups = await collect();
    writeFileSync(join(here, 'CATALOG.md'), writeCatalog(groups));
    console.log('CATALOG.md written');
    return;
  }
  await build(args);
}

main().catch((e) => {
  console.error(`assets build failed: ${e.message}`);
  process.exit(1);
});
