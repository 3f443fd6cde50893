// The Soarix table: night sky, plane, waiting arrows, stars, the flew-away backdrop, the win popup,
// mode switch, the big bet button and the history pieces.
import { GoldStops, box, halo, plate, softShadow, sparkle, title } from '../lib/kit.mjs';
import { Palette, mix } from '../lib/palette.mjs';
import { Doc, el, f, rng } from '../lib/svg.mjs';

export const group = 'soarix';

const A = 'soarix';
export const Teal = '#2AC9A6';
export const Pink = '#FF5C87';

function sky() {
  const W = 1680;
  const H = 720;
  const d = new Doc(W, H);
  d.add(el('rect', { width: W, height: H, fill: d.linear([[0, '#050A24'], [0.45, '#120C3A'], [0.8, '#2A1050'], [1, '#4A1650']], 90) }));
  // nebula: soft colour clouds
  d.add(halo(d, 420, 200, 520, 200, '#3A2A9A', 0.35));
  d.add(halo(d, 1250, 140, 460, 180, '#7A2A8A', 0.28));
  d.add(halo(d, 840, 700, 900, 200, '#FF5A1F', 0.22));
  d.add(el('rect', { width: W, height: H, fill: '#FFFFFF', opacity: 0.001, filter: d.grain({ freq: 0.004, octaves: 3, opacity: 0.09, seed: 9, light: true }) }));
  // fixed stars; the moving ones are the client's
  const r = rng(17);
  const dots = [];
  for (let i = 0; i < 260; i++) {
    const x = r() * W;
    const y = r() * H * 0.8;
    const s = r() < 0.9 ? 0.6 + r() * 0.8 : 1.5 + r();
    dots.push(el('circle', { cx: f(x), cy: f(y), r: f(s), fill: '#FFFFFF', opacity: f(0.25 + r() * 0.6) }));
  }
  d.add(dots.join(''));
  for (let i = 0; i < 8; i++) d.add(sparkle(d, r() * W, r() * H * 0.6, 4 + r() * 4, '#FFFFFF', 0.8));
  // far hills and the glow of a city at the horizon
  const hills = (y0, amp, seed, fill) => {
    const rr = rng(seed);
    let p = `M0,${H}L0,${y0}`;
    for (let x = 0; x <= W; x += 40) p += `L${x},${f(y0 - amp * (0.5 + 0.5 * Math.sin(x / 140 + seed) * rr()))}`;
    return el('path', { d: `${p}L${W},${H}Z`, fill });
  };
  d.add(hills(640, 60, 2, '#1A0B30'));
  d.add(hills(680, 40, 5, '#0E0620'));
  const lights = [];
  for (let i = 0; i < 120; i++) lights.push(el('rect', { x: f(r() * W), y: f(688 + r() * 28), width: 2, height: 2, fill: r() < 0.5 ? '#FFD27A' : '#FF9A6B', opacity: f(0.3 + r() * 0.5) }));
  d.add(lights.join(''));
  return d;
}

function chartFrame() {
  const d = new Doc(400, 240);
  const shape = box(6, 6, 388, 228, 22);
  d.add(softShadow(d, shape, { dy: 4, blur: 6, opacity: 0.6 }));
  d.add(el('path', { d: shape(0), fill: d.linear([[0, '#0A1030', 0.72], [1, '#140826', 0.82]], 90) }));
  d.add(el('path', { d: shape(0.75), fill: 'none', stroke: d.linear([[0, '#6FA6FF'], [1, '#8E4DD6']], 90), 'stroke-width': 1.5, opacity: 0.8 }));
  d.add(el('path', { d: shape(3), fill: 'none', stroke: '#FFFFFF', 'stroke-width': 0.8, opacity: 0.08 }));
  return d;
}

