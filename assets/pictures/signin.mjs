// Splash and welcome: the wordmark on a lit stage.
import { noto } from '../lib/icons.mjs';
import { DisplayFont, GoldStops, GoldTextStops, halo, sparkle } from '../lib/kit.mjs';
import { Palette } from '../lib/palette.mjs';
import { Doc, el, f, rng } from '../lib/svg.mjs';

export const group = 'sign-in';

// Velvet curtain hanging from the top, gathered at the outer edge; side -1 left, 1 right.
function curtain(d, W, H, side) {
  const folds = 7;
  const width = 300;
  const x0 = side < 0 ? 0 : W - width;
  const out = [];
  for (let i = 0; i < folds; i++) {
    const x = x0 + (i * width) / folds;
    const w = width / folds;
    out.push(el('rect', { x: f(x), y: 0, width: f(w + 1), height: H, fill: d.linear([[0, '#2A0818'], [0.5, '#8E1838'], [1, '#2A0818']], 0) }));
  }
  const clipPath = side < 0 ? `M0,0 H${width} C${width - 60},${H * 0.4} ${width - 30},${H * 0.7} ${width - 120},${H} H0Z` : `M${W},0 H${W - width} C${W - width + 60},${H * 0.4} ${W - width + 30},${H * 0.7} ${W - width + 120},${H} H${W}Z`;
  const clip = d.clip(el('path', { d: clipPath }));
  return el('g', { 'clip-path': clip, filter: d.dropShadow({ dx: side * 10, dy: 0, blur: 14, opacity: 0.7 }) }, out.join('') + el('rect', { x: x0, y: 0, width, height: H, fill: d.linear([[0, '#000000', 0.5], [0.25, '#000000', 0], [1, '#000000', 0.3]], 90) }));
}

function stage() {
  const W = 1680;
  const H = 720;
  const d = new Doc(W, H);
  const cx = W / 2;
  d.add(el('rect', { width: W, height: H, fill: d.radial([[0, '#4A1A6B'], [0.5, '#22093D'], [1, '#0A0418']], { cx: 0.5, cy: 0.35, r: 0.75 }) }));
  const r = rng(23);
  for (let i = 0; i < 50; i++) d.add(halo(d, r() * W, r() * H * 0.7, 8 + r() * 30, 8 + r() * 30, i % 2 ? Palette.gold : '#FF7AC8', 0.06 + r() * 0.12));
  // spotlight beams from above onto the stage
  for (const [x, a] of [[cx - 520, 18], [cx + 520, -18], [cx - 220, 6], [cx + 220, -6]]) {
    const beam = `M${x - 30},-20 L${x + 30},-20 L${cx + 240 - a * 8},${H * 0.78} L${cx - 240 - a * 8},${H * 0.78}Z`;
    d.add(el('path', { d: beam, fill: d.linear([[0, '#FFF1C8', 0.32], [1, '#FFF1C8', 0]], 90), filter: d.blur(10) }));
  }
  // the stage floor: a lit disc with a gold rim
  d.add(el('ellipse', { cx, cy: H * 0.82, rx: 520, ry: 86, fill: d.radial([[0, '#FFE7A3', 0.55], [0.5, '#B04D8A', 0.35], [1, '#2A0F3D', 0]], {}) }));
  d.add(el('ellipse', { cx, cy: H * 0.82, rx: 430, ry: 62, fill: 'none', stroke: d.linear(GoldStops, 90), 'stroke-width': 3, opacity: 0.8 }));
  d.add(el('ellipse', { cx, cy: H * 0.82 + 14, rx: 470, ry: 70, fill: 'none', stroke: Palette.gold, 'stroke-width': 1.5, opacity: 0.35 }));
  d.add(halo(d, cx, H * 0.4, 520, 260, Palette.goldLight, 0.18));
  d.add(curtain(d, W, H, -1), curtain(d, W, H, 1));
  // valance across the top
  d.add(el('path', { d: `M0,0 H${W} V40 ${Array.from({ length: 24 }, (_, i) => `Q${W - (i + 0.5) * (W / 24)},78 ${W - (i + 1) * (W / 24)},40`).join(' ')} Z`, fill: d.linear([[0, '#8E1838'], [1, '#4A0A1E']], 90), filter: d.dropShadow({ dy: 6, blur: 8, opacity: 0.7 }) }));
  d.add(el('path', { d: `M0,40 ${Array.from({ length: 24 }, (_, i) => `Q${(i + 0.5) * (W / 24)},78 ${(i + 1) * (W / 24)},40`).join(' ')}`, fill: 'none', stroke: d.linear(GoldStops, 90), 'stroke-width': 4 }));
  for (let i = 0; i < 16; i++) d.add(sparkle(d, 320 + r() * (W - 640), 60 + r() * 420, 3 + r() * 6, '#FFFFFF', 0.7));
  return d;
}

function wordmark() {
  const W = 640;
  const H = 200;
  const d = new Doc(W, H);
  const cx = W / 2;
  const base = 140;
  d.add(halo(d, cx, 100, 320, 100, Palette.gold, 0.45));
  const common = { x: cx, y: base, 'text-anchor': 'middle', 'font-family': DisplayFont, 'font-weight': 900, 'font-size': 132, 'letter-spacing': 6 };
  d.add(el('text', { ...common, fill: '#FF9A3A', stroke: '#FF9A3A', 'stroke-width': 24, 'stroke-linejoin': 'round', opacity: 0.55, filter: d.blur(12) }, 'ZORVIK'));
  d.add(el('text', { ...common, y: base + 9, fill: '#12060A', stroke: '#12060A', 'stroke-width': 18, 'stroke-linejoin': 'round', opacity: 0.8 }, 'ZORVIK'));
  d.add(el('text', { ...common, fill: 'none', stroke: '#3A1A05', 'stroke-width': 18, 'stroke-linejoin': 'round' }, 'ZORVIK'));
  d.add(el('text', { ...common, fill: 'none', stroke: d.linear(GoldStops, 90), 'stroke-width': 10, 'stroke-linejoin': 'round' }, 'ZORVIK'));
  d.add(el('text', { ...common, fill: d.linear([[0, '#4A1A6B'], [1, '#1A0830']], 90) }, 'ZORVIK'));
  d.add(el('text', { ...common, fill: d.linear(GoldTextStops, 90), transform: 'translate(0 -1)' }, 'ZORVIK'));
  d.add(el('text', { ...common, fill: 'none', stroke: '#FFFFFF', 'stroke-width': 1.2, opacity: 0.5 }, 'ZORVIK'));
  d.add(sparkle(d, 112, 44, 16), sparkle(d, 540, 150, 12), sparkle(d, 470, 36, 9));
  return d;
}

function icon(name) {
  const d = new Doc(64, 64);
  d.add(el('g', { filter: d.dropShadow({ dy: 2, blur: 1.5, opacity: 0.6 }) }, noto(name, 6, 6, 52)));
  return d;
}

export function pictures() {
  const A = 'signin';
  return [
    { area: A, name: 'stage', w: 1680, h: 720, use: 'splash and welcome background: a lit stage between curtains; the wordmark stands over its centre', draw: stage },
    { area: A, name: 'wordmark', w: 640, h: 200, use: 'the ZORVIK wordmark', draw: wordmark },
    { area: A, name: 'icon_mobile', w: 64, h: 64, use: 'on the log-in button and the mobile input', draw: () => icon('mobile-phone') },
    { area: A, name: 'icon_guest', w: 64, h: 64, use: 'on the play-as-guest button', draw: () => icon('video-game') },
  ];
}
