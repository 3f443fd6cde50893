// The co_await check against a small tree of its own: each form that GCC 12 destroys twice is listed, and the
// forms that live and die once pass.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const check = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'tools', 'check', 'co-await.mjs');

const types = `
struct Holder {  // an aggregate
    Lifetime life;
    ~Holder() = default;
};
class Made {
public:
    explicit Made(int);
};
enum class Mode { Slow, Fast };
`;

// Each awaited expression, and whether the check must refuse it.
const cases = [
  ['TakeHolder(Holder{Lifetime()})', true],
  ['TakeHolder(Holder(Lifetime()))', true],
  ['TakeHolder(Ns::Holder(Lifetime()))', true],
  ['CallLambda([named] { (void)named; })', true],
  ['Take(flag ? Lifetime() : Made(1))', true],
  ['TakeHolder(named)', false],
  ['Take(Made(1))', false],
  ['CallLambda([&named] { (void)named; })', false],
  ['table->Holder(1)', false],
  ['Wait(Mode::Fast)', false],
];

test('the co_await check refuses each form that GCC 12 destroys twice, and only those', () => {
  const root = mkdtempSync(join(tmpdir(), 'co-await-'));
  try {
    mkdirSync(join(root, 'src'));
    writeFileSync(join(root, 'src', 'Types.h'), types);
    const body = cases.map(([expression]) => `    co_await ${expression};\n`).join('');
    writeFileSync(join(root, 'src', 'Routines.cpp'), `Routine Run() {\n${body}}\n`);
    const run = spawnSync(process.execPath, [check, root], { encoding: 'utf8' });
    assert.equal(run.status, 1, run.stderr);
    const listed = run.stderr.split('\n').filter((line) => line.startsWith('src/'));
    cases.forEach(([expression, refused], index) => {
      const line = `src/Routines.cpp:${index + 2}:`;
      assert.equal(listed.some((entry) => entry.startsWith(line)), refused, `${expression}\n${run.stderr}`);
    });
  } finally {
    rmSync(root, { recursive: true, force: true });
  }
});
