// Runs every journey (*.journey.mjs) with node's test runner; skips them all when no display can be made.
import { readdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { spawnSync } from 'node:child_process';
import { missingDisplay } from './harness.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const journeys = readdirSync(here).filter((name) => name.endsWith('.journey.mjs')).map((name) => join(here, name));
const missing = missingDisplay();
if (missing) {
  console.log(`journeys skipped: ${missing}`);
  process.exit(0);
}
const result = spawnSync(process.execPath, ['--test', '--test-concurrency=1', ...journeys], { stdio: 'inherit' });
process.exit(result.status ?? 1);
