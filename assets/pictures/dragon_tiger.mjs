// The Dragon Tiger table: felt and rail, bet areas, emblems, timer, result chips, seats,
// the round intro, the phase banners, the waiting panel and the full history's pieces.
import { gameIcon, noto } from '../lib/icons.mjs';
import { DisplayFont, GoldStops, box, frameRing, halo, plate, rays, softShadow, sparkle, title } from '../lib/kit.mjs';
import { Material, Palette, mix } from '../lib/palette.mjs';
import { Doc, el, rng } from '../lib/svg.mjs';

export const group = 'dragon tiger';

const A = 'dragon_tiger';

export const Side = {
  dragon: { name: 'DRAGON', icon: 'spiked-dragon-head', c: Palette.dragon, dark: Palette.dragonDark, light: '#8CC0FF', mat: 'dragon' },
  tiger: { name: 'TIGER', icon: 'tiger-head', c: Palette.tiger, dark: Palette.tigerDark, light: '#FFB08A', mat: 'tiger' },
  tie: { name: 'TIE', icon: null, c: Palette.tie, dark: Palette.tieDark, light: '#8CF0B8', mat: 'tie' },
};

// The emblem figure under a gradient, with a rim light and a dark outline; (x, y) top left, `size` square.
export function emblemFigure(d, side, x, y, size, { outline = 24 } = {}) {
  const s = Side[side];
  const paint = d.linear([[0, '#FFFFFF'], [0.25, s.light], [0.65, s.c], [1, s.dark]], { x1: 0, y1: 0, x2: 0, y2: 512 }, true);
  return el(
    'g',
    { filter: d.dropShadow({ dy: size * 0.02, blur: size * 0.015, opacity: 0.7 }) },
    gameIcon(s.icon, x, y, size, paint, `stroke="#0A0618" stroke-width="${outline}" stroke-linejoin="round" paint-order="stroke"`),
  );
}

function table() {
  const W = 1680;
  const H = 720;
  const d = new Doc(W, H);
  // the room behind the table
  d.add(el('rect', { width: W, height: H, fill: d.radial([[0, '#3B1450'], [0.6, '#1C0B33'], [1, '#0A0518']], { cx: 0.5, cy: 0.1, r: 0.9 }) }));
  const r = rng(7);
  for (let i = 0; i < 40; i++) {
    const x = r() * W;
    const y = r() * 200;
    const s = 6 + r() * 22;
    d.add(halo(d, x, y, s, s, i % 3 ? Palette.gold : '#FF7AA8', 0.08 + r() * 0.12));
  }
  // felt: a wide oval whose far edge is the dealer's rail
  const cx = W / 2;
  const cy = 1010;
  const rx = 1010;
  const ry = 960;
  const felt = d.radial([[0, '#5A2080'], [0.45, '#3A1258'], [0.8, '#24093D'], [1, '#16062A']], { cx, cy: 230, r: 900, user: true });
  d.add(el('ellipse', { cx, cy: cy + 10, rx: rx + 46, ry: ry + 46, fill: '#05020C', opacity: 0.6, filter: d.blur(14) }));
  // rail: padded leather between two gold lips
  const band = 40;
  const ring = (grow, extra) => el('ellipse', { cx, cy, rx: rx + grow, ry: ry + grow, fill: 'none', ...extra });
  d.add(el('ellipse', { cx, cy, rx, ry, fill: felt }));
  d.add(el('ellipse', { cx, cy, rx, ry, fill: '#FFFFFF', opacity: 0.001, filter: d.grain({ freq: 0.75, opacity: 0.09, seed: 3 }) }));
  d.add(ring(band / 2, { stroke: '#2A0818', 'stroke-width': band }));
  d.add(ring(band / 2 + 3, { stroke: '#6E2446', 'stroke-width': 16, opacity: 0.85, filter: d.blur(4) }));
  d.add(ring(band / 2 + 8, { stroke: '#E3A0B8', 'stroke-width': 3, opacity: 0.3, filter: d.blur(1.2) }));
  d.add(ring(band, { stroke: d.linear(GoldStops, 90), 'stroke-width': 5 }));
  d.add(ring(0, { stroke: d.linear(GoldStops, 90), 'stroke-width': 5 }));
  d.add(ring(-3, { stroke: '#000000', 'stroke-width': 4, opacity: 0.35, filter: d.blur(2) }));
  // coloured light on each side of the felt, and the dealer's spot in the middle
  d.add(halo(d, 480, 470, 420, 260, Palette.dragon, 0.32));
  d.add(halo(d, 1200, 470, 420, 260, Palette.tiger, 0.3));
  d.add(halo(d, cx, 215, 360, 170, Palette.goldLight, 0.28));
  // gold line work printed on the felt
  d.add(el('ellipse', { cx, cy, rx: rx - 40, ry: ry - 40, fill: 'none', stroke: Palette.gold, 'stroke-width': 1.5, opacity: 0.35, 'stroke-dasharray': '2 10', 'stroke-linecap': 'round' }));
  // faint emblems watermarked into the felt under the bet areas
  d.add(el('g', { opacity: 0.1 }, gameIcon('spiked-dragon-head', 300, 330, 300, '#9CC4FF')));
  d.add(el('g', { opacity: 0.1 }, gameIcon('tiger-head', 1080, 330, 300, '#FFB08A')));
  // vignette
  d.add(el('rect', { width: W, height: H, fill: d.radial([[0.55, '#000000', 0], [1, '#000000', 0.55]], { cx: 0.5, cy: 0.45, r: 0.7 }) }));
  return d;
}

