// Figures from the two icon sets installed as build dependencies (see CREDITS.md).
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { f } from './svg.mjs';

const require = createRequire(import.meta.url);
const sets = {};

export const IconSetFiles = ['@iconify-json/game-icons/icons.json', '@iconify-json/noto/icons.json'].map((p) => require.resolve(p));

function set(name) {
  if (!sets[name]) sets[name] = JSON.parse(readFileSync(require.resolve(`@iconify-json/${name}/icons.json`), 'utf8'));
  return sets[name];
}

function lookup(setName, icon) {
  const s = set(setName);
  let entry = s.icons[icon];
  if (!entry && s.aliases?.[icon]) entry = s.icons[s.aliases[icon].parent];
  if (!entry) throw new Error(`icon ${setName}:${icon} is not in the installed set`);
  return { body: entry.body, w: entry.width ?? s.width ?? 16, h: entry.height ?? s.height ?? 16, left: entry.left ?? 0, top: entry.top ?? 0 };
}

let embedCount = 0;

// Places an icon in the box (x, y, size, size). Ids inside the icon get a unique prefix so that two
// copies of one figure never share a gradient.
function embed(setName, icon, x, y, size, extra = '') {
  const ic = lookup(setName, icon);
  const p = `i${embedCount++}_`;
  const body = ic.body
    .replace(/id="([^"]+)"/g, `id="${p}$1"`)
    .replace(/url\(#([^)]+)\)/g, `url(#${p}$1)`)
    .replace(/href="#([^"]+)"/g, `href="#${p}$1"`);
  return `<svg x="${f(x)}" y="${f(y)}" width="${f(size)}" height="${f(size)}" viewBox="${ic.left} ${ic.top} ${ic.w} ${ic.h}" ${extra}>${body}</svg>`;
}

// A full-colour figure from the emoji set.
export function noto(icon, x, y, size, extra = '') {
  return embed('noto', icon, x, y, size, extra);
}

// A one-colour silhouette from the game icon set, painted with `fill` (a colour or a gradient url).
export function gameIcon(icon, x, y, size, fill = '#fff', extra = '') {
  return embed('game-icons', icon, x, y, size, extra).replace(/currentColor/g, fill);
}

// The silhouette's raw path data, for masks and clip paths, in a 512-unit box.
export function gameIconBody(icon) {
  return lookup('game-icons', icon).body;
}
