// Betting chips of both tables, one drawing per family with the amount and colour as arguments.
import { DisplayFont, GoldStops, halo } from '../lib/kit.mjs';
import { mix } from '../lib/palette.mjs';
import { Doc, el, f } from '../lib/svg.mjs';

export const group = 'chips';

export const ChipAmounts = [10, 50, 100, 500, 1000, 5000, 10000];
const Label = { 10: '10', 50: '50', 100: '100', 500: '500', 1000: '1K', 5000: '5K', 10000: '10K' };

// Clay casino chips of the Dragon Tiger table.
const ClayColour = { 10: '#4F6BE0', 50: '#E5484D', 100: '#1FAE63', 500: '#8E4DD6', 1000: '#F28C00', 5000: '#D93C8F', 10000: '#2B2346' };

function clayChip(amount) {
  const S = 96;
  const d = new Doc(S, S);
  const c = S / 2;
  const r = 42;
  const base = ClayColour[amount];
  const light = mix(base, '#FFFFFF', 0.35);
  const dark = mix(base, '#000000', 0.45);
  const spot = amount === 10000 ? '#F5C451' : '#FFFFFF';
  d.add(el('circle', { cx: c, cy: c + 3, r, fill: '#07040F', opacity: 0.55, filter: d.blur(2.5) }));
  // the chip's edge, seen a little from above
  d.add(el('circle', { cx: c, cy: c + 1.5, r, fill: dark }));
  d.add(el('circle', { cx: c, cy: c, r, fill: d.radial([[0, light], [0.55, base], [1, dark]], { cx: 0.38, cy: 0.3, r: 0.8 }) }));
  // six edge inserts
  for (let i = 0; i < 6; i++) {
    const a = (i * 60 * Math.PI) / 180;
    const a0 = a - 0.2;
    const a1 = a + 0.2;
    const r0 = r - 0.5;
    const r1 = r - 11;
    d.add(
      el('path', {
        d: `M${f(c + r0 * Math.cos(a0))},${f(c + r0 * Math.sin(a0))} A${r0},${r0} 0 0 1 ${f(c + r0 * Math.cos(a1))},${f(c + r0 * Math.sin(a1))} L${f(c + r1 * Math.cos(a1 - 0.04))},${f(c + r1 * Math.sin(a1 - 0.04))} A${r1},${r1} 0 0 0 ${f(c + r1 * Math.cos(a0 + 0.04))},${f(c + r1 * Math.sin(a0 + 0.04))}Z`,
        fill: spot,
        opacity: 0.95,
      }),
    );
  }
  d.add(el('circle', { cx: c, cy: c, r: r - 14, fill: 'none', stroke: spot, 'stroke-width': 1.5, 'stroke-dasharray': '3 3', opacity: 0.8 }));
  // the inlay with the amount
  d.add(el('circle', { cx: c, cy: c, r: 24, fill: d.linear(GoldStops, 90) }));
  d.add(el('circle', { cx: c, cy: c, r: 21.5, fill: d.radial([[0, '#FFFFFF'], [0.7, mix(base, '#FFFFFF', 0.82)], [1, mix(base, '#FFFFFF', 0.55)]], { cx: 0.45, cy: 0.35, r: 0.7 }) }));
  const label = Label[amount];
  const size = label.length >= 3 ? 17 : 21;
  d.add(el('text', { x: c, y: c + size * 0.36, 'text-anchor': 'middle', 'font-family': DisplayFont, 'font-weight': 900, 'font-size': size, 'letter-spacing': -0.5, fill: mix(base, '#000000', 0.25) }, label));
  // gloss and rim light
  d.add(el('path', { d: `M${c - r + 5},${c - 4} A${r - 5},${r - 5} 0 0 1 ${c + r - 5},${c - 4}`, fill: 'none', stroke: '#FFFFFF', 'stroke-width': 2, opacity: 0.45, 'stroke-linecap': 'round' }));
  d.add(el('ellipse', { cx: c - 10, cy: c - 22, rx: 18, ry: 8, fill: '#FFFFFF', opacity: 0.22, transform: `rotate(-20 ${c - 10} ${c - 22})` }));
  d.add(el('circle', { cx: c, cy: c, r: r - 0.5, fill: 'none', stroke: '#000000', 'stroke-width': 1, opacity: 0.35 }));
  return d;
}

// Glass chips of the Soarix table: a glowing coloured ring around a dark face.
const GlassColour = { 10: '#2AC9A6', 50: '#2F7BFF', 100: '#8E4DD6', 500: '#E0489A', 1000: '#F28C00', 5000: '#E5484D', 10000: '#F5C451' };

function glassChip(amount) {
  const S = 80;
  const d = new Doc(S, S);
  const c = S / 2;
  const r = 33;
  const col = GlassColour[amount];
  d.add(halo(d, c, c, 40, 40, col, 0.45));
  d.add(el('circle', { cx: c, cy: c + 2.5, r, fill: '#020814', opacity: 0.6, filter: d.blur(2) }));
  d.add(el('circle', { cx: c, cy: c, r, fill: d.linear([[0, mix(col, '#FFFFFF', 0.45)], [0.5, col], [1, mix(col, '#000000', 0.5)]], 90) }));
  for (let i = 0; i < 12; i++) {
    const a = (i * 30 * Math.PI) / 180;
    d.add(el('line', { x1: c + (r - 1) * Math.cos(a), y1: c + (r - 1) * Math.sin(a), x2: c + (r - 7) * Math.cos(a), y2: c + (r - 7) * Math.sin(a), stroke: '#FFFFFF', 'stroke-width': 2.2, opacity: 0.55, 'stroke-linecap': 'round' }));
  }
  d.add(el('circle', { cx: c, cy: c, r: r - 9, fill: d.radial([[0, '#24325A'], [1, '#0A1024']], { cx: 0.5, cy: 0.3, r: 0.8 }), stroke: mix(col, '#FFFFFF', 0.3), 'stroke-width': 1.5 }));
  const label = Label[amount];
  const size = label.length >= 3 ? 15 : 18;
  d.add(el('text', { x: c, y: c + size * 0.36, 'text-anchor': 'middle', 'font-family': DisplayFont, 'font-weight': 800, 'font-size': size, fill: '#FFFFFF', stroke: col, 'stroke-width': 0.6 }, label));
  d.add(el('ellipse', { cx: c - 7, cy: c - 19, rx: 15, ry: 6, fill: '#FFFFFF', opacity: 0.3, transform: `rotate(-18 ${c - 7} ${c - 19})` }));
  return d;
}

export function pictures() {
  return [
    ...ChipAmounts.map((a) => ({ area: 'dragon_tiger', name: `chip_${a}`, w: 96, h: 96, use: `chip of ${a}: strip, flying chip, chips on the bet areas (laid at 55)`, draw: () => clayChip(a) })),
    ...ChipAmounts.map((a) => ({ area: 'soarix', name: `chip_${a}`, w: 80, h: 80, use: `amount chip of ${a}`, draw: () => glassChip(a) })),
  ];
}