function betArea(side) {
  const s = Side[side];
  const w = side === 'tie' ? 300 : 380;
  const h = 220;
  const d = new Doc(w, h);
  const shape = box(8, 8, w - 16, h - 16, 26);
  d.add(softShadow(d, shape, { dy: 5, blur: 7, opacity: 0.55 }));
  d.add(el('path', { d: shape(0), fill: d.linear([[0, mix(s.c, '#000000', 0.35), 0.92], [1, mix(s.dark, '#000000', 0.6), 0.95]], 90) }));
  d.add(el('path', { d: shape(0), fill: d.radial([[0, s.c, 0.55], [1, s.c, 0]], { cx: 0.5, cy: 0.15, r: 0.8 }) }));
  if (s.icon) d.add(el('g', { opacity: 0.22 }, gameIcon(s.icon, w / 2 - 80, 52, 160, s.light)));
  else d.add(el('g', { opacity: 0.25 }, gameIcon('crossed-swords', w / 2 - 70, 62, 140, s.light)));
  d.add(frameRing(d, shape, 5, 'gold'));
  d.add(el('path', { d: shape(10), fill: 'none', stroke: s.light, 'stroke-width': 1.5, opacity: 0.6, 'stroke-dasharray': '6 5' }));
  d.add(title(d, s.name, w / 2, 58, { size: 40, glow: s.c, fill: 'gold' }));
  return d;
}

function emblem(side) {
  const d = new Doc(150, 150);
  const s = Side[side];
  const c = 75;
  d.add(halo(d, c, c, 75, 75, s.c, 0.55));
  d.add(el('circle', { cx: c, cy: c + 3, r: 58, fill: '#05020C', opacity: 0.6, filter: d.blur(3) }));
  d.add(el('circle', { cx: c, cy: c, r: 58, fill: d.linear(GoldStops, 90), stroke: '#5C3D0E', 'stroke-width': 1.5 }));
  d.add(el('circle', { cx: c, cy: c, r: 51, fill: d.radial([[0, mix(s.c, '#000000', 0.2)], [0.7, mix(s.dark, '#000000', 0.4)], [1, '#0A0618']], { cx: 0.5, cy: 0.35, r: 0.7 }) }));
  d.add(emblemFigure(d, side, c - 40, c - 42, 80, { outline: 30 }));
  d.add(el('path', { d: `M${c - 44},${c - 18} A50,50 0 0 1 ${c + 44},${c - 18}`, fill: 'none', stroke: '#FFFFFF', 'stroke-width': 2, opacity: 0.35, 'stroke-linecap': 'round' }));
  return d;
}

