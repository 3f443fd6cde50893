// Cashier and account panels: deposit amounts, bonus tag, bank card, record states, support page, payment back.
import { noto } from '../lib/icons.mjs';
import { GoldStops, TextFont, box, circleBox, coin, halo, plate, softShadow, sparkle } from '../lib/kit.mjs';
import { Material, Palette } from '../lib/palette.mjs';
import { Doc, el, f, rrect } from '../lib/svg.mjs';

export const group = 'cashier';
const A = 'cashier';

function amountButton(selected) {
  const d = new Doc(180, 96);
  const shape = box(6, 6, 168, 84, 18);
  if (selected) d.add(halo(d, 90, 48, 96, 52, Palette.green, 0.5));
  d.add(plate(d, shape, { mat: selected ? 'green' : 'violet', frameWidth: 3 }));
  d.add(coin(d, 32, 48, 15));
  return d;
}

function bonusTag() {
  const d = new Doc(76, 32);
  const p = 'M6,3 H70 a4,4 0 0 1 4,4 V25 a4,4 0 0 1 -4,4 H6 L12,16Z';
  d.add(el('path', { d: p, fill: '#07040F', opacity: 0.5, transform: 'translate(0 1.5)', filter: d.blur(1.2) }));
  d.add(el('path', { d: p, fill: d.linear([[0, '#FF8E91'], [0.5, Palette.red], [1, '#A8262B']], 90), stroke: '#FFE7A3', 'stroke-width': 1.2 }));
  return d;
}

function depositChip() {
  const d = new Doc(120, 120);
  d.add(halo(d, 60, 62, 60, 56, Palette.gold, 0.55));
  for (let i = 0; i < 4; i++) d.add(el('ellipse', { cx: 60, cy: 88 - i * 9, rx: 34, ry: 12, fill: d.linear([[0, '#FFE29A'], [1, '#9C6B1F']], 90), stroke: '#5C3D0E', 'stroke-width': 1.2 }));
  d.add(coin(d, 60, 46, 30));
  d.add(sparkle(d, 28, 26, 8), sparkle(d, 96, 60, 6));
  return d;
}

function bankCard() {
  const W = 360;
  const H = 210;
  const d = new Doc(W, H);
  const shape = box(6, 6, W - 12, H - 12, 18);
  d.add(softShadow(d, shape, { dy: 6, blur: 7, opacity: 0.65 }));
  d.add(el('path', { d: shape(0), fill: d.linear([[0, '#6B3591'], [0.5, '#3B1450'], [1, '#1B4DB8']], 20) }));
  const clip = d.clip(el('path', { d: shape(0) }));
  const waves = [];
  for (let i = 0; i < 6; i++) waves.push(el('path', { d: `M0,${130 + i * 12} C90,${100 + i * 12} 200,${170 + i * 12} ${W},${120 + i * 12}`, fill: 'none', stroke: '#FFFFFF', 'stroke-width': 1, opacity: 0.08 }));
  d.add(el('g', { 'clip-path': clip }, waves.join('') + halo(d, 290, 40, 120, 80, Palette.goldLight, 0.25) + el('text', { x: 300, y: 190, 'text-anchor': 'middle', 'font-family': TextFont, 'font-weight': 900, 'font-size': 150, fill: '#FFFFFF', opacity: 0.06 }, '₹')));
  d.add(el('path', { d: shape(0.75), fill: 'none', stroke: d.linear(GoldStops, 90), 'stroke-width': 1.5 }));
  // the card's chip
  d.add(el('path', { d: rrect(34, 62, 50, 38, 6), fill: d.linear(GoldStops, 90), stroke: '#5C3D0E', 'stroke-width': 1 }));
  d.add(el('path', { d: 'M34,75H84M34,87H84M51,62V100M67,62V100', stroke: '#8A5E1A', 'stroke-width': 1, opacity: 0.7 }));
  d.add(el('g', { filter: d.dropShadow({ dy: 2, blur: 1.5, opacity: 0.6 }) }, bankMark(d, 300, 44, 24)));
  return d;
}

// A bank front with the rupee in its pediment.
function bankMark(d, cx, cy, s) {
  const gold = d.linear(GoldStops, 90);
  const k = s / 24;
  const t = (x, y) => `${f(cx + x * k)},${f(cy + y * k)}`;
  return [
    el('path', { d: `M${t(-22, -6)} L${t(0, -20)} L${t(22, -6)}Z`, fill: gold, stroke: '#5C3D0E', 'stroke-width': k }),
    el('text', { x: cx, y: cy - 7.5 * k, 'text-anchor': 'middle', 'font-family': TextFont, 'font-weight': 900, 'font-size': 11 * k, fill: '#5C3D0E' }, '₹'),
    ...[-16, -6, 4, 14].map((x) => el('rect', { x: f(cx + x * k), y: f(cy - 3 * k), width: f(4 * k), height: f(16 * k), fill: gold, stroke: '#5C3D0E', 'stroke-width': 0.6 * k })),
    el('rect', { x: f(cx - 22 * k), y: f(cy + 14 * k), width: f(44 * k), height: f(5 * k), fill: gold, stroke: '#5C3D0E', 'stroke-width': k }),
  ].join('');
}

