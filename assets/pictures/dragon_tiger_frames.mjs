// Frame sequences of the Dragon Tiger table: the win over each side and the fire around face-down cards.
import { halo, rays, sparkle, title } from '../lib/kit.mjs';
import { Palette } from '../lib/palette.mjs';
import { Doc, el, f, rng, rrect } from '../lib/svg.mjs';
import { Side } from './dragon_tiger.mjs';

export const group = 'dragon tiger frames';

const ease = (t) => 1 - Math.pow(1 - Math.min(1, Math.max(0, t)), 3);

// One frame of the win: a flash and rays burst, sparks fly out, a glowing frame and WIN settle.
function win(side, i, n) {
  const s = Side[side];
  const W = 400;
  const H = 240;
  const d = new Doc(W, H);
  const t = i / (n - 1);
  const cx = W / 2;
  const cy = H / 2 + 6;
  const flash = Math.max(0, 1 - t * 3);
  if (flash > 0) d.add(halo(d, cx, cy, 120 + 120 * t, 90 + 60 * t, '#FFFFFF', 0.8 * flash));
  d.add(rays(d, cx, cy, 120 + 100 * ease(t * 1.5), 16, s.light, 0.45 * (0.4 + 0.6 * Math.min(1, t * 3)), 0.4, t * 50));
  // the expanding ring
  const rr = 30 + 170 * ease(t * 1.4);
  d.add(el('ellipse', { cx, cy, rx: rr, ry: rr * 0.62, fill: 'none', stroke: '#FFF6D5', 'stroke-width': 6 * (1 - t) + 1, opacity: Math.max(0, 0.9 - t), filter: d.blur(2) }));
  // the glowing border over the bet area
  const on = ease(t * 3);
  const frame = rrect(14, 14, W - 28, H - 28, 26);
  d.add(el('path', { d: frame, fill: 'none', stroke: s.c, 'stroke-width': 14, opacity: 0.75 * on, filter: d.blur(7) }));
  d.add(el('path', { d: frame, fill: 'none', stroke: Palette.goldLight, 'stroke-width': 4, opacity: on }));
  d.add(el('path', { d: frame, fill: s.c, opacity: 0.16 * on }));
  // sparks thrown outwards
  const r = rng(side === 'dragon' ? 11 : 12);
  for (let k = 0; k < 16; k++) {
    const a = r() * Math.PI * 2;
    const speed = 0.5 + r() * 0.5;
    const dist = 30 + 190 * ease(t * 1.2) * speed;
    const life = Math.max(0, 1 - Math.max(0, t - 0.5) * 2);
    if (life <= 0) continue;
    d.add(sparkle(d, cx + Math.cos(a) * dist, cy + Math.sin(a) * dist * 0.6, (4 + r() * 6) * life, k % 3 ? '#FFFFFF' : Palette.goldLight, life));
  }
  // WIN pops in with a small overshoot, then rests in the band between the area's odds and the chips' middle,
  // from which the payout flies; the table draws the odds and the stake over the frames. The overshoot stays
  // within the band.
  const size = 42;
  const wy = 122.5; // the letters' middle
  const p = Math.min(1, t / 0.35);
  const scale = p < 1 ? 0.4 + 0.6 * Math.sin((p * Math.PI) / 2) + 0.06 * Math.sin(p * Math.PI) : 1;
  d.add(el('g', { transform: `translate(${cx} ${wy}) scale(${f(scale)}) translate(${-cx} ${-wy})`, opacity: Math.min(1, t * 4) }, title(d, 'WIN', cx, wy + 0.3 * size, { size, glow: s.c, weight: 900, spacing: 4 })));
  return d;
}

