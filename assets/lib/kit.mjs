// The shared look: framed plates with gloss and rim light, gold text, halos, sparkles and rays.
import { Material, Palette } from './palette.mjs';
import { el, esc, f, rrect, starPoints } from './svg.mjs';

export const DisplayFont = 'League Spartan';
export const TextFont = 'Inter';

// Stops of polished gold, light from above.
export const GoldStops = [
  [0, '#FFF6D5'],
  [0.18, '#FFE29A'],
  [0.4, '#F5C451'],
  [0.62, '#C8932F'],
  [0.8, '#9C6B1F'],
  [1, '#D9A440'],
];

export const GoldTextStops = [
  [0, '#FFFBEA'],
  [0.35, '#FFE7A3'],
  [0.6, '#F5C451'],
  [1, '#C48F2E'],
];

// A rounded box that can be inset, so frame, body and highlights share one outline.
export function box(x, y, w, h, r) {
  return (i = 0) => rrect(x + i, y + i, w - 2 * i, h - 2 * i, Math.max(0, (Array.isArray(r) ? r[0] : r) - i));
}

export function circleBox(cx, cy, r) {
  return box(cx - r, cy - r, 2 * r, 2 * r, r);
}

// A soft shadow under a shape; cheap (one blurred copy).
export function softShadow(d, shape, { dy = 5, blur = 6, opacity = 0.6, grow = 0 } = {}) {
  return el('path', { d: shape(-grow), fill: Palette.ink, opacity, transform: `translate(0 ${f(dy)})`, filter: d.blur(blur) });
}

// An elliptical halo drawn with a radial gradient: a glow behind what matters.
export function halo(d, cx, cy, rx, ry, color = Palette.goldLight, opacity = 0.7) {
  const g = d.radial([
    [0, color, opacity],
    [0.45, color, opacity * 0.45],
    [1, color, 0],
  ]);
  return el('ellipse', { cx, cy, rx, ry, fill: g });
}

// A framed, glossy plate: the body of buttons, panels, pills, tabs and plates.
// mat: a Material name or four colours; frame: 'gold', a Material name, or null.
export function plate(d, shape, opts = {}) {
  const {
    mat = 'plum',
    frame = 'gold',
    frameWidth = 3,
    gloss = true,
    shadow = true,
    shadowDy = 5,
    shadowBlur = 6,
    pressed = false,
    rim = true,
    grain = false,
    bodyDir = 90,
  } = opts;
  const m = typeof mat === 'string' ? Material[mat] : mat;
  const out = [];
  if (shadow) out.push(softShadow(d, shape, { dy: pressed ? 2 : shadowDy, blur: pressed ? 3 : shadowBlur, opacity: pressed ? 0.45 : 0.6 }));
  const fw = frame ? frameWidth : 0;
  if (frame) out.push(frameRing(d, shape, fw, frame, pressed));
  // body: darker and flatter when pressed
  const top = pressed ? m[2] : m[0];
  const body = d.linear(
    [
      [0, top],
      [0.42, m[1]],
      [1, m[2]],
    ],
    bodyDir,
  );
  out.push(el('path', { d: shape(fw), fill: body }));
  if (grain) out.push(el('path', { d: shape(fw), fill: m[1], opacity: 0.001, filter: d.grain({ opacity: 0.07, freq: 1.1 }) }));
  // inner edge: dark line right inside the frame gives the frame thickness
  out.push(el('path', { d: shape(fw + 0.75), fill: 'none', stroke: m[3], 'stroke-width': 1.5, opacity: 0.55 }));
  if (rim && !pressed) {
    const rimFill = d.linear(
      [
        [0, '#FFFFFF', 0.55],
        [0.35, '#FFFFFF', 0.08],
        [1, '#FFFFFF', 0],
      ],
      90,
    );
    out.push(el('path', { d: shape(fw + 1.5), fill: 'none', stroke: rimFill, 'stroke-width': 1.5 }));
  }
  if (gloss && !pressed) out.push(glossCap(d, shape, fw));
  return out.join('');
}

// A bevelled ring between shape(0) and shape(fw): dark outer edge, polished face, light on its upper half.
export function frameRing(d, shape, fw, frame = 'gold', pressed = false) {
  const c =
    frame === 'gold'
      ? pressed
        ? ['#E9C46E', '#C8932F', '#8A5E1A', '#4A300A']
        : ['#FFEBB0', '#F5C451', '#B8862B', '#5C3D0E']
      : Material[frame];
  const face = d.linear(
    [
      [0, c[0]],
      [0.5, c[1]],
      [1, c[2]],
    ],
    90,
  );
  const ring = `${shape(0)} ${shape(fw)}`;
  const light = d.linear(
    [
      [0, '#FFFFFF', 0.75],
      [0.45, '#FFFFFF', 0.15],
      [0.6, '#FFFFFF', 0],
    ],
    90,
  );
  return [
    el('path', { d: ring, fill: face, 'fill-rule': 'evenodd' }),
    el('path', { d: shape(fw * 0.38), fill: 'none', stroke: light, 'stroke-width': Math.max(0.8, fw * 0.28) }),
    el('path', { d: shape(0.5), fill: 'none', stroke: c[3], 'stroke-width': 1, opacity: 0.95 }),
    el('path', { d: shape(fw - 0.4), fill: 'none', stroke: c[3], 'stroke-width': 0.8, opacity: 0.7 }),
  ].join('');
}

