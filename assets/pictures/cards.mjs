// The 52 card faces and the card back, one family from one drawing.
import { gameIcon } from '../lib/icons.mjs';
import { DisplayFont, GoldStops, halo } from '../lib/kit.mjs';
import { Palette } from '../lib/palette.mjs';
import { Doc, el, f, rrect } from '../lib/svg.mjs';

export const group = 'cards';

const W = 120;
const H = 168;
const M = 3; // shadow margin
const R = 10;

// Suit shapes in a 100-unit box centred on (50, 50).
const SuitPath = {
  H: 'M50,90 C22,68 4,50 4,31 C4,15 16,5 29,5 C39,5 46,11 50,20 C54,11 61,5 71,5 C84,5 96,15 96,31 C96,50 78,68 50,90Z',
  D: 'M50,2 Q66,26 88,50 Q66,74 50,98 Q34,74 12,50 Q34,26 50,2Z',
  S: 'M50,4 C64,24 95,38 95,60 C95,75 83,84 70,84 C62,84 56,80 53,76 C54,85 58,92 66,97 L34,97 C42,92 46,85 47,76 C44,80 38,84 30,84 C17,84 5,75 5,60 C5,38 36,24 50,4Z',
  C:
    'M50,8 a20,20 0 0 1 19,26 a20,20 0 1 1 -14,36 C55,82 59,91 66,97 L34,97 C41,91 45,82 45,70 a20,20 0 1 1 -14,-36 a20,20 0 0 1 19,-26Z',
};
const Red = { H: true, D: true };
const Suits = ['C', 'D', 'H', 'S'];
const Ranks = ['A', '2', '3', '4', '5', '6', '7', '8', '9', '10', 'J', 'Q', 'K'];

function suitPaint(d, suit) {
  return Red[suit]
    ? d.linear([[0, '#FF5A5F'], [0.55, '#D62839'], [1, '#8E1020']], 90)
    : d.linear([[0, '#4A3A6E'], [0.5, '#231843'], [1, '#0E0820']], 90);
}

// A suit symbol centred at (cx, cy), `s` units tall, optionally upside down.
function suit(d, s, cx, cy, size, paint, flip = false) {
  const k = size / 100;
  const t = `translate(${f(cx)} ${f(cy)}) ${flip ? 'rotate(180)' : ''} scale(${f(k)}) translate(-50 -50)`;
  return el('path', { d: SuitPath[s], fill: paint, transform: t });
}

// Pip positions (x, y as parts of the pip area) for 2 to 10.
const L = 0.22;
const C = 0.5;
const Rt = 0.78;
const Pips = {
  2: [[C, 0], [C, 1]],
  3: [[C, 0], [C, 0.5], [C, 1]],
  4: [[L, 0], [Rt, 0], [L, 1], [Rt, 1]],
  5: [[L, 0], [Rt, 0], [C, 0.5], [L, 1], [Rt, 1]],
  6: [[L, 0], [Rt, 0], [L, 0.5], [Rt, 0.5], [L, 1], [Rt, 1]],
  7: [[L, 0], [Rt, 0], [C, 0.25], [L, 0.5], [Rt, 0.5], [L, 1], [Rt, 1]],
  8: [[L, 0], [Rt, 0], [C, 0.25], [L, 0.5], [Rt, 0.5], [C, 0.75], [L, 1], [Rt, 1]],
  9: [[L, 0], [Rt, 0], [L, 1 / 3], [Rt, 1 / 3], [C, 0.5], [L, 2 / 3], [Rt, 2 / 3], [L, 1], [Rt, 1]],
  10: [[L, 0], [Rt, 0], [C, 1 / 6], [L, 1 / 3], [Rt, 1 / 3], [L, 2 / 3], [Rt, 2 / 3], [C, 5 / 6], [L, 1], [Rt, 1]],
};

const Court = { J: 'chess-knight', Q: 'chess-queen', K: 'chess-king' };

function blank(d) {
  const shape = rrect(M, M, W - 2 * M, H - 2 * M, R);
  d.add(el('path', { d: rrect(M, M + 1.5, W - 2 * M, H - 2 * M, R), fill: '#07040F', opacity: 0.5, filter: d.blur(1.6) }));
  return shape;
}

