// The blast where the plane was at the crash: flash, fireball, smoke ring and sparks, over 12 frames.
import { halo } from '../lib/kit.mjs';
import { Doc, el, f, rng } from '../lib/svg.mjs';

export const group = 'soarix frames';

const ease = (t) => 1 - Math.pow(1 - Math.min(1, Math.max(0, t)), 2.4);

function blast(i, n) {
  const S = 240;
  const d = new Doc(S, S);
  const c = S / 2;
  const t = i / (n - 1);
  const grow = ease(t * 1.3);
  const fade = t < 0.55 ? 1 : Math.max(0, 1 - (t - 0.55) / 0.45);
  // a ragged edge: noise pushes the fireball's outline about; a new seed every frame makes it boil
  const rough = d.filter(
    `<feTurbulence type="fractalNoise" baseFrequency="0.045" numOctaves="2" seed="${i + 3}" result="n"/>` +
      `<feDisplacementMap in="SourceGraphic" in2="n" scale="${f(18 + 20 * t)}" xChannelSelector="R" yChannelSelector="G" result="d"/>` +
      `<feGaussianBlur in="d" stdDeviation="1.2"/>`,
  );
  if (t < 0.35) d.add(halo(d, c, c, 120, 120, '#FFFFFF', 0.9 * (1 - t / 0.35)));
  // smoke ring that grows and darkens
  d.add(el('circle', { cx: c, cy: c, r: 30 + 70 * grow, fill: '#2A1A2A', opacity: 0.55 * fade * Math.min(1, t * 3), filter: rough }));
  const fire = d.radial([[0, '#FFFFFF'], [0.25, '#FFF1A8'], [0.5, '#FFB02E'], [0.75, '#FF5A1F'], [1, '#A81E0B', 0]], {});
  d.add(el('circle', { cx: c, cy: c, r: 16 + 64 * grow, fill: fire, opacity: fade, filter: rough }));
  d.add(el('circle', { cx: c, cy: c, r: (10 + 34 * grow) * (1 - t * 0.6), fill: '#FFF6D5', opacity: Math.max(0, 1 - t * 1.6), filter: d.blur(4) }));
  // sparks thrown out on straight lines
  const r = rng(33);
  for (let k = 0; k < 18; k++) {
    const a = r() * Math.PI * 2;
    const speed = 0.6 + r() * 0.4;
    const dist = 20 + 100 * ease(t * 1.1) * speed;
    const len = 10 + 14 * (1 - t);
    const life = Math.max(0, 1 - t * 1.15);
    if (life <= 0) continue;
    d.add(el('line', { x1: f(c + Math.cos(a) * dist), y1: f(c + Math.sin(a) * dist), x2: f(c + Math.cos(a) * (dist - len)), y2: f(c + Math.sin(a) * (dist - len)), stroke: k % 3 ? '#FFD27A' : '#FFFFFF', 'stroke-width': 2.5, 'stroke-linecap': 'round', opacity: life }));
  }
  return d;
}

export function pictures() {
  return [{ area: 'soarix', name: 'blast', frames: 12, w: 240, h: 240, use: 'crash blast at the plane, 0.05 s a frame; clear it after the last', draw: blast }];
}
