// Checks every co_await in src/ against the one trap of GCC 12 that our routines can meet: an object made in
// the awaited expression by aggregate initialisation, or chosen by a conditional, is destroyed twice when the
// routine resumes. tests/engine/CoAwaitTest.cpp shows which forms break and which do not. Reading text, this
// check cannot tell an aggregate from a class or a number from an object, so it refuses the forms that may
// make one: a lambda that captures by copy, a braced list, the conditional operator, and a type of src/ that
// declares no constructor (so may be an aggregate) made with parentheses. Name such a value as a local first.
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

// The body of the braces that open at `from`.
function body(text, from) {
  let depth = 0;
  for (let at = from; at < text.length; ++at) {
    if (text[at] === '{') ++depth;
    else if (text[at] === '}' && --depth === 0) return text.slice(from + 1, at);
  }
  return text.slice(from + 1);
}

// The structs and classes that declare no constructor of their own: C++20 makes them with parentheses by
// aggregate initialisation when they are aggregates, `Holder(Lifetime())` as `Holder{Lifetime()}`.
function aggregates(texts) {
  const names = new Set();
  for (const text of texts) {
    for (const match of text.matchAll(/(?<!\benum\s+)\b(?:struct|class)\s+(\w+)\s*(?:final\s*)?(?::[^{};()]*)?\{/g)) {
      const name = match[1];
      if (!new RegExp(`(?<!~\\s*)\\b${name}\\s*\\(`).test(body(text, match.index + match[0].length - 1))) names.add(name);
    }
  }
  return names;
}

function faults(expression, aggregate) {
  const found = [];
  for (const lambda of expression.matchAll(/(?<![\w\])>])\s*\[([^\][]*)\]\s*(?:\(|\{|mutable)/g)) {
    const copies = lambda[1].split(',').map((s) => s.trim()).filter((s) => s && !s.startsWith('&') && s !== 'this');
    if (copies.length) found.push(`a lambda that captures ${copies.join(', ')} by copy`);
  }
  if (/[\w)\]>]\s*\{|[(,]\s*\{/.test(expression.replace(/\]\s*(?:\([^)]*\)\s*)?(?:mutable\s*)?\{/g, ']('))) found.push('a braced list');
  if (/\?/.test(expression)) found.push('a conditional operator');
  for (const made of expression.matchAll(/(?<![\w.]|->)(\w+)\s*(?:<[^<>()]*>\s*)?\(/g)) {
    if (aggregate.has(made[1])) found.push(`${made[1]}(...), which may be an aggregate`);
  }
  return found;
}

const texts = new Map([...sources(join(root, 'src'))].map((path) => [path, code(readFileSync(path, 'utf8'))]));
const aggregate = aggregates(texts.values());
let broken = 0;
for (const [path, text] of texts) {
  for (const match of text.matchAll(/\bco_await\b/g)) {
    const expression = awaited(text, match.index + match[0].length);
    const found = faults(expression, aggregate);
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
