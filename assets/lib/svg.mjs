// A small SVG writer. Every picture is one Doc in canvas units; the rasteriser draws it at twice that size.

export class Doc {
  constructor(w, h) {
    this.w = w;
    this.h = h;
    this.defs = [];
    this.body = [];
    this.nextId = 0;
  }

  uid(stem = 'd') {
    return `${stem}${this.nextId++}`;
  }

  def(xml) {
    this.defs.push(xml);
  }

  add(...xml) {
    for (const x of xml) if (x) this.body.push(x);
    return this;
  }

  // stops: [[offset, colour, opacity?], ...]; direction: angle in degrees (0 = left to right, 90 = top to bottom)
  // or explicit {x1, y1, x2, y2}. Units are the shape's box unless `user` is set.
  linear(stops, dir = 90, user = null) {
    const id = this.uid('lg');
    let c;
    if (typeof dir === 'number') {
      const a = (dir * Math.PI) / 180;
      const dx = Math.cos(a) / 2;
      const dy = Math.sin(a) / 2;
      c = { x1: 0.5 - dx, y1: 0.5 - dy, x2: 0.5 + dx, y2: 0.5 + dy };
    } else c = dir;
    const units = user ? ' gradientUnits="userSpaceOnUse"' : '';
    this.def(
      `<linearGradient id="${id}" x1="${f(c.x1)}" y1="${f(c.y1)}" x2="${f(c.x2)}" y2="${f(c.y2)}"${units}>${stopsXml(stops)}</linearGradient>`,
    );
    return `url(#${id})`;
  }

  // A radial gradient; geometry in the shape's box (0..1) unless `user` is true.
  radial(stops, { cx = 0.5, cy = 0.5, r = 0.5, fx, fy, user = false } = {}) {
    const id = this.uid('rg');
    const units = user ? ' gradientUnits="userSpaceOnUse"' : '';
    const focus = fx !== undefined ? ` fx="${f(fx)}" fy="${f(fy)}"` : '';
    this.def(`<radialGradient id="${id}" cx="${f(cx)}" cy="${f(cy)}" r="${f(r)}"${focus}${units}>${stopsXml(stops)}</radialGradient>`);
    return `url(#${id})`;
  }

  // A filter over the whole canvas (plus a margin), so blurs are never clipped by a box.
  filter(inner) {
    const id = this.uid('fx');
    const m = Math.max(this.w, this.h);
    this.def(
      `<filter id="${id}" filterUnits="userSpaceOnUse" x="${-m}" y="${-m}" width="${this.w + 2 * m}" height="${this.h + 2 * m}" color-interpolation-filters="sRGB">${inner}</filter>`,
    );
    return `url(#${id})`;
  }

  blur(std) {
    return this.filter(`<feGaussianBlur stdDeviation="${f(std)}"/>`);
  }

  // Drop shadow and shape in one filter: blur the alpha, tint it, lay the shape over it.
  dropShadow({ dx = 0, dy = 4, blur = 6, opacity = 0.55, color = '#07040F' } = {}) {
    return this.filter(
      `<feGaussianBlur in="SourceAlpha" stdDeviation="${f(blur)}" result="b"/>` +
        `<feOffset in="b" dx="${f(dx)}" dy="${f(dy)}" result="o"/>` +
        `<feFlood flood-color="${color}" flood-opacity="${f(opacity)}"/>` +
        `<feComposite in2="o" operator="in" result="s"/>` +
        `<feMerge><feMergeNode in="s"/><feMergeNode in="SourceGraphic"/></feMerge>`,
    );
  }

  // A coloured halo around the shape, drawn with the shape.
  outerGlow({ blur = 8, color = '#FFE7A3', opacity = 0.8, spread = 0 } = {}) {
    const grow = spread > 0 ? `<feMorphology in="SourceAlpha" operator="dilate" radius="${f(spread)}" result="a"/>` : '';
    const src = spread > 0 ? 'a' : 'SourceAlpha';
    return this.filter(
      `${grow}<feGaussianBlur in="${src}" stdDeviation="${f(blur)}" result="b"/>` +
        `<feFlood flood-color="${color}" flood-opacity="${f(opacity)}"/>` +
        `<feComposite in2="b" operator="in" result="g"/>` +
        `<feMerge><feMergeNode in="g"/><feMergeNode in="SourceGraphic"/></feMerge>`,
    );
  }

  // A shade just inside the shape's edge (light from above: the shade sits at the bottom).
  innerShadow({ dx = 0, dy = -3, blur = 3, opacity = 0.5, color = '#000000' } = {}) {
    return this.filter(
      `<feOffset in="SourceAlpha" dx="${f(dx)}" dy="${f(dy)}" result="o"/>` +
        `<feGaussianBlur in="o" stdDeviation="${f(blur)}" result="b"/>` +
        `<feComposite in="SourceAlpha" in2="b" operator="out" result="edge"/>` +
        `<feFlood flood-color="${color}" flood-opacity="${f(opacity)}"/>` +
        `<feComposite in2="edge" operator="in" result="sh"/>` +
        `<feMerge><feMergeNode in="SourceGraphic"/><feMergeNode in="sh"/></feMerge>`,
    );
  }

