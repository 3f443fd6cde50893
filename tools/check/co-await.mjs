// Checks every co_await in src/ against the one trap of GCC 12 that our routines can meet: an object made in
// the awaited expression by aggregate initialisation, or chosen by a conditional, is destroyed twice when the
// routine resumes. tests/engine/CoAwaitTest.cpp shows which forms break and which do not. Reading text, this
// check cannot tell an aggregate from a class or a number from an object, so it refuses the three forms that
// may make one: a lambda that captures by copy, a braced list, and the conditional operator. Name such a value
// as a local first.
//   node tools/check/co-await.mjs [ROOT]     exits 1, listing each place, when any co_await breaks the rule
import { readFileSync, readdirSync } from 'node:fs';
import { join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = process.argv[2] ?? join(fileURLToPath(import.meta.url), '..', '..', '..');

function* sources(folder) {
  for (const entry of readdirSync(folder, { withFileTypes: true })) {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) yield* sources(path);
    else if (/\.(cpp|h)$/.test(entry.name)) yield path;
  }
}

// The text with comments, strings and character literals blanked, so that offsets and lines stay as they were.
function code(text) {
  return text.replace(/\/\/[^\n]*|\/\*[\s\S]*?\*\/|R"([^(]*)\([\s\S]*?\)\1"|"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*'/g,
    (match) => match.replace(/[^\n]/g, ' '));
}

// The awaited expression: from after `co_await` to the `;` or the unmatched `)` that ends it.
function awaited(text, from) {
  let depth = 0;
  for (let at = from; at < text.length; ++at) {
    const c = text[at];
    if (c === '(' || c === '[' || c === '{') ++depth;
    else if (c === ')' || c === ']' || c === '}') {
      if (depth === 0) return text.slice(from, at);
      --depth;
    } else if ((c === ';' || c === ',') && depth === 0) return text.slice(from, at);
  }
  return text.slice(from);
}

function faults(expression) {
  const found = [];
  for (const lambda of expression.matchAll(/(?<![\w\])>])\s*\[([^\][]*)\]\s*(?:\(|\{|mutable)/g)) {
    const copies = lambda[1].split(',').map((s) => s.trim()).filter((s) => s && !s.startsWith('&') && s !== 'this');
    if (copies.length) found.push(`a lambda that captures ${copies.join(', ')} by copy`);
  }
  if (/[\w)\]>]\s*\{|[(,]\s*\{/.test(expression.replace(/\]\s*(?:\([^)]*\)\s*)?(?:mutable\s*)?\{/g, ']('))) found.push('a braced list');
  if (/\?/.test(expression)) found.push('a conditional operator');
  return found;
}

let broken = 0;
for (const path of sources(join(root, 'src'))) {
  const text = code(readFileSync(path, 'utf8'));
  for (const match of text.matchAll(/\bco_await\b/g)) {
    const expression = awaited(text, match.index + match[0].length);
    const found = faults(expression);
    if (!found.length) continue;
    const line = text.slice(0, match.index).split('\n').length;
    console.error(`${relative(root, path)}:${line}: co_await ${expression.trim().replace(/\s+/g, ' ')}: ${found.join('; ')}`);
    ++broken;
  }
}
if (broken) {
  console.error(`${broken} co_await expressions make a value that GCC 12 destroys twice: name it as a local first.`);
  process.exit(1);
}
