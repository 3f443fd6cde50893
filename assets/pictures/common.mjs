// The kit every screen is made of: panels, bars, buttons, tabs, inputs, rows, toasts, switches, icons, avatars.
import { gameIcon, noto } from '../lib/icons.mjs';
import { box, circleBox, coin, halo, plate, softShadow, GoldStops } from '../lib/kit.mjs';
import { Material, Palette } from '../lib/palette.mjs';
import { Doc, el, f, rrect } from '../lib/svg.mjs';

export const group = 'common';

const A = 'common';

// A gold corner guard with a ruby, drawn for the top-left corner at (x, y) and turned into place.
function cornerOrnament(d, x, y, s, rot) {
  const gold = d.linear([[0, '#FFEBB0'], [0.5, Palette.gold], [1, Palette.goldDark]], { x1: 0, y1: 0, x2: s, y2: s }, true);
  const r = s * 0.42;
  const arm = `M0,${f(s)} L0,${f(r)} Q0,0 ${f(r)},0 L${f(s)},0`;
  const gem = `M${f(s * 0.22)},${f(s * 0.04)} L${f(s * 0.4)},${f(s * 0.22)} L${f(s * 0.22)},${f(s * 0.4)} L${f(s * 0.04)},${f(s * 0.22)}Z`;
  const ruby = d.linear([[0, '#FFB3B5'], [0.45, Palette.red], [1, '#6A1014']], 90);
  return el(
    'g',
    { transform: `translate(${f(x)} ${f(y)}) rotate(${rot})`, filter: d.dropShadow({ dy: 1.5, blur: 1.5, opacity: 0.7 }) },
    el('path', { d: arm, fill: 'none', stroke: '#4A300A', 'stroke-width': 11, 'stroke-linecap': 'round' }) +
      el('path', { d: arm, fill: 'none', stroke: gold, 'stroke-width': 8, 'stroke-linecap': 'round' }) +
      el('path', { d: arm, fill: 'none', stroke: '#FFF6D5', 'stroke-width': 1.5, opacity: 0.8, transform: 'translate(-1.5 -1.5)' }) +
      el('circle', { cx: 0, cy: s, r: 4.5, fill: gold, stroke: '#4A300A', 'stroke-width': 1 }) +
      el('circle', { cx: s, cy: 0, r: 4.5, fill: gold, stroke: '#4A300A', 'stroke-width': 1 }) +
      el('path', { d: gem, fill: ruby, stroke: '#4A300A', 'stroke-width': 1.2 }) +
      el('path', { d: `M${f(s * 0.22)},${f(s * 0.08)} L${f(s * 0.32)},${f(s * 0.18)}`, stroke: '#FFFFFF', 'stroke-width': 1.2, opacity: 0.8, 'stroke-linecap': 'round' }),
  );
}

function panel() {
  const d = new Doc(240, 240);
  const m = 12; // shadow margin
  const shape = box(m, m, 240 - 2 * m, 240 - 2 * m, 22);
  d.add(plate(d, shape, { mat: 'plum', frameWidth: 7, gloss: false, shadowDy: 6, shadowBlur: 7 }));
  // light from above on the body, and a hairline of gold inside the frame
  d.add(el('path', { d: shape(8), fill: d.radial([[0, '#7A3AA0', 0.45], [1, '#7A3AA0', 0]], { cx: 0.5, cy: 0, r: 0.75 }) }));
  d.add(el('path', { d: shape(12), fill: 'none', stroke: Palette.gold, 'stroke-width': 1, opacity: 0.45 }));
  const o = m + 3;
  d.add(cornerOrnament(d, o, o, 44, 0), cornerOrnament(d, 240 - o, o, 44, 90), cornerOrnament(d, 240 - o, 240 - o, 44, 180), cornerOrnament(d, o, 240 - o, 44, 270));
  return d;
}