function face(s, rank) {
  const d = new Doc(W, H);
  const shape = blank(d);
  d.add(el('path', { d: shape, fill: d.linear([[0, '#FFFFFF'], [0.6, '#FBF8F1'], [1, '#EDE6D6']], 90) }));
  d.add(el('path', { d: rrect(M + 0.5, M + 0.5, W - 2 * M - 1, H - 2 * M - 1, R - 0.5), fill: 'none', stroke: '#BDB3A0', 'stroke-width': 1 }));
  const paint = suitPaint(d, s);
  const ink = Red[s] ? '#C21F33' : '#1C1236';
  // corner indices, the lower one turned half round
  const index = (flip) => {
    const g =
      el('text', { x: 17, y: 31, 'text-anchor': 'middle', 'font-family': DisplayFont, 'font-weight': 800, 'font-size': rank === '10' ? 22 : 25, 'letter-spacing': rank === '10' ? -1.5 : 0, fill: ink }, rank) +
      suit(d, s, 17, 45, 15, paint);
    return flip ? el('g', { transform: `rotate(180 ${W / 2} ${H / 2})` }, g) : g;
  };
  d.add(index(false), index(true));
  if (rank === 'A') {
    d.add(halo(d, W / 2, H / 2, 40, 40, Red[s] ? '#FFB3B8' : '#C9B8F0', 0.5));
    d.add(el('g', { filter: d.dropShadow({ dy: 1.5, blur: 1.5, opacity: 0.35 }) }, suit(d, s, W / 2, H / 2, 58, paint)));
    d.add(el('path', { d: `M${W / 2 - 30},${H / 2 + 42} h60`, stroke: Palette.goldDark, 'stroke-width': 1.2, opacity: 0.7 }));
    d.add(el('path', { d: `M${W / 2 - 30},${H / 2 - 42} h60`, stroke: Palette.goldDark, 'stroke-width': 1.2, opacity: 0.7 }));
  } else if (Court[rank]) {
    const fx = 28;
    const fy = 24;
    const fw = W - 2 * fx;
    const fh = H - 2 * fy;
    const frame = rrect(fx, fy, fw, fh, 6);
    d.add(el('path', { d: frame, fill: Red[s] ? d.linear([[0, '#FFF1F0'], [1, '#F8D6D3']], 90) : d.linear([[0, '#F1EEFB'], [1, '#D9D2F0']], 90) }));
    d.add(el('path', { d: frame, fill: 'none', stroke: d.linear(GoldStops, 90), 'stroke-width': 2.5 }));
    d.add(halo(d, W / 2, H / 2, 30, 40, '#FFFFFF', 0.8));
    const fig = Red[s] ? d.linear([[0, '#FF6B70'], [1, '#9E1424']], 90) : d.linear([[0, '#5A4690'], [1, '#150C2E']], 90);
    d.add(el('g', { filter: d.dropShadow({ dy: 1.5, blur: 1.2, opacity: 0.4 }) }, gameIcon(Court[rank], W / 2 - 30, H / 2 - 36, 60, fig, `stroke="${Palette.goldDark}" stroke-width="10" paint-order="stroke"`)));
    d.add(suit(d, s, W / 2, H / 2 + 33, 18, paint));
  } else {
    const n = parseInt(rank, 10);
    const px = 30;
    const py = 30;
    const pw = W - 2 * px;
    const ph = H - 2 * py;
    const size = n >= 9 ? 22 : 25;
    for (const [x, y] of Pips[n]) d.add(suit(d, s, px + x * pw, py + y * ph, size, paint, y > 0.5));
  }
  return d;
}

function back() {
  const d = new Doc(W, H);
  const shape = blank(d);
  d.add(el('path', { d: shape, fill: d.linear(GoldStops, 90) }));
  const inner = rrect(M + 5, M + 5, W - 2 * M - 10, H - 2 * M - 10, R - 4);
  d.add(el('path', { d: inner, fill: d.linear([[0, '#4A1C6B'], [0.5, Palette.violet], [1, Palette.ink]], 90) }));
  // a lattice of diamonds in gold hairline
  const clip = d.clip(el('path', { d: inner }));
  const lines = [];
  for (let i = -H; i < W + H; i += 12) lines.push(`M${i},0 L${i + H},${H} M${i},${H} L${i + H},0`);
  d.add(el('path', { d: lines.join(' '), stroke: Palette.gold, 'stroke-width': 0.8, opacity: 0.35, fill: 'none', 'clip-path': clip }));
  d.add(el('path', { d: rrect(M + 10, M + 10, W - 2 * M - 20, H - 2 * M - 20, R - 6), fill: 'none', stroke: Palette.goldLight, 'stroke-width': 1.2, opacity: 0.7 }));
  // medallion with the Z of the wordmark
  const cx = W / 2;
  const cy = H / 2;
  d.add(halo(d, cx, cy, 46, 46, Palette.gold, 0.45));
  d.add(el('circle', { cx, cy, r: 27, fill: d.linear(GoldStops, 90), stroke: '#5C3D0E', 'stroke-width': 1 }));
  d.add(el('circle', { cx, cy, r: 22, fill: d.radial([[0, '#5A2577'], [1, Palette.ink]], { cx: 0.5, cy: 0.35 }) }));
  d.add(el('text', { x: cx, y: cy + 11, 'text-anchor': 'middle', 'font-family': DisplayFont, 'font-weight': 900, 'font-size': 31, fill: d.linear(GoldStops, 90), stroke: '#2A0F05', 'stroke-width': 1 }, 'Z'));
  return d;
}

export function pictures() {
  const list = [];
  for (const s of Suits)
    for (const r of Ranks)
      list.push({
        area: 'dragon_tiger',
        name: `card_${s}${r}`,
        w: W,
        h: H,
        use: `card ${s}${r}; the server's card code follows "card_"`,
        draw: () => face(s, r),
      });
  list.push({ area: 'dragon_tiger', name: 'card_back', w: W, h: H, use: 'card back (face-down deal)', draw: back });
  return list;
}