function bankIcon() {
  const d = new Doc(64, 64);
  d.add(el('g', { filter: d.dropShadow({ dy: 2, blur: 1.5, opacity: 0.6 }) }, bankMark(d, 32, 34, 26)));
  return d;
}

function status(mat) {
  const d = new Doc(120, 40);
  const shape = box(2, 3, 116, 34, 17);
  const m = Material[mat];
  d.add(el('path', { d: shape(0), fill: m[2], opacity: 0.35 }));
  d.add(el('path', { d: shape(0.75), fill: 'none', stroke: m[1], 'stroke-width': 1.5 }));
  return d;
}

function support() {
  const d = new Doc(240, 200);
  d.add(halo(d, 120, 100, 115, 95, Palette.gold, 0.35));
  d.add(el('g', { filter: d.dropShadow({ dy: 5, blur: 4, opacity: 0.55 }) }, noto('headphone', 48, 20, 144)));
  d.add(el('g', { filter: d.dropShadow({ dy: 3, blur: 3, opacity: 0.55 }) }, noto('envelope', 138, 112, 76)));
  d.add(sparkle(d, 40, 40, 9), sparkle(d, 210, 50, 7), sparkle(d, 34, 160, 6));
  return d;
}

function emptyRecords() {
  const d = new Doc(240, 180);
  d.add(halo(d, 120, 96, 110, 80, Palette.muted, 0.4));
  d.add(el('g', { filter: d.dropShadow({ dy: 5, blur: 4, opacity: 0.55 }) }, noto('clipboard', 56, 22, 128)));
  d.add(el('g', { filter: d.dropShadow({ dy: 3, blur: 3, opacity: 0.55 }) }, noto('magnifying-glass-tilted-left', 128, 90, 70)));
  d.add(sparkle(d, 50, 40, 8), sparkle(d, 200, 40, 6));
  return d;
}

function paymentBack() {
  const d = new Doc(64, 64);
  d.add(plate(d, circleBox(32, 31, 27), { mat: 'violet', frameWidth: 2.5, shadowDy: 3, shadowBlur: 3 }));
  const p = 'M36,20 L24,31 L36,42';
  d.add(el('path', { d: p, fill: 'none', stroke: '#2A0F05', 'stroke-width': 9, 'stroke-linecap': 'round', 'stroke-linejoin': 'round' }));
  d.add(el('path', { d: p, fill: 'none', stroke: '#FFFFFF', 'stroke-width': 5, 'stroke-linecap': 'round', 'stroke-linejoin': 'round' }));
  return d;
}

export function pictures() {
  const p = (name, w, h, use, draw, border) => ({ area: A, name, w, h, use, draw, border });
  return [
    p('amount_button', 180, 96, 'deposit amount button; amount right of the coin', () => amountButton(false)),
    p('amount_button_selected', 180, 96, 'deposit amount button, chosen', () => amountButton(true)),
    p('bonus_tag', 76, 32, 'bonus tag on an amount button ("+10%")', bonusTag, [14, 14, 8, 14]),
    p('deposit_chip', 120, 120, 'the chosen amount in the summary', depositChip),
    p('bank_card', 360, 210, 'bound bank account: holder, bank, masked number and IFSC go over it', bankCard),
    p('icon_bank', 64, 64, 'bank (withdrawal, bank binding)', bankIcon),
    p('status_success', 120, 40, 'record state pill: success (green)', () => status('green'), [18, 18, 18, 18]),
    p('status_pending', 120, 40, 'record state pill: pending (gold)', () => status('gold'), [18, 18, 18, 18]),
    p('status_failed', 120, 40, 'record state pill: failed or rejected (red)', () => status('red'), [18, 18, 18, 18]),
    p('status_kind', 120, 40, 'record pill that names a kind, such as a bonus, rather than a state (blue)', () => status('dragon'), [18, 18, 18, 18]),
    p('art_support', 240, 200, 'support page: a headset and a letter, for how to reach the support team', support),
    p('art_records_empty', 240, 180, 'a record list with nothing in it', emptyRecords),
    p('payment_back', 64, 64, 'back button laid over the payment page (shown at 45 px there)', paymentBack),
  ];
}