function panelInner() {
  const d = new Doc(120, 120);
  const shape = box(2, 2, 116, 116, 14);
  d.add(el('path', { d: shape(0), fill: d.linear([[0, '#0E0722'], [1, '#1C0C33']], 90), filter: d.innerShadow({ dy: 3, blur: 3, opacity: 0.8 }) }));
  d.add(el('path', { d: shape(0.5), fill: 'none', stroke: Palette.muted, 'stroke-width': 1, opacity: 0.25 }));
  d.add(el('path', { d: `M16,118.5H104`, stroke: '#FFFFFF', 'stroke-width': 1, opacity: 0.12 }));
  return d;
}

function titleBar() {
  const d = new Doc(400, 72);
  const shape = box(6, 6, 388, 58, [16, 16, 6, 6]);
  d.add(plate(d, shape, { mat: 'violet', frameWidth: 3, shadowDy: 4, shadowBlur: 4 }));
  // gold edge line under the bar and two gems that frame the title
  d.add(el('path', { d: 'M14,58.5H386', stroke: Palette.goldLight, 'stroke-width': 1.5, opacity: 0.6 }));
  for (const x of [34, 366])
    d.add(
      el('path', {
        d: `M${x},25 L${x + 9},35 L${x},45 L${x - 9},35Z`,
        fill: d.linear([[0, Palette.goldLight], [1, Palette.goldDark]], 90),
        stroke: '#5C3D0E',
        'stroke-width': 1,
      }),
    );
  return d;
}

// Buttons: one pill in three states; `mat` sets the family.
function button(mat, state) {
  const d = new Doc(200, 80);
  const pressed = state === 'pressed';
  const disabled = state === 'disabled';
  const dy = pressed ? 3 : 0;
  const shape = box(6, 6 + dy, 188, 64, 30);
  const frame = disabled ? 'slate' : mat === 'secondary' ? 'gold' : 'gold';
  const body = disabled ? 'slate' : mat === 'primary' ? 'green' : mat === 'danger' ? 'red' : 'violet';
  if (!disabled && !pressed && mat === 'primary') d.add(halo(d, 100, 40, 104, 40, Palette.green, 0.35));
  d.add(plate(d, shape, { mat: body, frame, frameWidth: 3, pressed, gloss: !disabled, rim: !disabled }));
  if (disabled) d.add(el('path', { d: shape(0), fill: Palette.ink, opacity: 0.25 }));
  return d;
}

function tab(on) {
  const d = new Doc(220, 72);
  const shape = box(5, 5, 210, 60, 16);
  if (on) {
    d.add(halo(d, 110, 36, 120, 40, Palette.gold, 0.45));
    d.add(plate(d, shape, { mat: 'violet', frame: 'gold', frameWidth: 3 }));
    d.add(el('path', { d: shape(6), fill: 'none', stroke: Palette.goldLight, 'stroke-width': 1, opacity: 0.5 }));
  } else {
    d.add(plate(d, shape, { mat: ['#3A1A52', '#2C1242', '#1F0C31', '#0C0618'], frame: 'plum', frameWidth: 2, gloss: false, shadowDy: 2, shadowBlur: 3 }));
  }
  return d;
}

function input(focus) {
  const d = new Doc(200, 64);
  const shape = box(4, 4, 192, 56, 14);
  if (focus) d.add(el('path', { d: shape(-1), fill: 'none', stroke: Palette.gold, 'stroke-width': 4, opacity: 0.45, filter: d.blur(3) }));
  d.add(el('path', { d: shape(0), fill: d.linear([[0, '#0B061C'], [1, '#1A0B30']], 90), filter: d.innerShadow({ dy: 3, blur: 2.5, opacity: 0.9 }) }));
  d.add(el('path', { d: shape(0.75), fill: 'none', stroke: focus ? Palette.gold : '#6B4A8C', 'stroke-width': 1.5 }));
  d.add(el('path', { d: 'M18,59.6H182', stroke: '#FFFFFF', 'stroke-width': 1, opacity: 0.15 }));
  return d;
}