// The plane, nose to the right: red body, cream wings, a glass canopy and a spinning propeller blur.
export function planeShape(d, x, y, s) {
  const body = d.linear([[0, '#FF8A6B'], [0.45, '#E5484D'], [1, '#8E1828']], 90);
  const wing = d.linear([[0, '#FFF6E0'], [1, '#D9C6A0']], 90);
  const t = (px, py) => `${f(x + px * s)},${f(y + py * s)}`;
  return el(
    'g',
    { filter: d.dropShadow({ dy: 3 * s, blur: 3 * s, opacity: 0.55 }) },
    [
      // far wing and tail fin
      el('path', { d: `M${t(60, 34)} L${t(44, 10)} L${t(56, 10)} L${t(82, 34)}Z`, fill: mix('#D9C6A0', '#000000', 0.25) }),
      el('path', { d: `M${t(14, 30)} L${t(6, 8)} L${t(20, 8)} L${t(32, 30)}Z`, fill: body, stroke: '#5A0E18', 'stroke-width': s }),
      // fuselage
      el('path', { d: `M${t(10, 30)} C${t(10, 22)} ${t(40, 20)} ${t(100, 22)} C${t(122, 23)} ${t(134, 28)} ${t(136, 36)} C${t(134, 44)} ${t(120, 48)} ${t(100, 48)} C${t(50, 48)} ${t(14, 44)} ${t(10, 38)}Z`, fill: body, stroke: '#5A0E18', 'stroke-width': 1.2 * s }),
      el('path', { d: `M${t(30, 26)} C${t(60, 22)} ${t(100, 22)} ${t(124, 28)}`, fill: 'none', stroke: '#FFFFFF', 'stroke-width': 2 * s, opacity: 0.5, 'stroke-linecap': 'round' }),
      el('path', { d: `M${t(20, 40)} H${t(118, 40).split(',')[0]}`, stroke: '#FFFFFF', 'stroke-width': 3 * s, opacity: 0.9 }),
      // canopy
      el('path', { d: `M${t(70, 24)} C${t(74, 12)} ${t(96, 12)} ${t(102, 24)}Z`, fill: d.linear([[0, '#DDF6FF'], [1, '#3A8FD6']], 90), stroke: '#1A3A5C', 'stroke-width': s }),
      el('path', { d: `M${t(76, 20)} C${t(80, 15)} ${t(88, 15)} ${t(92, 17)}`, fill: 'none', stroke: '#FFFFFF', 'stroke-width': 1.5 * s, 'stroke-linecap': 'round' }),
      // near wing
      el('path', { d: `M${t(58, 38)} L${t(40, 66)} L${t(56, 66)} L${t(88, 40)}Z`, fill: wing, stroke: '#6B5A3A', 'stroke-width': s }),
      el('path', { d: `M${t(14, 34)} L${t(2, 44)} L${t(14, 44)} L${t(26, 36)}Z`, fill: wing, stroke: '#6B5A3A', 'stroke-width': s }),
      // spinner and propeller blur
      el('path', { d: `M${t(134, 30)} C${t(142, 31)} ${t(144, 41)} ${t(134, 42)}Z`, fill: '#F5C451', stroke: '#6B4A12', 'stroke-width': s }),
      el('ellipse', { cx: x + 143 * s, cy: y + 36 * s, rx: 3 * s, ry: 20 * s, fill: d.linear([[0, '#FFFFFF', 0], [0.5, '#FFFFFF', 0.6], [1, '#FFFFFF', 0]], 90) }),
    ].join(''),
  );
}

function plane() {
  const d = new Doc(160, 80);
  d.add(planeShape(d, 4, 4, 1.05));
  return d;
}

function planeGlow() {
  const d = new Doc(240, 150);
  d.add(halo(d, 120, 75, 118, 70, '#FF7A3A', 0.65));
  d.add(halo(d, 130, 75, 60, 34, '#FFD27A', 0.6));
  return d;
}

function arrows() {
  const d = new Doc(160, 160);
  const c = 80;
  const r = 62;
  d.add(el('circle', { cx: c, cy: c, r, fill: 'none', stroke: Teal, 'stroke-width': 10, opacity: 0.35, filter: d.blur(5) }));
  for (const rot of [0, 180]) {
    const a0 = ((rot + 20) * Math.PI) / 180;
    const a1 = ((rot + 150) * Math.PI) / 180;
    const arc = `M${f(c + r * Math.cos(a0))},${f(c + r * Math.sin(a0))} A${r},${r} 0 0 1 ${f(c + r * Math.cos(a1))},${f(c + r * Math.sin(a1))}`;
    const hx = c + r * Math.cos(a1);
    const hy = c + r * Math.sin(a1);
    const tang = a1 + Math.PI / 2;
    const head = `M${f(hx + 12 * Math.cos(tang))},${f(hy + 12 * Math.sin(tang))} L${f(hx + 10 * Math.cos(a1))},${f(hy + 10 * Math.sin(a1))} L${f(hx - 10 * Math.cos(a1))},${f(hy - 10 * Math.sin(a1))}Z`;
    const paint = d.linear([[0, '#FFFFFF'], [1, Teal]], 90);
    d.add(el('path', { d: arc, fill: 'none', stroke: '#041A24', 'stroke-width': 11, 'stroke-linecap': 'round' }));
    d.add(el('path', { d: arc, fill: 'none', stroke: paint, 'stroke-width': 7, 'stroke-linecap': 'round' }));
    d.add(el('path', { d: head, fill: paint, stroke: '#041A24', 'stroke-width': 2, 'stroke-linejoin': 'round' }));
  }
  return d;
}