// One frame of the fire that licks round a face-down card; the loop is seamless over n frames.
function cardFire(i, n) {
  const W = 190;
  const H = 250;
  const d = new Doc(W, H);
  const cw = 120;
  const ch = 168;
  const x0 = (W - cw) / 2;
  const y0 = (H - ch) / 2;
  const ph = (i / n) * Math.PI * 2;
  // points round the card's edge, each with a flame pointing outwards
  const pts = [];
  const per = 2 * (cw + ch);
  const count = 24;
  for (let k = 0; k < count; k++) {
    let u = (k / count) * per;
    let x;
    let y;
    let nx;
    let ny;
    if (u < cw) (x = x0 + u), (y = y0), (nx = 0), (ny = -1);
    else if ((u -= cw) < ch) (x = x0 + cw), (y = y0 + u), (nx = 1), (ny = 0);
    else if ((u -= ch) < cw) (x = x0 + cw - u), (y = y0 + ch), (nx = 0), (ny = 1);
    else (u -= cw), (x = x0), (y = y0 + ch - u), (nx = -1), (ny = 0);
    // flames rise: longer on top, leaning upwards on the sides
    const lift = ny < 0 ? 1.25 : ny > 0 ? 0.5 : 0.9;
    pts.push({ x, y, nx: nx * 0.85, ny: ny * 0.85 - (ny === 0 ? 0.5 : 0), lift, k });
  }
  d.add(el('rect', { x: x0 - 6, y: y0 - 6, width: cw + 12, height: ch + 12, rx: 14, fill: 'none', stroke: '#FF7A1F', 'stroke-width': 16, opacity: 0.55 + 0.1 * Math.sin(ph * 2), filter: d.blur(9) }));
  const layer = (colour, scale, opacity, blur) => {
    const shapes = pts
      .map((p) => {
        const len = (14 + 9 * Math.sin(ph * 2 + p.k * 1.7) + 5 * Math.sin(ph * 3 + p.k * 0.9)) * p.lift * scale;
        const sway = Math.sin(ph * 2 + p.k * 2.3) * 5 * scale;
        const tx = p.x + p.nx * len - p.ny * sway;
        const ty = p.y + p.ny * len + p.nx * sway;
        const wx = -p.ny * 11 * scale;
        const wy = p.nx * 11 * scale;
        // a teardrop: full at the root, bending towards the swaying tip
        return `M${f(p.x - wx)},${f(p.y - wy)} C${f(p.x - wx * 1.1 + p.nx * len * 0.45)},${f(p.y - wy * 1.1 + p.ny * len * 0.45)} ${f(tx - wx * 0.25)},${f(ty - wy * 0.25)} ${f(tx)},${f(ty)} C${f(tx + wx * 0.25)},${f(ty + wy * 0.25)} ${f(p.x + wx * 1.1 + p.nx * len * 0.45)},${f(p.y + wy * 1.1 + p.ny * len * 0.45)} ${f(p.x + wx)},${f(p.y + wy)}Z`;
      })
      .join('');
    return el('path', { d: shapes, fill: colour, opacity, filter: blur ? d.blur(blur) : undefined });
  };
  d.add(layer('#C2240B', 1.3, 0.7, 4));
  d.add(layer('#FF6A1F', 1.0, 0.9, 2));
  d.add(layer('#FFC23A', 0.68, 0.95, 1.2));
  d.add(layer('#FFF4C8', 0.36, 0.85, 0.8));
  // embers rising through the loop
  const r = rng(21);
  for (let k = 0; k < 14; k++) {
    const bx = x0 + r() * cw;
    const speed = 1 + Math.floor(r() * 2);
    const u = (i / n * speed + r()) % 1;
    const y = y0 + 10 - u * 40;
    const x = bx + Math.sin(u * 6 + k) * 6;
    d.add(el('circle', { cx: x, cy: y, r: 1.6 + r(), fill: '#FFD27A', opacity: 1 - u, filter: d.blur(0.6) }));
  }
  return d;
}

export function pictures() {
  return [
    { area: 'dragon_tiger', name: 'win_dragon', frames: 16, w: 400, h: 240, use: 'Dragon win, over the Dragon bet area; the last frame rests', draw: (i, n) => win('dragon', i, n) },
    { area: 'dragon_tiger', name: 'win_tiger', frames: 16, w: 400, h: 240, use: 'Tiger win, over the Tiger bet area; the last frame rests', draw: (i, n) => win('tiger', i, n) },
    { area: 'dragon_tiger', name: 'card_fire', frames: 12, w: 190, h: 250, use: 'fire round a face-down card (card centred), loops at 15 fps', draw: cardFire },
  ];
}