function row() {
  const d = new Doc(240, 72);
  const shape = box(3, 3, 234, 64, 12);
  d.add(softShadow(d, shape, { dy: 2, blur: 2, opacity: 0.5 }));
  d.add(el('path', { d: shape(0), fill: d.linear([[0, '#3E1A58'], [1, '#2B1040']], 90) }));
  d.add(el('path', { d: shape(0.5), fill: 'none', stroke: '#7A4FA0', 'stroke-width': 1, opacity: 0.7 }));
  d.add(el('path', { d: shape(1.5), fill: 'none', stroke: d.linear([[0, '#FFFFFF', 0.3], [0.3, '#FFFFFF', 0]], 90), 'stroke-width': 1 }));
  // gold accent at the left edge
  d.add(el('path', { d: rrect(3, 14, 4, 44, 2), fill: d.linear([[0, Palette.goldLight], [1, Palette.goldDark]], 90) }));
  return d;
}

function toast() {
  const d = new Doc(240, 64);
  const shape = box(6, 6, 228, 50, 25);
  d.add(softShadow(d, shape, { dy: 4, blur: 5, opacity: 0.7 }));
  d.add(el('path', { d: shape(0), fill: d.linear([[0, '#2A1545'], [1, '#130A27']], 90), opacity: 0.96 }));
  d.add(el('path', { d: shape(0.75), fill: 'none', stroke: d.linear([[0, Palette.goldLight], [1, Palette.goldDark]], 90), 'stroke-width': 1.5 }));
  d.add(el('path', { d: shape(3), fill: 'none', stroke: '#FFFFFF', 'stroke-width': 0.75, opacity: 0.12 }));
  return d;
}

function dim() {
  const d = new Doc(320, 180);
  d.add(
    el('rect', {
      width: 320,
      height: 180,
      fill: d.radial(
        [
          [0, Palette.ink, 0.62],
          [0.7, Palette.ink, 0.78],
          [1, '#05020C', 0.9],
        ],
        { r: 0.75 },
      ),
    }),
  );
  return d;
}

function spinner() {
  const d = new Doc(96, 96);
  const cx = 48;
  const cy = 48;
  const r = 34;
  d.add(halo(d, cx, cy, 46, 46, Palette.gold, 0.25));
  d.add(el('circle', { cx, cy, r, fill: 'none', stroke: '#FFFFFF', 'stroke-width': 7, opacity: 0.1 }));
  // a comet: segments that brighten towards the head (clockwise turning, the head leads)
  const n = 28;
  for (let i = 0; i < n; i++) {
    const a0 = (-90 + (i * 270) / n) * (Math.PI / 180);
    const a1 = (-90 + ((i + 1.15) * 270) / n) * (Math.PI / 180);
    const t = (i + 1) / n;
    d.add(
      el('path', {
        d: `M${f(cx + r * Math.cos(a0))},${f(cy + r * Math.sin(a0))} A${r},${r} 0 0 1 ${f(cx + r * Math.cos(a1))},${f(cy + r * Math.sin(a1))}`,
        fill: 'none',
        stroke: t > 0.7 ? Palette.goldLight : Palette.gold,
        'stroke-width': 3 + 4 * t,
        'stroke-linecap': 'round',
        opacity: 0.08 + 0.92 * t * t,
      }),
    );
  }
  const ha = (180 * Math.PI) / 180;
  const hx = cx + r * Math.cos(ha);
  const hy = cy + r * Math.sin(ha);
  d.add(halo(d, hx, hy, 12, 12, '#FFFFFF', 0.9));
  d.add(el('circle', { cx: hx, cy: hy, r: 4.5, fill: '#FFFFFF' }));
  return d;
}

