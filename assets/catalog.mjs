// Writes CATALOG.md from the same definitions the build draws from, so the two never disagree.
import { Palette, PaletteUse } from './lib/palette.mjs';
import { Screens } from './screens.mjs';

const Intro = `# Asset catalog

Everything here is made by \`node assets/build.mjs --out DIR\` (after \`npm ci --prefix assets\`) and lands in
\`DIR/<area>/<name>.png\`, \`DIR/sounds/<name>.wav\` and \`DIR/fonts/<file>\`. This file is regenerated with
\`node assets/build.mjs --catalog\`; \`node assets/check.mjs DIR\` checks a build against it.

- **Units.** Sizes are canvas units (the canvas is 1280 × 720, up to 1680 × 720 at 21:9). Every picture comes
  twice: \`name.png\` at its size in pixels and \`name@2x.png\` at twice it, for screens that show more than one
  pixel a unit: a 200 × 80 button is a 200 × 80 PNG and a 400 × 160 one. Name the first and show it at its size in
  units; Qt's picture loader takes the @2x one on a denser screen, as a picture of the same size in units.
- **9-slice.** Where a border is given (left top right bottom, in units), keep that border and stretch the middle
  (\`BorderImage\` borders are the same numbers, for either file). Borders always leave a row and a column
  between them: a picture that should stretch only sideways keeps a short straight middle for the slices.
- **Depth is baked.** Shadows, glows and rim lights are in the pictures, so most pictures carry a margin of
  shadow around the shape; the use column says where it matters.
- **Frames** \`name_NN.png\` run from \`_00\`; play them in order.
- **Text** that changes (amounts, names, timers, odds totals) is the client's, set in the theme's fonts. Words that
  never change (game titles, banner words, chip values, odds on the bet areas) are drawn into the art.
`;

function size(w, h) {
  return `${w} × ${h}`;
}

export function writeCatalog(groups) {
  const out = [Intro];
  out.push('## Palette\n\nThe client\'s theme uses these values.\n\n| name | colour | for |\n|---|---|---|');
  for (const [k, v] of Object.entries(Palette)) out.push(`| ${k} | \`${v}\` | ${PaletteUse[k]} |`);
  out.push('\nFonts: text in **Inter Tabular** (Inter with tabular digits as the default digits; ₹ included), titles,\nbanners and the multiplier in **League Spartan** (Bold, ExtraBold, Black).\n');

  out.push('## Screens\n\nWhat the eye finds on each screen, and the pictures that draw it.\n');
  for (const s of Screens) out.push(`- **${s.screen}**: ${s.text}`);
  out.push('');

  const byArea = new Map();
  for (const g of groups.filter((g) => g.entries))
    for (const p of g.entries) {
      if (!byArea.has(p.area)) byArea.set(p.area, []);
      byArea.get(p.area).push(p);
    }
  for (const area of ['common', 'signin', 'lobby', 'cashier', 'dragon_tiger', 'soarix']) {
    const list = byArea.get(area) ?? [];
    out.push(`## ${area}\n\n| file | size | 9-slice border | for |\n|---|---|---|---|`);
    for (const p of list) {
      const file = p.frames ? `\`${area}/${p.name}_NN.png\` × ${p.frames}` : `\`${area}/${p.name}.png\``;
      out.push(`| ${file} | ${size(p.w, p.h)} | ${p.border ? p.border.join(' ') : '–'} | ${p.use} |`);
    }
    out.push('');
  }

  const sounds = groups.find((g) => g.sounds);
  out.push('## sounds\n\n16-bit PCM WAV, stereo, 44.1 kHz. Effects peak at −3 dBFS, music at −7 dBFS; loops are seamless.\n');
  out.push('| file | kind | for |\n|---|---|---|');
  for (const s of sounds.sounds) out.push(`| \`sounds/${s.name}.wav\` | ${s.loop ? 'loop' : 'effect'} | ${s.use} |`);
  out.push('');

  const fonts = groups.find((g) => g.fonts);
  out.push('## fonts\n\n| file | for |\n|---|---|');
  for (const f of fonts.fonts) out.push(`| \`fonts/${f.name}\` | ${f.use} |`);
  out.push('');
  return out.join('\n');
}