// The glassy highlight over the upper half of a plate.
function glossCap(d, shape, inset) {
  const g = d.linear(
    [
      [0, '#FFFFFF', 0.36],
      [0.46, '#FFFFFF', 0.1],
      [0.5, '#FFFFFF', 0.03],
      [0.56, '#FFFFFF', 0],
      [1, '#FFFFFF', 0],
    ],
    90,
  );
  return el('path', { d: shape(inset + 2.5), fill: g });
}

function shade(hex) {
  const v = parseInt(hex.slice(1), 16);
  const c = [(v >> 16) & 255, (v >> 8) & 255, v & 255].map((x) => Math.round(x * 0.8));
  return '#' + c.map((x) => x.toString(16).padStart(2, '0')).join('');
}

// Display text: gold (or any fill) with a dark outline and a soft shadow, as titles and banners are drawn.
export function title(d, text, x, y, opts = {}) {
  const {
    size = 40,
    fill = 'gold',
    stroke = '#2A0F05',
    strokeWidth = size * 0.12,
    anchor = 'middle',
    weight = 800,
    font = DisplayFont,
    spacing = size * 0.04,
    glow = null,
    shadow = true,
    italic = false,
  } = opts;
  const paint = fill === 'gold' ? d.linear(GoldTextStops, 90) : fill;
  const common = {
    x,
    y,
    'text-anchor': anchor,
    'font-family': font,
    'font-weight': weight,
    'font-size': size,
    'letter-spacing': spacing,
    'font-style': italic ? 'italic' : undefined,
  };
  const t = esc(text);
  const out = [];
  if (glow) out.push(el('text', { ...common, fill: glow, stroke: glow, 'stroke-width': strokeWidth * 2.5, 'stroke-linejoin': 'round', filter: d.blur(size * 0.18), opacity: 0.85 }, t));
  if (shadow) out.push(el('text', { ...common, fill: '#07040F', stroke: '#07040F', 'stroke-width': strokeWidth, 'stroke-linejoin': 'round', transform: `translate(0 ${f(size * 0.07)})`, opacity: 0.7 }, t));
  out.push(el('text', { ...common, fill: paint, stroke, 'stroke-width': strokeWidth, 'stroke-linejoin': 'round', 'paint-order': 'stroke' }, t));
  // thin light line on the letters' top: a rim on the type
  if (fill === 'gold') out.push(el('text', { ...common, fill: 'none', stroke: '#FFFFFF', 'stroke-width': 0.6, opacity: 0.35 }, t));
  return out.join('');
}

// A four-pointed sparkle with a soft core.
export function sparkle(d, cx, cy, size, color = '#FFFFFF', opacity = 1) {
  const s = size;
  const p = `M${f(cx)},${f(cy - s)} Q${f(cx + s * 0.12)},${f(cy - s * 0.12)} ${f(cx + s)},${f(cy)} Q${f(cx + s * 0.12)},${f(cy + s * 0.12)} ${f(cx)},${f(cy + s)} Q${f(cx - s * 0.12)},${f(cy + s * 0.12)} ${f(cx - s)},${f(cy)} Q${f(cx - s * 0.12)},${f(cy - s * 0.12)} ${f(cx)},${f(cy - s)}Z`;
  return (
    halo(d, cx, cy, s * 0.7, s * 0.7, color, 0.6 * opacity) + el('path', { d: p, fill: color, opacity })
  );
}

// A fan of light rays around a centre: the burst behind a win or an emblem.
export function rays(d, cx, cy, r, n, color = Palette.goldLight, opacity = 0.35, width = 0.5, rot = 0) {
  const fill = d.radial(
    [
      [0, color, opacity],
      [0.6, color, opacity * 0.5],
      [1, color, 0],
    ],
    { cx, cy, r, user: true },
  );
  const parts = [];
  for (let i = 0; i < n; i++) {
    const a0 = ((rot + (i * 360) / n) * Math.PI) / 180;
    const a1 = a0 + ((360 / n) * width * Math.PI) / 180;
    parts.push(`M${f(cx)},${f(cy)}L${f(cx + r * Math.cos(a0))},${f(cy + r * Math.sin(a0))}L${f(cx + r * Math.cos(a1))},${f(cy + r * Math.sin(a1))}Z`);
  }
  return el('path', { d: parts.join(''), fill });
}

export function star(cx, cy, outer, inner, n, fill, extra = {}) {
  return el('polygon', { points: starPoints(cx, cy, outer, inner, n), fill, ...extra });
}

// A gold coin seen from the front, for plates that show money.
export function coin(d, cx, cy, r) {
  const rim = d.linear(GoldStops, 90);
  const face = d.radial(
    [
      [0, '#FFF1B8'],
      [0.6, '#F5C451'],
      [1, '#B8862B'],
    ],
    { cx: 0.4, cy: 0.35, r: 0.7 },
  );
  return [
    el('circle', { cx, cy: cy + r * 0.12, r, fill: '#5C3D0E', opacity: 0.6, filter: d.blur(r * 0.12) }),
    el('circle', { cx, cy, r, fill: rim, stroke: '#5C3D0E', 'stroke-width': r * 0.06 }),
    el('circle', { cx, cy, r: r * 0.78, fill: face, stroke: '#B8862B', 'stroke-width': r * 0.05 }),
    el('text', { x: cx, y: cy + r * 0.36, 'text-anchor': 'middle', 'font-family': TextFont, 'font-weight': 800, 'font-size': r * 1.05, fill: '#9A6A1C' }, '₹'),
    el('ellipse', { cx: cx - r * 0.25, cy: cy - r * 0.4, rx: r * 0.35, ry: r * 0.16, fill: '#FFFFFF', opacity: 0.45, transform: `rotate(-25 ${f(cx - r * 0.25)} ${f(cy - r * 0.4)})` }),
  ].join('');
}