function toggle(on) {
  const d = new Doc(112, 56);
  const track = box(4, 8, 104, 40, 20);
  d.add(softShadow(d, track, { dy: 2, blur: 2.5, opacity: 0.6 }));
  const m = on ? Material.green : Material.slate;
  d.add(el('path', { d: track(0), fill: d.linear([[0, m[2]], [1, m[1]]], 90), filter: d.innerShadow({ dy: 3, blur: 2, opacity: 0.7 }) }));
  d.add(el('path', { d: track(0.75), fill: 'none', stroke: on ? Palette.goldLight : '#2A2440', 'stroke-width': 1.5, opacity: 0.8 }));
  if (on) d.add(halo(d, 56, 28, 60, 26, Palette.green, 0.3));
  const kx = on ? 84 : 28;
  d.add(el('circle', { cx: kx, cy: 31, r: 17, fill: Palette.ink, opacity: 0.5, filter: d.blur(2.5) }));
  d.add(el('circle', { cx: kx, cy: 28, r: 17, fill: d.linear(GoldStops, 90), stroke: '#5C3D0E', 'stroke-width': 1 }));
  d.add(el('circle', { cx: kx, cy: 28, r: 12.5, fill: d.radial([[0, '#FFFFFF'], [0.7, '#F1E8FF'], [1, '#BFB2D6']], { cx: 0.4, cy: 0.3, r: 0.8 }) }));
  return d;
}

// 30 high with a border of 14: its ends are half circles joined by two units of straight edge, which is what
// the slices stretch.
function progress(fill) {
  const d = new Doc(200, 30);
  const shape = box(2, 3, 196, 24, 11);
  if (!fill) {
    d.add(el('path', { d: shape(0), fill: '#0B061C', filter: d.innerShadow({ dy: 2, blur: 2, opacity: 0.9 }) }));
    d.add(el('path', { d: shape(0.5), fill: 'none', stroke: Palette.goldDark, 'stroke-width': 1, opacity: 0.8 }));
  } else {
    d.add(el('path', { d: shape(2), fill: d.linear([[0, '#FFF1B8'], [0.45, Palette.gold], [1, Palette.goldDark]], 90) }));
    d.add(el('path', { d: box(8, 6, 184, 5, 2.5)(0), fill: '#FFFFFF', opacity: 0.55 }));
  }
  return d;
}

// 56 high with a border of 26, as most plates are shown: four units of straight edge between the ends' half
// circles are what the slices stretch.
function amountPlate() {
  const d = new Doc(200, 56);
  const shape = box(3, 3, 194, 50, 23);
  d.add(el('path', { d: shape(0), fill: d.linear([[0, '#0C061E'], [1, '#22103A']], 90), filter: d.innerShadow({ dy: 3, blur: 2, opacity: 0.8 }) }));
  d.add(el('path', { d: shape(0.75), fill: 'none', stroke: d.linear([[0, Palette.goldLight], [1, Palette.goldDark]], 90), 'stroke-width': 1.5 }));
  return d;
}

function menuPanel() {
  const d = new Doc(160, 160);
  const shape = box(8, 8, 144, 144, 18);
  d.add(plate(d, shape, { mat: ['#3C1856', '#2A0F3D', '#1E0A2E', '#0C0618'], frameWidth: 3, gloss: false }));
  return d;
}

// Round plate that carries any icon; the icon sits in its centre.
function roundButton(pressed) {
  const d = new Doc(88, 88);
  const shape = circleBox(44, 42 + (pressed ? 2 : 0), 38);
  d.add(plate(d, shape, { mat: 'violet', frameWidth: 3, pressed, shadowDy: 4, shadowBlur: 4 }));
  return d;
}

// The shared style of the gold-white glyphs.
// `user` paints the gradient in the 64-unit box, which strokes along a straight line need.
function glyphStyle(d, muted = false, user = false) {
  const dir = user ? { x1: 0, y1: 8, x2: 0, y2: 56 } : 90;
  const fill = muted
    ? d.linear([[0, '#E6DCF5'], [1, Palette.muted]], dir, user)
    : d.linear([[0, '#FFFFFF'], [0.55, '#FFF3D1'], [1, '#FFD27A']], dir, user);
  return { fill, stroke: '#2A0F05', filter: d.dropShadow({ dy: 2, blur: 1.8, opacity: 0.7 }) };
}