function timerPlate() {
  const d = new Doc(124, 124);
  const c = 62;
  d.add(halo(d, c, c, 62, 62, Palette.gold, 0.35));
  d.add(el('circle', { cx: c, cy: c + 3, r: 50, fill: '#05020C', opacity: 0.6, filter: d.blur(3) }));
  d.add(el('circle', { cx: c, cy: c, r: 50, fill: d.linear(GoldStops, 90), stroke: '#5C3D0E', 'stroke-width': 1.5 }));
  d.add(el('circle', { cx: c, cy: c, r: 44, fill: d.radial([[0, '#3B1450'], [1, '#0C061C']], { cx: 0.5, cy: 0.3, r: 0.8 }) }));
  for (let i = 0; i < 60; i++) {
    const a = (i * 6 * Math.PI) / 180;
    const r0 = i % 5 === 0 ? 35 : 38;
    d.add(el('line', { x1: c + r0 * Math.cos(a), y1: c + r0 * Math.sin(a), x2: c + 41 * Math.cos(a), y2: c + 41 * Math.sin(a), stroke: i % 5 === 0 ? Palette.goldLight : Palette.muted, 'stroke-width': i % 5 === 0 ? 2 : 1, opacity: i % 5 === 0 ? 0.9 : 0.4 }));
  }
  d.add(el('path', { d: `M${c - 36},${c - 12} A40,40 0 0 1 ${c + 36},${c - 12}`, fill: 'none', stroke: '#FFFFFF', 'stroke-width': 1.5, opacity: 0.25 }));
  return d;
}

function resultChip(side, size = 56) {
  const d = new Doc(size, size);
  const s = Side[side];
  const c = size / 2;
  const r = size / 2 - 3;
  d.add(el('circle', { cx: c, cy: c + 1.5, r, fill: '#05020C', opacity: 0.55, filter: d.blur(1.5) }));
  d.add(el('circle', { cx: c, cy: c, r, fill: d.linear([[0, '#FFF4CC'], [1, Palette.goldDark]], 90) }));
  d.add(el('circle', { cx: c, cy: c, r: r - 2.5, fill: d.radial([[0, s.light], [0.5, s.c], [1, s.dark]], { cx: 0.4, cy: 0.3, r: 0.8 }) }));
  d.add(el('ellipse', { cx: c, cy: c - r * 0.45, rx: r * 0.6, ry: r * 0.3, fill: '#FFFFFF', opacity: 0.3 }));
  return d;
}

function badgeNew() {
  const d = new Doc(48, 22);
  const shape = box(1, 1, 46, 20, 8);
  d.add(plate(d, shape, { mat: 'red', frame: null, shadow: false }));
  d.add(el('path', { d: shape(0.5), fill: 'none', stroke: '#FFFFFF', 'stroke-width': 1, opacity: 0.6 }));
  d.add(el('text', { x: 24, y: 15.5, 'text-anchor': 'middle', 'font-family': DisplayFont, 'font-weight': 900, 'font-size': 13, 'letter-spacing': 0.8, fill: '#FFFFFF' }, 'NEW'));
  return d;
}

function strip(w, h, border) {
  const d = new Doc(w, h);
  const shape = box(3, 3, w - 6, h - 6, border - 6);
  d.add(softShadow(d, shape, { dy: 3, blur: 3, opacity: 0.6 }));
  d.add(el('path', { d: shape(0), fill: d.linear([[0, '#1E0C36'], [1, '#0C0520']], 90), opacity: 0.9 }));
  d.add(el('path', { d: shape(0.75), fill: 'none', stroke: d.linear([[0, Palette.goldLight], [1, Palette.goldDark]], 90), 'stroke-width': 1.5 }));
  d.add(el('path', { d: shape(4), fill: 'none', stroke: '#FFFFFF', 'stroke-width': 0.8, opacity: 0.1 }));
  return d;
}

function seatBadge() {
  const d = new Doc(48, 48);
  d.add(halo(d, 24, 24, 24, 24, Palette.gold, 0.7));
  d.add(el('g', { filter: d.dropShadow({ dy: 1.5, blur: 1.2, opacity: 0.7 }) }, noto('crown', 6, 6, 36)));
  return d;
}

function playersIcon() {
  const d = new Doc(64, 64);
  d.add(halo(d, 32, 34, 30, 26, Palette.muted, 0.3));
  d.add(el('g', { filter: d.dropShadow({ dy: 2, blur: 1.5, opacity: 0.6 }) }, noto('busts-in-silhouette', 6, 6, 52)));
  return d;
}

