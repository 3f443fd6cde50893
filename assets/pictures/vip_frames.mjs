// Avatar frames by VIP level: metal and ornament grow with the level, from a plain ring to winged diamond.
import { DisplayFont, star } from '../lib/kit.mjs';
import { Palette, mix } from '../lib/palette.mjs';
import { Doc, el, f } from '../lib/svg.mjs';

export const group = 'vip frames';

const S = 120;
const C = 60;
const RingR = 44; // centre line of the ring; the 80-unit avatar sits inside it

// metal: [light, mid, dark, outline]; gem: colour or null; leaves, wings, crown by level
const Levels = [
  { metal: ['#C9BCE6', '#7E6FA3', '#4A3D6B', '#1E1630'] },
  { metal: ['#FFD2A8', '#C97F45', '#7A4420', '#3A1E0A'] },
  { metal: ['#FFFFFF', '#C9D1DE', '#7D8799', '#2E3440'] },
  { metal: ['#FFF4CC', '#F5C451', '#B8862B', '#5C3D0E'] },
  { metal: ['#FFF4CC', '#F5C451', '#B8862B', '#5C3D0E'], gem: '#2F7BFF' },
  { metal: ['#FFF4CC', '#F5C451', '#B8862B', '#5C3D0E'], gem: '#25C26E', leaves: '#25C26E' },
  { metal: ['#FFF4CC', '#F5C451', '#B8862B', '#5C3D0E'], gem: '#2F7BFF', leaves: '#2F7BFF', glow: '#2F7BFF' },
  { metal: ['#FFF4CC', '#F5C451', '#B8862B', '#5C3D0E'], gem: '#E5484D', wings: true, glow: '#E5484D' },
  { metal: ['#FFF4CC', '#F5C451', '#B8862B', '#5C3D0E'], gem: '#B04DFF', wings: true, crown: true, glow: '#B04DFF' },
  { metal: ['#FFFFFF', '#BFF3FF', '#5FB8D6', '#1A4A5C'], gem: '#7DF9FF', wings: true, crown: true, glow: '#7DF9FF' },
];

function gem(d, cx, cy, r, colour) {
  return (
    el('path', {
      d: `M${f(cx)},${f(cy - r)} L${f(cx + r)},${f(cy)} L${f(cx)},${f(cy + r)} L${f(cx - r)},${f(cy)}Z`,
      fill: d.linear([[0, mix(colour, '#FFFFFF', 0.6)], [0.5, colour], [1, mix(colour, '#000000', 0.5)]], 90),
      stroke: '#2A1A05',
      'stroke-width': 0.8,
    }) + el('path', { d: `M${f(cx - r * 0.4)},${f(cy - r * 0.2)} L${f(cx)},${f(cy - r * 0.7)}`, stroke: '#FFFFFF', 'stroke-width': 0.9, opacity: 0.8 })
  );
}

// A wing of layered feathers at the ring's side; side -1 left, 1 right.
function wing(d, side, metal) {
  const paint = d.linear([[0, metal[0]], [0.6, metal[1]], [1, metal[2]]], 90);
  const feathers = [];
  for (let i = 0; i < 4; i++) {
    const y = C - 14 + i * 9;
    const len = 26 - i * 4;
    const x0 = C + side * (RingR - 2);
    const x1 = x0 + side * len;
    feathers.push(
      el('path', {
        d: `M${f(x0)},${f(y)} Q${f(x0 + side * len * 0.6)},${f(y - 10 + i * 2)} ${f(x1)},${f(y - 4 + i * 3)} Q${f(x0 + side * len * 0.5)},${f(y + 5)} ${f(x0)},${f(y + 7)}Z`,
        fill: paint,
        stroke: metal[3],
        'stroke-width': 1,
      }),
    );
  }
  return feathers.reverse().join('');
}

function crown(d, metal, gemColour) {
  const paint = d.linear([[0, metal[0]], [0.5, metal[1]], [1, metal[2]]], 90);
  const y = C - RingR + 1;
  const p = `M${C - 17},${y + 6} L${C - 20},${y - 10} L${C - 9},${y - 2} L${C},${y - 15} L${C + 9},${y - 2} L${C + 20},${y - 10} L${C + 17},${y + 6}Z`;
  return (
    el('path', { d: p, fill: paint, stroke: metal[3], 'stroke-width': 1.2, 'stroke-linejoin': 'round' }) +
    gem(d, C, y - 1, 3.5, gemColour) +
    el('circle', { cx: C - 20, cy: y - 11, r: 2.2, fill: metal[0], stroke: metal[3], 'stroke-width': 0.6 }) +
    el('circle', { cx: C + 20, cy: y - 11, r: 2.2, fill: metal[0], stroke: metal[3], 'stroke-width': 0.6 }) +
    el('circle', { cx: C, cy: y - 16, r: 2.2, fill: metal[0], stroke: metal[3], 'stroke-width': 0.6 })
  );
}