function glyphIcon(name, { muted = false, slash = false, size = 52 } = {}) {
  const d = new Doc(64, 64);
  const s = glyphStyle(d, muted);
  const o = (64 - size) / 2;
  d.add(el('g', { filter: s.filter }, gameIcon(name, o, o, size, s.fill, `stroke="${s.stroke}" stroke-width="26" stroke-linejoin="round" paint-order="stroke"`)));
  if (slash) d.add(slashMark(d));
  return d;
}

function slashMark(d) {
  return el(
    'g',
    { filter: d.dropShadow({ dy: 1.5, blur: 1.2, opacity: 0.7 }) },
    el('path', { d: 'M12,52 L52,12', stroke: '#2A0F05', 'stroke-width': 10, 'stroke-linecap': 'round' }) +
      el('path', { d: 'M12,52 L52,12', stroke: Palette.red, 'stroke-width': 5.5, 'stroke-linecap': 'round' }),
  );
}

// Glyphs drawn here rather than taken from a set: simple strokes read better at this size.
function strokeGlyph(paths, { width = 8 } = {}) {
  const d = new Doc(64, 64);
  const s = glyphStyle(d, false, true);
  const outline = paths.map((p) => el('path', { d: p, fill: 'none', stroke: s.stroke, 'stroke-width': width + 5, 'stroke-linecap': 'round', 'stroke-linejoin': 'round' })).join('');
  const body = paths.map((p) => el('path', { d: p, fill: 'none', stroke: s.fill, 'stroke-width': width, 'stroke-linecap': 'round', 'stroke-linejoin': 'round' })).join('');
  d.add(el('g', { filter: s.filter }, outline + body));
  return d;
}

function copyIcon() {
  const d = new Doc(64, 64);
  const s = glyphStyle(d);
  const back = rrect(12, 8, 30, 36, 6);
  const front = rrect(24, 20, 30, 36, 6);
  d.add(
    el(
      'g',
      { filter: s.filter },
      el('path', { d: back, fill: 'none', stroke: s.stroke, 'stroke-width': 11 }) +
        el('path', { d: back, fill: 'none', stroke: s.fill, 'stroke-width': 5.5 }) +
        el('path', { d: front, fill: s.fill, stroke: s.stroke, 'stroke-width': 3 }) +
        el('path', { d: 'M31,32H47M31,40H47M31,48H41', stroke: '#8A5A1A', 'stroke-width': 3, 'stroke-linecap': 'round' }),
    ),
  );
  return d;
}

// The chat-bubble-and-handset mark of the messenger share, in its own green.
export function shareMark(d, cx, cy, r) {
  const k = r / 28;
  const bubble =
    `M${f(cx)},${f(cy - 26 * k)} A${f(26 * k)},${f(26 * k)} 0 1 1 ${f(cx - 15 * k)},${f(cy + 21 * k)} ` +
    `L${f(cx - 27 * k)},${f(cy + 26 * k)} L${f(cx - 22 * k)},${f(cy + 14 * k)} A${f(26 * k)},${f(26 * k)} 0 0 1 ${f(cx)},${f(cy - 26 * k)}Z`;
  const phone =
    `M${f(cx - 11 * k)},${f(cy - 12 * k)} c${f(2 * k)},${f(-2 * k)} ${f(5 * k)},${f(-2 * k)} ${f(6 * k)},${f(1 * k)} l${f(2 * k)},${f(5 * k)} ` +
    `c${f(0.6 * k)},${f(1.6 * k)} ${f(-0.4 * k)},${f(3 * k)} ${f(-2 * k)},${f(4 * k)} c${f(2 * k)},${f(5 * k)} ${f(6 * k)},${f(9 * k)} ${f(11 * k)},${f(11 * k)} ` +
    `c${f(1 * k)},${f(-1.6 * k)} ${f(2.4 * k)},${f(-2.6 * k)} ${f(4 * k)},${f(-2 * k)} l${f(5 * k)},${f(2 * k)} c${f(3 * k)},${f(1 * k)} ${f(3 * k)},${f(4 * k)} ${f(1 * k)},${f(6 * k)} ` +
    `c${f(-3 * k)},${f(3 * k)} ${f(-8 * k)},${f(4 * k)} ${f(-13 * k)},${f(1 * k)} c${f(-7 * k)},${f(-4 * k)} ${f(-12 * k)},${f(-9 * k)} ${f(-15 * k)},${f(-16 * k)} ` +
    `c${f(-1.5 * k)},${f(-4 * k)} ${f(-1 * k)},${f(-8 * k)} ${f(1 * k)},${f(-10 * k)}Z`;
  return el(
    'g',
    { filter: d.dropShadow({ dy: 2, blur: 2, opacity: 0.6 }) },
    el('path', { d: bubble, fill: d.linear([[0, '#5BEA8C'], [1, '#1DA851']], 90), stroke: '#FFFFFF', 'stroke-width': 4 * k, 'stroke-linejoin': 'round' }) +
      el('path', { d: phone, fill: '#FFFFFF' }),
  );
}