// A framed portrait of the intro: ornate gold frame around the side's colour.
function introFrame(side) {
  const s = Side[side];
  const w = 360;
  const h = 440;
  const d = new Doc(w, h);
  const shape = box(14, 14, w - 28, h - 28, 34);
  d.add(halo(d, w / 2, h / 2, w / 2, h / 2, s.c, 0.5));
  d.add(softShadow(d, shape, { dy: 8, blur: 10, opacity: 0.7 }));
  d.add(el('path', { d: shape(0), fill: d.radial([[0, s.light], [0.35, s.c], [0.8, s.dark], [1, '#0A0618']], { cx: 0.5, cy: 0.42, r: 0.7 }) }));
  d.add(rays(d, w / 2, h * 0.42, 300, 18, '#FFFFFF', 0.22, 0.45));
  d.add(frameRing(d, shape, 10, 'gold'));
  d.add(el('path', { d: shape(16), fill: 'none', stroke: Palette.goldLight, 'stroke-width': 2, opacity: 0.6 }));
  // name plate across the bottom edge
  const py = h - 62;
  const plateShape = box(50, py, w - 100, 56, 16);
  d.add(plate(d, plateShape, { mat: s.mat, frameWidth: 3 }));
  d.add(title(d, s.name, w / 2, py + 40, { size: 34 }));
  // gems at the top corners
  for (const x of [46, w - 46]) d.add(el('circle', { cx: x, cy: 46, r: 8, fill: d.radial([[0, '#FFFFFF'], [0.4, s.light], [1, s.dark]], { cx: 0.35, cy: 0.3 }), stroke: '#5C3D0E', 'stroke-width': 1.5 }));
  return d;
}

function introCharacter(side) {
  const s = Side[side];
  const S = 340;
  const d = new Doc(S, S);
  d.add(halo(d, S / 2, S / 2, 170, 170, s.light, 0.55));
  const r = rng(side === 'dragon' ? 3 : 4);
  for (let i = 0; i < 10; i++) d.add(sparkle(d, 30 + r() * (S - 60), 30 + r() * (S - 60), 5 + r() * 7, '#FFFFFF', 0.8));
  d.add(emblemFigure(d, side, 30, 30, 280, { outline: 22 }));
  return d;
}

function versus() {
  const w = 240;
  const h = 190;
  const d = new Doc(w, h);
  d.add(halo(d, w / 2, h / 2, 120, 95, '#FFD27A', 0.7));
  // a lightning bolt behind the letters
  const bolt = `M${w / 2 + 18},6 L${w / 2 - 30},${h / 2 + 6} L${w / 2 + 2},${h / 2 + 6} L${w / 2 - 20},${h - 6} L${w / 2 + 38},${h / 2 - 14} L${w / 2 + 6},${h / 2 - 14}Z`;
  d.add(el('path', { d: bolt, fill: '#FFFFFF', opacity: 0.9, filter: d.outerGlow({ blur: 6, color: '#7DF9FF', opacity: 0.9 }) }));
  d.add(el('path', { d: bolt, fill: d.linear([[0, '#FFFFFF'], [1, '#9FE8FF']], 90) }));
  const fire = d.linear([[0, '#FFF6C8'], [0.35, '#FFD04A'], [0.7, '#FF7A1F'], [1, '#C2240B']], 90);
  d.add(title(d, 'VS', w / 2, h / 2 + 38, { size: 112, fill: fire, stroke: '#2A0805', strokeWidth: 10, glow: '#FF7A1F', weight: 900, italic: true, spacing: -4 }));
  return d;
}

function banner(text, mat, glow) {
  const w = 900;
  const h = 170;
  const d = new Doc(w, h);
  d.add(halo(d, w / 2, h / 2, 460, 85, glow, 0.55));
  // ribbon with folded ends
  const m = Material[mat];
  for (const side of [-1, 1]) {
    const x0 = side < 0 ? 40 : w - 40;
    d.add(el('path', { d: `M${x0 - side * 70},44 L${x0 + side * 30},44 L${x0 + side * 8},89 L${x0 + side * 30},134 L${x0 - side * 70},134Z`, fill: d.linear([[0, m[2]], [1, m[3]]], 90), stroke: '#2A0F05', 'stroke-width': 2 }));
  }
  const shape = box(80, 30, w - 160, 110, 18);
  d.add(plate(d, shape, { mat, frameWidth: 5, shadowDy: 6 }));
  d.add(sparkle(d, 120, 40, 14), sparkle(d, w - 130, 128, 11), sparkle(d, w - 160, 36, 8));
  d.add(title(d, text, w / 2, 106, { size: 58, glow: null, spacing: 3 }));
  return d;
}

function waitingPanel() {
  const w = 560;
  const h = 130;
  const d = new Doc(w, h);
  const shape = box(12, 12, w - 24, h - 24, 30);
  d.add(plate(d, shape, { mat: ['#3C1856', '#2A0F3D', '#1A0830', '#0C0618'], frameWidth: 4, shadowDy: 6, shadowBlur: 8, gloss: false }));
  d.add(el('path', { d: shape(10), fill: 'none', stroke: Palette.gold, 'stroke-width': 1, opacity: 0.45, 'stroke-dasharray': '8 6' }));
  d.add(el('g', { filter: d.dropShadow({ dy: 2, blur: 2, opacity: 0.6 }) }, noto('hourglass-not-done', 34, 37, 56)));
  return d;
}