function star() {
  const d = new Doc(16, 16);
  d.add(sparkle(d, 8, 8, 7.5, '#FFFFFF', 1));
  return d;
}

function flewAway() {
  const w = 600;
  const h = 190;
  const d = new Doc(w, h);
  d.add(halo(d, w / 2, h / 2, 300, 95, Palette.red, 0.6));
  const shape = box(40, 40, w - 80, h - 80, 24);
  d.add(softShadow(d, shape, { dy: 5, blur: 7, opacity: 0.6 }));
  d.add(el('path', { d: shape(0), fill: d.linear([[0, '#3A0A18', 0.92], [1, '#14040C', 0.95]], 90) }));
  d.add(el('path', { d: shape(0.75), fill: 'none', stroke: d.linear([[0, '#FF8E91'], [1, '#A8262B']], 90), 'stroke-width': 2.5 }));
  d.add(title(d, 'FLEW AWAY!', w / 2, h / 2 + 20, { size: 60, fill: d.linear([[0, '#FFFFFF'], [0.5, '#FFB3B5'], [1, '#FF5A5F']], 90), stroke: '#3A0508', glow: Palette.red, weight: 900, spacing: 2 }));
  return d;
}

function winPopup() {
  const w = 460;
  const h = 240;
  const d = new Doc(w, h);
  d.add(halo(d, w / 2, h / 2 + 10, 230, 110, Palette.gold, 0.4));
  const shape = box(20, 36, w - 40, h - 52, 26);
  d.add(plate(d, shape, { mat: ['#2E5A3A', '#1A3A2A', '#0E2418', '#041008'], frameWidth: 5, gloss: false, shadowDy: 6, shadowBlur: 8 }));
  d.add(el('path', { d: shape(10), fill: 'none', stroke: Palette.goldLight, 'stroke-width': 1, opacity: 0.5 }));
  // ribbon with the title across the top edge
  const rib = box(w / 2 - 130, 14, 260, 50, 14);
  d.add(plate(d, rib, { mat: 'green', frameWidth: 3 }));
  d.add(title(d, 'YOU WIN', w / 2, 50, { size: 32, spacing: 3 }));
  d.add(sparkle(d, 60, 60, 10), sparkle(d, w - 60, 70, 8), sparkle(d, w - 90, 200, 7), sparkle(d, 80, 196, 6));
  return d;
}

function modeSegment(on) {
  const d = new Doc(150, 60);
  const shape = box(4, 4, 142, 52, 24);
  d.add(plate(d, shape, { mat: on ? 'orange' : 'slate', frame: on ? 'gold' : null, frameWidth: 2.5, shadow: on, gloss: on, rim: on }));
  return d;
}

function modeTrack() {
  const d = new Doc(320, 72);
  const shape = box(3, 3, 314, 66, 32);
  d.add(el('path', { d: shape(0), fill: d.linear([[0, '#070B1E'], [1, '#161A36']], 90), filter: d.innerShadow({ dy: 3, blur: 2.5, opacity: 0.9 }) }));
  d.add(el('path', { d: shape(0.75), fill: 'none', stroke: '#4A5A8A', 'stroke-width': 1.5, opacity: 0.8 }));
  return d;
}

function betButton(kind) {
  const d = new Doc(320, 120);
  const shape = box(10, 10, 300, 100, 40);
  const mat = kind === 'bet' ? 'green' : kind === 'cashout' ? 'orange' : 'slate';
  if (kind !== 'waiting') d.add(halo(d, 160, 60, 165, 62, kind === 'bet' ? Palette.green : '#F28C00', 0.45));
  d.add(plate(d, shape, { mat, frame: kind === 'waiting' ? 'slate' : 'gold', frameWidth: 4, gloss: kind !== 'waiting', rim: kind !== 'waiting' }));
  if (kind === 'waiting') d.add(el('path', { d: shape(0), fill: '#07040F', opacity: 0.25 }));
  return d;
}