function shareIcon() {
  const d = new Doc(64, 64);
  d.add(shareMark(d, 33, 31, 27));
  return d;
}

function coinIcon() {
  const d = new Doc(48, 48);
  d.add(coin(d, 24, 23, 19));
  return d;
}

// Avatars: a face on a jewel-toned disc, transparent outside the circle so any frame fits over it.
const AvatarFaces = [
  ['man', '#2F7BFF'],
  ['woman', '#E5487A'],
  ['man-wearing-turban', '#F28C00'],
  ['princess', '#8E4DD6'],
  ['prince', '#25A7C2'],
  ['woman-curly-hair', '#25C26E'],
  ['smiling-face-with-sunglasses', '#FF5A1F'],
  ['bearded-person', '#4A5BD6'],
  ['woman-red-hair', '#C2367A'],
  ['ninja', '#5A6B80'],
];

function avatar(face, tone) {
  const d = new Doc(128, 128);
  const disc = d.radial(
    [
      [0, '#FFFFFF', 1],
      [0.15, tone],
      [1, Palette.ink],
    ],
    { cx: 0.5, cy: 0.3, r: 0.85 },
  );
  const clip = d.clip(el('circle', { cx: 64, cy: 64, r: 62 }));
  d.add(el('circle', { cx: 64, cy: 64, r: 62, fill: disc }));
  d.add(el('g', { 'clip-path': clip }, halo(d, 64, 56, 56, 50, '#FFFFFF', 0.35) + noto(face, 18, 22, 92)));
  d.add(el('circle', { cx: 64, cy: 64, r: 61, fill: 'none', stroke: '#000000', 'stroke-width': 3, opacity: 0.3 }));
  return d;
}

function avatarDefault() {
  const d = new Doc(128, 128);
  d.add(el('circle', { cx: 64, cy: 64, r: 62, fill: d.radial([[0, '#6B3591'], [1, Palette.ink]], { cx: 0.5, cy: 0.35, r: 0.8 }) }));
  const clip = d.clip(el('circle', { cx: 64, cy: 64, r: 62 }));
  d.add(el('g', { 'clip-path': clip }, gameIcon('person', 22, 30, 84, d.linear([[0, '#D9C8F2'], [1, '#7A5E9E']], 90))));
  return d;
}

// The gold ring that frames the player's own avatar (128 for a 100-unit avatar).
function avatarFrame() {
  const d = new Doc(128, 128);
  const c = 64;
  d.add(halo(d, c, c, 64, 64, Palette.gold, 0.3));
  const ring = d.linear(GoldStops, 90);
  d.add(el('circle', { cx: c, cy: c + 2, r: 55, fill: 'none', stroke: Palette.ink, 'stroke-width': 12, opacity: 0.5, filter: d.blur(2) }));
  d.add(el('circle', { cx: c, cy: c, r: 55, fill: 'none', stroke: '#5C3D0E', 'stroke-width': 12 }));
  d.add(el('circle', { cx: c, cy: c, r: 55, fill: 'none', stroke: ring, 'stroke-width': 9 }));
  d.add(el('circle', { cx: c, cy: c, r: 58.5, fill: 'none', stroke: '#FFF6D5', 'stroke-width': 1, opacity: 0.7 }));
  d.add(el('circle', { cx: c, cy: c, r: 50.5, fill: 'none', stroke: '#5C3D0E', 'stroke-width': 1.5 }));
  // four studs on the ring
  for (const a of [45, 135, 225, 315]) {
    const x = c + 55 * Math.cos((a * Math.PI) / 180);
    const y = c + 55 * Math.sin((a * Math.PI) / 180);
    d.add(el('circle', { cx: x, cy: y, r: 4.5, fill: d.radial([[0, '#FFFFFF'], [0.5, Palette.goldLight], [1, Palette.goldDark]], { cx: 0.35, cy: 0.3 }), stroke: '#5C3D0E', 'stroke-width': 1 }));
  }
  return d;
}