function frame(level) {
  const L = Levels[level] ?? Levels[0];
  const d = new Doc(S, S);
  const m = L.metal;
  // the glow stays outside the ring: the frame lies over the avatar
  if (L.glow) d.add(el('circle', { cx: C, cy: C, r: RingR + 4, fill: 'none', stroke: L.glow, 'stroke-width': 10, opacity: 0.7, filter: d.blur(5) }));
  if (L.wings) d.add(el('g', { filter: d.dropShadow({ dy: 1.5, blur: 1.5, opacity: 0.6 }) }, wing(d, -1, m) + wing(d, 1, m)));
  if (L.leaves)
    for (const side of [-1, 1])
      for (let i = 0; i < 3; i++) {
        const a = ((side < 0 ? 140 : 40) + side * -1 * i * 18) * (Math.PI / 180);
        const x = C + (RingR + 4) * Math.cos(a);
        const y = C + (RingR + 4) * Math.sin(a);
        d.add(el('ellipse', { cx: x, cy: y, rx: 7, ry: 3.2, fill: d.linear([[0, mix(L.leaves, '#FFFFFF', 0.4)], [1, mix(L.leaves, '#000000', 0.4)]], 90), stroke: m[3], 'stroke-width': 0.6, transform: `rotate(${f((a * 180) / Math.PI + 90)} ${f(x)} ${f(y)})` }));
      }
  const ring = d.linear([[0, m[0]], [0.35, m[1]], [0.7, m[2]], [1, m[1]]], 90);
  d.add(el('circle', { cx: C, cy: C + 2, r: RingR, fill: 'none', stroke: '#07040F', 'stroke-width': 11, opacity: 0.45, filter: d.blur(2) }));
  d.add(el('circle', { cx: C, cy: C, r: RingR, fill: 'none', stroke: m[3], 'stroke-width': 10 }));
  d.add(el('circle', { cx: C, cy: C, r: RingR, fill: 'none', stroke: ring, 'stroke-width': 8 }));
  d.add(el('circle', { cx: C, cy: C, r: RingR + 3, fill: 'none', stroke: '#FFFFFF', 'stroke-width': 0.8, opacity: 0.5 }));
  d.add(el('circle', { cx: C, cy: C, r: RingR - 4.2, fill: 'none', stroke: m[3], 'stroke-width': 1.2 }));
  if (L.gem) for (const a of [0, 180]) d.add(gem(d, C + RingR * Math.cos((a * Math.PI) / 180), C, 4.5, L.gem));
  if (L.crown) d.add(el('g', { filter: d.dropShadow({ dy: 1.5, blur: 1.2, opacity: 0.6 }) }, crown(d, m, L.gem)));
  // ribbon with the level at the bottom
  const ry = C + RingR + 1;
  const rib = `M${C - 26},${ry - 7} L${C + 26},${ry - 7} L${C + 30},${ry + 1} L${C + 26},${ry + 9} L${C - 26},${ry + 9} L${C - 30},${ry + 1}Z`;
  d.add(el('path', { d: rib, fill: d.linear([[0, mix(m[1], '#000000', 0.1)], [1, m[2]]], 90), stroke: m[3], 'stroke-width': 1.2, filter: d.dropShadow({ dy: 1.5, blur: 1.2, opacity: 0.6 }) }));
  d.add(el('text', { x: C, y: ry + 6, 'text-anchor': 'middle', 'font-family': DisplayFont, 'font-weight': 900, 'font-size': 14, fill: '#FFFFFF', stroke: m[3], 'stroke-width': 2.5, 'paint-order': 'stroke', 'letter-spacing': 0.5 }, `VIP ${level}`));
  if (level >= 3) d.add(star(C + 36, ry - 2, 3.2, 1.3, 4, '#FFFFFF', { opacity: 0.9 }));
  return d;
}

function plainFrame() {
  const d = new Doc(S, S);
  const ring = d.linear([[0, '#E9E0FF'], [0.5, Palette.muted], [1, '#4A3D6B']], 90);
  d.add(el('circle', { cx: C, cy: C + 2, r: RingR, fill: 'none', stroke: '#07040F', 'stroke-width': 9, opacity: 0.45, filter: d.blur(2) }));
  d.add(el('circle', { cx: C, cy: C, r: RingR, fill: 'none', stroke: '#1E1630', 'stroke-width': 8 }));
  d.add(el('circle', { cx: C, cy: C, r: RingR, fill: 'none', stroke: ring, 'stroke-width': 6 }));
  return d;
}

export const VipLevels = Levels.length;

export function pictures() {
  return [
    ...Levels.map((_, i) => ({ area: 'dragon_tiger', name: `vip_frame_${i}`, w: S, h: S, use: `seat frame for VIP level ${i} (index = level), over an 80-unit avatar centred in it`, draw: () => frame(i) })),
    { area: 'dragon_tiger', name: 'vip_frame_default', w: S, h: S, use: 'seat frame for a level without its own frame', draw: plainFrame },
  ];
}