// Drawn light, at the size it is shown: the entry multiplies it by its colour, so that a background colour set
// by the scene is the colour seen.
function pill() {
  const d = new Doc(104, 44);
  const shape = box(2, 2, 100, 40, 20);
  d.add(el('path', { d: shape(0), fill: d.linear([[0, '#FFFFFF'], [1, '#D4D4DC']], 90), opacity: 0.92 }));
  d.add(el('path', { d: shape(0.5), fill: 'none', stroke: '#8A8A96', 'stroke-width': 1, opacity: 0.6 }));
  return d;
}

// White, for the entry to multiply by its dot colour.
function dot() {
  const d = new Doc(20, 20);
  d.add(halo(d, 10, 10, 10, 10, '#FFFFFF', 0.7));
  d.add(el('circle', { cx: 10, cy: 10, r: 5.5, fill: d.radial([[0, '#FFFFFF'], [0.45, '#EEEEEE'], [1, '#999999']], { cx: 0.4, cy: 0.35 }) }));
  return d;
}

function roadCell() {
  const d = new Doc(36, 36);
  d.add(el('rect', { x: 0.5, y: 0.5, width: 35, height: 35, rx: 5, fill: '#0B1028', stroke: '#2A3560', 'stroke-width': 1 }));
  return d;
}

function topBar() {
  const d = new Doc(600, 84);
  const shape = box(0, -20, 600, 98, 22);
  d.add(softShadow(d, shape, { dy: 4, blur: 5, opacity: 0.7 }));
  d.add(el('path', { d: shape(0), fill: d.linear([[0, '#0A1030'], [1, '#1A1446']], 90), opacity: 0.92 }));
  d.add(el('path', { d: 'M22,77.5H578', stroke: d.linear(GoldStops, 0), 'stroke-width': 2 }));
  return d;
}

export function pictures() {
  const p = (name, w, h, use, draw, border) => ({ area: A, name, w, h, use, draw, border });
  return [
    p('sky', 1680, 720, 'night sky behind the chart; centre it, the sides show at wider screens', sky),
    p('chart_frame', 400, 240, 'frame of the flight chart', chartFrame, [40, 40, 40, 40]),
    p('plane', 160, 80, 'the plane at the curve tip, nose right; its tip point is its right middle', plane),
    p('plane_glow', 240, 150, 'glow behind the flying plane', planeGlow),
    p('waiting_plane', 160, 80, 'the waiting plane while betting is open (same plane)', plane),
    p('waiting_arrows', 160, 160, 'turning arrows around the waiting plane', arrows),
    p('star', 16, 16, 'star template of the twinkling and falling stars', star),
    p('flew_away', 600, 190, 'backdrop shown at the crash; the crash multiplier goes under the words', flewAway),
    p('win_popup', 460, 240, 'cash-out win popup; multiplier and amount below the ribbon', winPopup),
    p('mode_track', 320, 72, 'MANUAL / AUTO switch track', modeTrack, [32, 32, 32, 32]),
    p('mode_on', 150, 60, 'mode segment, selected (label by the client)', () => modeSegment(true), [28, 28, 28, 28]),
    p('mode_off', 150, 60, 'mode segment, not selected', () => modeSegment(false), [28, 28, 28, 28]),
    p('bet_button_bet', 320, 120, 'the big bet button: BET', () => betButton('bet'), [56, 56, 56, 56]),
    p('bet_button_cashout', 320, 120, 'the big bet button: CASH OUT', () => betButton('cashout'), [56, 56, 56, 56]),
    p('bet_button_waiting', 320, 120, 'the big bet button: placing, placed, waiting (not tappable)', () => betButton('waiting'), [56, 56, 56, 56]),
    p('multiplier_pill', 104, 44, 'history strip entry background (1.87x), light: the entry tints it; dot at the left', pill),
    p('dot', 20, 20, 'history strip dot, white: the entry tints it teal or pink', dot),
    p('road_cell', 36, 36, 'road grid cell', roadCell),
    p('top_bar', 600, 84, 'bar across the top (avatar, balance, buttons)', topBar, [40, 40, 40, 40]),
  ];
}