  // Grain for felt, velvet and metal: monochrome noise kept inside the shape.
  grain({ freq = 0.9, opacity = 0.12, octaves = 2, seed = 1, light = false } = {}) {
    const v = light ? 1 : 0;
    return this.filter(
      `<feTurbulence type="fractalNoise" baseFrequency="${f(freq)}" numOctaves="${octaves}" seed="${seed}" result="n"/>` +
        `<feColorMatrix in="n" type="matrix" values="0 0 0 0 ${v}  0 0 0 0 ${v}  0 0 0 0 ${v}  0 0 0 ${f(opacity * 3)} ${f(-opacity)}" result="g"/>` +
        `<feComposite in="g" in2="SourceAlpha" operator="in" result="gi"/>` +
        `<feMerge><feMergeNode in="SourceGraphic"/><feMergeNode in="gi"/></feMerge>`,
    );
  }

  clip(shapeXml) {
    const id = this.uid('cp');
    this.def(`<clipPath id="${id}">${shapeXml}</clipPath>`);
    return `url(#${id})`;
  }

  mask(contentXml) {
    const id = this.uid('mk');
    const m = Math.max(this.w, this.h);
    this.def(
      `<mask id="${id}" maskUnits="userSpaceOnUse" x="${-m}" y="${-m}" width="${this.w + 2 * m}" height="${this.h + 2 * m}">${contentXml}</mask>`,
    );
    return `url(#${id})`;
  }

  symbol(contentXml) {
    const id = this.uid('sy');
    this.def(`<g id="${id}">${contentXml}</g>`);
    return `#${id}`;
  }

  toString() {
    return (
      `<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" ` +
      `width="${this.w}" height="${this.h}" viewBox="0 0 ${this.w} ${this.h}">` +
      `<defs>${this.defs.join('')}</defs>${this.body.join('')}</svg>`
    );
  }
}

export function f(n) {
  if (typeof n !== 'number') return String(n);
  return Number.isInteger(n) ? String(n) : n.toFixed(3).replace(/0+$/, '').replace(/\.$/, '');
}

function stopsXml(stops) {
  return stops
    .map(([o, c, a]) => `<stop offset="${f(o)}" stop-color="${c}"${a !== undefined ? ` stop-opacity="${f(a)}"` : ''}/>`)
    .join('');
}

export function attrs(o) {
  return Object.entries(o)
    .filter(([, v]) => v !== undefined && v !== null && v !== false)
    .map(([k, v]) => `${k.replace(/[A-Z]/g, (m) => '-' + m.toLowerCase())}="${typeof v === 'number' ? f(v) : v}"`)
    .join(' ');
}

export function el(tag, a = {}, inner = null) {
  const at = attrs(a);
  return inner === null ? `<${tag} ${at}/>` : `<${tag} ${at}>${inner}</${tag}>`;
}

// Rounded rectangle as path data; r may be a number or [tl, tr, br, bl].
export function rrect(x, y, w, h, r) {
  const [tl, tr, br, bl] = (Array.isArray(r) ? r : [r, r, r, r]).map((v) => Math.max(0, Math.min(v, w / 2, h / 2)));
  return (
    `M${f(x + tl)},${f(y)}H${f(x + w - tr)}` +
    (tr ? `A${f(tr)},${f(tr)} 0 0 1 ${f(x + w)},${f(y + tr)}` : '') +
    `V${f(y + h - br)}` +
    (br ? `A${f(br)},${f(br)} 0 0 1 ${f(x + w - br)},${f(y + h)}` : '') +
    `H${f(x + bl)}` +
    (bl ? `A${f(bl)},${f(bl)} 0 0 1 ${f(x)},${f(y + h - bl)}` : '') +
    `V${f(y + tl)}` +
    (tl ? `A${f(tl)},${f(tl)} 0 0 1 ${f(x + tl)},${f(y)}` : '') +
    'Z'
  );
}

// Regular polygon or star points around (cx, cy), first point straight up.
export function starPoints(cx, cy, outer, inner, points, rot = 0) {
  const pts = [];
  for (let i = 0; i < points * 2; i++) {
    const r = i % 2 === 0 ? outer : inner;
    const a = ((rot - 90) * Math.PI) / 180 + (i * Math.PI) / points;
    pts.push(`${f(cx + r * Math.cos(a))},${f(cy + r * Math.sin(a))}`);
  }
  return pts.join(' ');
}

export function polygon(cx, cy, r, n, rot = 0) {
  const pts = [];
  for (let i = 0; i < n; i++) {
    const a = ((rot - 90) * Math.PI) / 180 + (i * 2 * Math.PI) / n;
    pts.push(`${f(cx + r * Math.cos(a))},${f(cy + r * Math.sin(a))}`);
  }
  return pts.join(' ');
}

// A deterministic random source, so every build draws the same sparkles and stars.
export function rng(seed) {
  let s = seed >>> 0 || 1;
  return () => {
    s ^= s << 13;
    s >>>= 0;
    s ^= s >>> 17;
    s ^= s << 5;
    s >>>= 0;
    return s / 4294967296;
  };
}

export function esc(text) {
  return String(text).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}