function avatarSelected() {
  const d = new Doc(136, 136);
  d.add(el('circle', { cx: 68, cy: 68, r: 63, fill: 'none', stroke: Palette.green, 'stroke-width': 8, opacity: 0.6, filter: d.blur(4) }));
  d.add(el('circle', { cx: 68, cy: 68, r: 63, fill: 'none', stroke: d.linear([[0, '#9DF7C4'], [1, Palette.greenDark]], 90), 'stroke-width': 5 }));
  // check badge at the lower right
  d.add(el('circle', { cx: 110, cy: 110, r: 16, fill: d.linear([[0, '#7CF2B0'], [1, Palette.greenDark]], 90), stroke: '#FFFFFF', 'stroke-width': 3, filter: d.dropShadow({ dy: 2, blur: 2 }) }));
  d.add(el('path', { d: 'M102,110 L108,116 L119,104', fill: 'none', stroke: '#FFFFFF', 'stroke-width': 4.5, 'stroke-linecap': 'round', 'stroke-linejoin': 'round' }));
  return d;
}

const kit = (name, w, h, border, use, draw) => ({ area: A, name, w, h, border, use, draw });
const icon = (name, use, draw) => ({ area: A, name: `icon_${name}`, w: 64, h: 64, use, draw });

export function pictures() {
  const states = ['normal', 'pressed', 'disabled'];
  const buttons = [];
  for (const [mat, use] of [
    ['primary', 'primary button (green, go and money)'],
    ['secondary', 'secondary button (violet, gold frame)'],
    ['danger', 'danger button (red: exit, logout, confirm a loss)'],
  ])
    for (const st of states) buttons.push(kit(`button_${mat}_${st}`, 200, 80, [40, 38, 40, 38], `${use}, ${st}; 6-unit shadow margin`, () => button(mat, st)));
  return [
    kit('panel', 240, 240, [64, 64, 64, 64], 'panel body with gold frame and corner filigree; 12-unit shadow margin, content from 28 inside', panel),
    kit('panel_inner', 120, 120, [24, 24, 24, 24], 'sunken well inside a panel for lists and forms', panelInner),
    kit('title_bar', 400, 72, [60, 34, 60, 34], 'panel title bar; title centred, close button at the right end', titleBar),
    { area: A, name: 'button_close', w: 72, h: 72, use: 'close button of every panel (red gem, white cross)', draw: closeButton },
    ...buttons,
    kit('tab_on', 220, 72, [28, 28, 28, 28], 'tab, selected (left column of cashier and account panels)', () => tab(true)),
    kit('tab_off', 220, 72, [28, 28, 28, 28], 'tab, not selected', () => tab(false)),
    kit('input', 200, 64, [20, 20, 20, 20], 'text input field', () => input(false)),
    kit('input_focus', 200, 64, [20, 20, 20, 20], 'text input field with focus (gold edge, glow)', () => input(true)),
    kit('row', 240, 72, [20, 20, 20, 20], 'list row (records, mail, bank details); gold accent at the left', row),
    kit('toast', 240, 64, [30, 30, 30, 30], 'toast and message-box background', toast),
    kit('dim', 320, 180, null, 'dim overlay behind a modal panel; stretch over the whole window', dim),
    kit('spinner', 96, 96, null, 'loader spinner; turn clockwise', spinner),
    kit('toggle_on', 112, 56, null, 'switch, on', () => toggle(true)),
    kit('toggle_off', 112, 56, null, 'switch, off', () => toggle(false)),
    kit('progress_track', 200, 30, [14, 14, 14, 14], 'progress bar track (splash, loaders)', () => progress(false)),
    kit('progress_fill', 200, 30, [14, 14, 14, 14], 'progress bar fill; lay over the track', () => progress(true)),
    kit('amount_plate', 200, 56, [26, 26, 26, 26], 'sunken pill behind an amount; leave 44 at the left for its icon', amountPlate),
    kit('menu_panel', 160, 160, [32, 32, 32, 32], 'slide-in "more" menu body', menuPanel),
    kit('button_round', 88, 88, null, 'round plate for an icon button; the 64-unit icon goes in its centre', () => roundButton(false)),
    kit('button_round_pressed', 88, 88, null, 'round plate, pressed (icon 2 units lower)', () => roundButton(true)),
    icon('music_on', 'music on', () => glyphIcon('musical-notes')),
    icon('music_off', 'music off', () => glyphIcon('musical-notes', { muted: true, slash: true })),
    icon('sound_on', 'sound effects on', () => glyphIcon('speaker')),
    icon('sound_off', 'sound effects off', () => glyphIcon('speaker-off', { muted: true, slash: true })),
    icon('back', 'back', () => strokeGlyph(['M40,12 L20,32 L40,52'], { width: 9 })),
    icon('more', 'more menu', () => strokeGlyph(['M14,18H50', 'M14,32H50', 'M14,46H50'], { width: 7 })),
    icon('close', 'close (bare cross)', () => strokeGlyph(['M17,17 L47,47', 'M47,17 L17,47'], { width: 8 })),
    icon('add', 'add (plus): add coins, deposit', () => strokeGlyph(['M32,13V51', 'M13,32H51'], { width: 9 })),
    icon('rules', 'rules sheet', () => glyphIcon('scroll-unfurled')),
    icon('history', 'history', () => glyphIcon('backward-time')),
    icon('home', 'lobby', () => glyphIcon('house')),
    icon('edit', 'edit name or avatar', () => glyphIcon('pencil', { size: 46 })),
    icon('clear', 'clear the selected amount', () => glyphIcon('trash-can', { size: 46 })),
    icon('copy', 'copy to clipboard (id, referral code)', copyIcon),
    icon('share', 'share through the messenger (green chat bubble with handset)', shareIcon),
    { area: A, name: 'icon_coin', w: 48, h: 48, use: 'gold rupee coin beside a balance', draw: coinIcon },
    ...AvatarFaces.map(([face, tone], i) => ({
      area: A,
      name: `avatar_${String(i).padStart(2, '0')}`,
      w: 128,
      h: 128,
      use: `avatar ${i + 1} of ${AvatarFaces.length} for the avatar grid; round, transparent outside`,
      draw: () => avatar(face, tone),
    })),
    { area: A, name: 'avatar_default', w: 128, h: 128, use: 'avatar before a picture arrives, and of an empty seat', draw: avatarDefault },
    { area: A, name: 'avatar_frame', w: 128, h: 128, use: "gold ring over the player's own 100-unit avatar", draw: avatarFrame },
    { area: A, name: 'avatar_selected', w: 136, h: 136, use: 'highlight over the chosen avatar in the grid (green ring, check)', draw: avatarSelected },
  ];
}

function closeButton() {
  const d = new Doc(72, 72);
  const shape = circleBox(36, 34, 29);
  d.add(plate(d, shape, { mat: 'red', frameWidth: 3, shadowDy: 3, shadowBlur: 3 }));
  const s = 'M25,23 L47,45 M47,23 L25,45';
  d.add(el('path', { d: s, stroke: '#5C0E12', 'stroke-width': 10, 'stroke-linecap': 'round', opacity: 0.8 }));
  d.add(el('path', { d: s, stroke: '#FFFFFF', 'stroke-width': 6, 'stroke-linecap': 'round' }));
  return d;
}