function roadCell() {
  const d = new Doc(40, 40);
  // The empty grid must read on the panel's dark well: a lit rim, a sunken middle and a faint ring where a result goes.
  d.add(el('rect', { x: 1, y: 1, width: 38, height: 38, rx: 5, fill: '#1A1033', stroke: '#8A6BC0', 'stroke-width': 1.5, opacity: 0.95 }));
  d.add(el('circle', { cx: 20, cy: 20, r: 12.5, fill: 'none', stroke: '#B89AE8', 'stroke-width': 1, opacity: 0.28 }));
  d.add(el('path', { d: 'M5,2.5H35', stroke: '#FFFFFF', 'stroke-width': 1, opacity: 0.16 }));
  return d;
}

function cardHistoryBack(side) {
  const s = Side[side];
  const d = new Doc(84, 110);
  const shape = box(2, 2, 80, 106, 10);
  d.add(el('path', { d: shape(0), fill: d.linear([[0, mix(s.c, '#000000', 0.45)], [1, mix(s.dark, '#000000', 0.7)]], 90) }));
  d.add(el('path', { d: shape(0), fill: d.radial([[0, s.c, 0.5], [1, s.c, 0]], { cx: 0.5, cy: 0.1, r: 0.8 }) }));
  d.add(el('path', { d: shape(0.75), fill: 'none', stroke: s.light, 'stroke-width': 1.5, opacity: 0.7 }));
  return d;
}

function winBorder() {
  const d = new Doc(84, 110);
  const shape = box(3, 3, 78, 104, 10);
  d.add(el('path', { d: shape(0), fill: 'none', stroke: Palette.gold, 'stroke-width': 6, opacity: 0.7, filter: d.blur(2.5) }));
  d.add(el('path', { d: shape(0), fill: 'none', stroke: d.linear(GoldStops, 90), 'stroke-width': 3 }));
  return d;
}

// Light, for the panel to multiply by each side's fill colour.
function shareBar() {
  const d = new Doc(200, 26);
  const shape = box(1, 2, 198, 22, 10);
  d.add(el('path', { d: shape(0), fill: d.linear([[0, '#E4E4E4'], [0.45, '#D2D2D2'], [1, '#7A7A7A']], 90) }));
  d.add(el('path', { d: box(6, 4, 188, 5, 2.5)(0), fill: '#FFFFFF', opacity: 0.55 }));
  return d;
}

function chipTray() {
  const w = 600;
  const h = 112;
  const d = new Doc(w, h);
  const shape = box(6, 8, w - 12, h - 14, 30);
  d.add(softShadow(d, shape, { dy: 4, blur: 6, opacity: 0.7 }));
  d.add(frameRing(d, shape, 4, 'gold'));
  d.add(el('path', { d: shape(4), fill: d.linear([[0, '#120822'], [0.5, '#23103C'], [1, '#0C0518']], 90), filter: d.innerShadow({ dy: 4, blur: 4, opacity: 0.8 }) }));
  d.add(el('path', { d: shape(6), fill: 'none', stroke: '#FFFFFF', 'stroke-width': 1, opacity: 0.08 }));
  return d;
}

function chipArrow() {
  const d = new Doc(48, 48);
  const p = 'M18,10 L34,24 L18,38';
  d.add(el('g', { filter: d.dropShadow({ dy: 2, blur: 1.5, opacity: 0.7 }) }, el('path', { d: p, fill: 'none', stroke: '#2A0F05', 'stroke-width': 12, 'stroke-linecap': 'round', 'stroke-linejoin': 'round' }) + el('path', { d: p, fill: 'none', stroke: d.linear([[0, '#FFF4CC'], [1, Palette.goldDark]], { x1: 0, y1: 10, x2: 0, y2: 38 }, true), 'stroke-width': 7, 'stroke-linecap': 'round', 'stroke-linejoin': 'round' })));
  return d;
}

function chipGlow() {
  const d = new Doc(120, 120);
  d.add(el('circle', { cx: 60, cy: 60, r: 47, fill: 'none', stroke: Palette.goldLight, 'stroke-width': 8, opacity: 0.8, filter: d.blur(5) }));
  d.add(el('circle', { cx: 60, cy: 60, r: 47, fill: 'none', stroke: '#FFF6D5', 'stroke-width': 2.5 }));
  return d;
}

export function pictures() {
  const p = (name, w, h, use, draw, border) => ({ area: A, name, w, h, use, draw, border });
  return [
    p('table', 1680, 720, 'table background: felt, rail, coloured light per side; centre it, the sides show at wider screens', table),
    p('bet_dragon', 380, 220, 'Dragon bet area (its odds, 1:1, are a label over the chips); chips land in its left part', () => betArea('dragon')),
    p('bet_tie', 300, 220, 'Tie bet area (its odds, 1:8, are a label over the chips)', () => betArea('tie')),
    p('bet_tiger', 380, 220, 'Tiger bet area (its odds, 1:1, are a label over the chips); chips land in its right part', () => betArea('tiger')),
    p('emblem_dragon', 150, 150, 'Dragon emblem beside the cards', () => emblem('dragon')),
    p('emblem_tiger', 150, 150, 'Tiger emblem beside the cards', () => emblem('tiger')),
    p('timer_plate', 124, 124, 'round timer between the two cards; the seconds go in its centre', timerPlate),
    p('result_dragon', 56, 56, 'result chip, Dragon ("D" goes over it)', () => resultChip('dragon')),
    p('result_tiger', 56, 56, 'result chip, Tiger ("T")', () => resultChip('tiger')),
    p('result_tie', 56, 56, 'result chip, Tie ("Tie")', () => resultChip('tie')),
    p('badge_new', 48, 22, '"NEW" badge on the newest result chip (top right corner)', badgeNew),
    p('history_strip', 400, 72, 'result strip background', () => strip(400, 72, 30), [30, 30, 30, 30]),
    p('seat_plate', 160, 42, 'plate under a seat avatar for the player id', () => strip(160, 42, 20), [20, 20, 20, 20]),
    p('seat_badge_top', 48, 48, 'crown badge of the top seat on each side', seatBadge),
    p('icon_players', 64, 64, 'other players count', playersIcon),
    p('intro_frame_dragon', 360, 440, 'intro: framed Dragon portrait (slides in from the left)', () => introFrame('dragon')),
    p('intro_frame_tiger', 360, 440, 'intro: framed Tiger portrait (slides in from the right)', () => introFrame('tiger')),
    p('intro_dragon', 340, 340, 'intro: the Dragon, over its frame', () => introCharacter('dragon')),
    p('intro_tiger', 340, 340, 'intro: the Tiger, over its frame', () => introCharacter('tiger')),
    p('intro_vs', 240, 190, 'intro: VS between the two', versus),
    p('banner_betting_start', 900, 170, 'banner swept across when betting opens', () => banner('PLACE YOUR BETS', 'green', Palette.green)),
    p('banner_bets_closed', 900, 170, 'banner swept across when betting closes', () => banner('BETS CLOSED', 'red', Palette.red)),
    p('waiting_panel', 560, 130, 'waiting panel ("Waiting for the next round...", "Reconnecting..."); text right of the hourglass', waitingPanel, [110, 40, 40, 40]),
    p('road_dragon', 40, 40, 'Big Road cell, Dragon', () => resultChip('dragon', 40)),
    p('road_tiger', 40, 40, 'Big Road cell, Tiger', () => resultChip('tiger', 40)),
    p('road_tie', 40, 40, 'Big Road cell, Tie', () => resultChip('tie', 40)),
    p('road_cell', 40, 40, 'Big Road empty cell (grid background)', roadCell),
    p('card_history_dragon', 84, 110, 'card history entry, Dragon side background', () => cardHistoryBack('dragon'), [14, 14, 14, 14]),
    p('card_history_tiger', 84, 110, 'card history entry, Tiger side background', () => cardHistoryBack('tiger'), [14, 14, 14, 14]),
    p('card_history_win', 84, 110, "card history entry, the winner's border", winBorder, [14, 14, 14, 14]),
    p('share_bar', 200, 26, 'share bar, light: tinted by the side\'s fill colour (Dragon fills from the left, Tiger from the right)', shareBar, [12, 12, 12, 12]),
    p('chip_tray', 600, 112, 'tray under the chip strip', chipTray, [40, 40, 40, 40]),
    p('chip_arrow', 48, 48, 'chip strip navigation arrow (points right; turn it for back)', chipArrow),
    p('chip_glow', 120, 120, 'ring of light behind the selected chip', chipGlow),
  ];
}
