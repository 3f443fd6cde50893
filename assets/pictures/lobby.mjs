// The lobby: hall, header and bottom bars, game tiles, carousel slides, bottom-bar icons and panel art.
import { noto } from '../lib/icons.mjs';
import { DisplayFont, GoldStops, TextFont, box, coin, frameRing, halo, plate, rays, softShadow, sparkle, title } from '../lib/kit.mjs';
import { Palette, mix } from '../lib/palette.mjs';
import { Doc, el, f, rng, rrect } from '../lib/svg.mjs';
import { emblemFigure } from './dragon_tiger.mjs';
import { planeShape } from './soarix.mjs';

export const group = 'lobby';
const A = 'lobby';

function hall() {
  const W = 1680;
  const H = 720;
  const d = new Doc(W, H);
  d.add(el('rect', { width: W, height: H, fill: d.radial([[0, '#4A1A6B'], [0.55, '#24093F'], [1, '#0A0418']], { cx: 0.5, cy: 0.45, r: 0.8 }) }));
  // a row of arches at the back of the hall, lit from inside
  for (let i = 0; i < 9; i++) {
    const x = 40 + i * 200;
    const arch = `M${x},560 V260 A80,80 0 0 1 ${x + 160},260 V560Z`;
    d.add(el('path', { d: arch, fill: d.linear([[0, '#5A2A80', 0.55], [1, '#1A0830', 0.2]], 90) }));
    d.add(el('path', { d: arch, fill: 'none', stroke: Palette.gold, 'stroke-width': 2, opacity: 0.3 }));
    d.add(halo(d, x + 80, 230, 70, 50, Palette.goldLight, 0.22));
  }
  const r = rng(31);
  for (let i = 0; i < 70; i++) d.add(halo(d, r() * W, r() * H, 6 + r() * 26, 6 + r() * 26, i % 3 ? Palette.gold : '#FF6AB0', 0.05 + r() * 0.14));
  // floor with a soft reflection
  d.add(el('rect', { y: 540, width: W, height: 180, fill: d.linear([[0, '#1A0830'], [1, '#07030F']], 90) }));
  d.add(el('path', { d: `M0,540 H${W}`, stroke: d.linear(GoldStops, 0), 'stroke-width': 2, opacity: 0.6 }));
  d.add(halo(d, W / 2, 560, 700, 60, Palette.goldLight, 0.18));
  d.add(el('rect', { width: W, height: H, fill: d.radial([[0.6, '#000000', 0], [1, '#000000', 0.5]], { r: 0.75 }) }));
  return d;
}

function bar(top) {
  const d = new Doc(600, 110);
  const shape = top ? box(0, -30, 600, 130, 26) : box(0, 10, 600, 130, 26);
  d.add(softShadow(d, shape, { dy: top ? 4 : -4, blur: 6, opacity: 0.7 }));
  d.add(el('path', { d: shape(0), fill: d.linear([[0, '#3B1656'], [1, '#1C0A30']], 90), opacity: 0.96 }));
  const y = top ? 98.5 : 11.5;
  d.add(el('path', { d: `M0,${y}H600`, stroke: d.linear(GoldStops, 90), 'stroke-width': 3 }));
  d.add(el('path', { d: `M0,${top ? 94 : 16}H600`, stroke: Palette.goldLight, 'stroke-width': 1, opacity: 0.25 }));
  return d;
}

function vipBadge() {
  const d = new Doc(64, 64);
  const shield = 'M32,6 L54,14 V32 C54,46 44,55 32,60 C20,55 10,46 10,32 V14Z';
  d.add(el('path', { d: shield, fill: '#07040F', opacity: 0.6, transform: 'translate(0 2)', filter: d.blur(2) }));
  d.add(el('path', { d: shield, fill: d.linear(GoldStops, 90), stroke: '#5C3D0E', 'stroke-width': 1.5 }));
  d.add(el('path', { d: 'M32,11 L49,17 V32 C49,43 41,50 32,54 C23,50 15,43 15,32 V17Z', fill: d.linear([[0, '#8E4DD6'], [1, '#2A0F3D']], 90) }));
  d.add(el('path', { d: 'M20,20 L24,14 L28,18 L32,11 L36,18 L40,14 L44,20Z', fill: d.linear(GoldStops, 90), stroke: '#5C3D0E', 'stroke-width': 0.8 }));
  return d;
}

function figure(name, size = 48) {
  const d = new Doc(size, size);
  d.add(el('g', { filter: d.dropShadow({ dy: size * 0.04, blur: size * 0.03, opacity: 0.6 }) }, noto(name, size * 0.08, size * 0.06, size * 0.84)));
  return d;
}

// Bottom-bar icon: a figure over a soft disc of light.
function navIcon(name, tone) {
  const d = new Doc(80, 80);
  d.add(halo(d, 40, 42, 36, 32, tone, 0.45));
  d.add(el('g', { filter: d.dropShadow({ dy: 3, blur: 2.2, opacity: 0.65 }) }, noto(name, 10, 8, 60)));
  return d;
}

function coinsPile(d, cx, cy, n, r = 20) {
  const rr = rng(n * 7 + 1);
  const out = [];
  for (let i = 0; i < n; i++) out.push(coin(d, cx + (rr() - 0.5) * r * 4, cy + (rr() - 0.5) * r * 1.4, r * (0.8 + rr() * 0.3)));
  return out.join('');
}

// A carousel slide: coloured ground, rays, a figure and the slide's words.
// The headline and its line beneath keep to a column at the left, clear of the figure at the right: a long
// word sets both headline lines smaller, and the line beneath breaks in two where it runs long.
const SlideColumn = 196; // px, from x 28
const headlineSize = (words) => Math.min(46, Math.floor(SlideColumn / (0.66 * Math.max(...words.map((w) => w.length)))));
function brokenLine(text, perLine = 17) {
  const lines = [''];
  for (const word of text.split(' ')) {
    const last = lines[lines.length - 1];
    if (last && (last + ' ' + word).length > perLine) lines.push(word);
    else lines[lines.length - 1] = last ? `${last} ${word}` : word;
  }
  return lines;
}

function slide(words, sub, figureName, tone, extras) {
  const W = 440;
  const H = 300;
  const d = new Doc(W, H);
  const shape = box(0, 0, W, H, 24);
  const clip = d.clip(el('path', { d: shape(0) }));
  const body = [
    el('rect', { width: W, height: H, fill: d.linear([[0, mix(tone, '#FFFFFF', 0.15)], [0.55, tone], [1, mix(tone, '#000000', 0.6)]], 90) }),
    rays(d, 330, 130, 380, 20, '#FFFFFF', 0.25, 0.45),
    halo(d, 330, 140, 140, 120, '#FFFFFF', 0.4),
    extras ? extras(d) : '',
    el('g', { filter: d.dropShadow({ dy: 6, blur: 5, opacity: 0.55 }) }, noto(figureName, 244, 50, 176)),
    sparkle(d, 250, 50, 12),
    sparkle(d, 410, 230, 9),
    sparkle(d, 236, 210, 6),
  ].join('');
  d.add(el('g', { 'clip-path': clip }, body));
  const size = headlineSize(words.filter(Boolean));
  const top = 70 + size;
  d.add(title(d, words[0], 28, top, { size, anchor: 'start', spacing: 1 }));
  if (words[1]) d.add(title(d, words[1], 28, top + size * 1.08, { size, anchor: 'start', spacing: 1 }));
  const below = (words[1] ? top + size * 1.08 : top) + 40;
  brokenLine(sub).forEach((line, i) =>
    d.add(el('text', { x: 30, y: below + i * 24, 'font-family': TextFont, 'font-weight': 700, 'font-size': 20, fill: '#FFFFFF', stroke: '#1A0830', 'stroke-width': 3, 'paint-order': 'stroke' }, line)));
  d.add(frameRing(d, shape, 4, 'gold'));
  return d;
}

function carouselFade() {
  const d = new Doc(440, 90);
  // Its foot follows the slides' rounded corners, so that no dark square shows past them.
  const r = 24;
  const foot = `M0 0 H440 V${90 - r} A${r} ${r} 0 0 1 ${440 - r} 90 H${r} A${r} ${r} 0 0 1 0 ${90 - r} Z`;
  d.add(el('path', { d: foot, fill: d.linear([[0, Palette.ink, 0], [1, Palette.ink, 0.85]], 90) }));
  return d;
}

function tile(kind) {
  const W = 330;
  const H = 440;
  const d = new Doc(W, H);
  const shape = box(8, 8, W - 16, H - 16, 28);
  d.add(softShadow(d, shape, { dy: 8, blur: 9, opacity: 0.7 }));
  const clip = d.clip(el('path', { d: shape(5) }));
  let art = '';
  if (kind === 'dt') {
    art += el('rect', { width: W, height: H, fill: d.linear([[0, '#1B4DB8'], [0.5, '#3B1450'], [1, '#C2360B']], { x1: 0, y1: 0, x2: 1, y2: 0.35 }) });
    art += rays(d, W / 2, 170, 360, 22, '#FFFFFF', 0.22, 0.45);
    art += halo(d, W / 2, 170, 160, 140, Palette.goldLight, 0.45);
    art += el('path', { d: `M${W / 2 + 40},0 L${W / 2 - 40},${H}`, stroke: '#FFF6D5', 'stroke-width': 3, opacity: 0.6, filter: d.blur(2) });
    art += emblemFigure(d, 'dragon', 6, 60, 190);
    art += emblemFigure(d, 'tiger', 140, 84, 180);
    // two cards fanned at the foot
    for (const [x, a, c] of [[W / 2 - 62, -12, '#1B4DB8'], [W / 2 + 2, 12, '#C2360B']]) {
      art += el('g', { transform: `rotate(${a} ${x + 30} 330)`, filter: d.dropShadow({ dy: 3, blur: 3, opacity: 0.6 }) }, el('path', { d: rrect(x, 280, 60, 84, 7), fill: '#FFFDF7', stroke: '#BDB3A0', 'stroke-width': 1 }) + el('path', { d: rrect(x + 5, 285, 50, 74, 5), fill: 'none', stroke: c, 'stroke-width': 2 }) + el('text', { x: x + 30, y: 333, 'text-anchor': 'middle', 'font-family': DisplayFont, 'font-weight': 900, 'font-size': 30, fill: c }, a < 0 ? 'D' : 'T'));
    }
  } else {
    art += el('rect', { width: W, height: H, fill: d.linear([[0, '#050A24'], [0.6, '#1E0F4A'], [1, '#5A1A50']], 90) });
    const r = rng(5);
    for (let i = 0; i < 60; i++) art += el('circle', { cx: f(r() * W), cy: f(r() * H * 0.7), r: f(0.6 + r() * 1.4), fill: '#FFFFFF', opacity: f(0.3 + r() * 0.6) });
    const curve = `M20,330 C120,325 200,270 290,110`;
    art += el('path', { d: `${curve} L290,360 L20,360Z`, fill: d.linear([[0, '#FF4A14', 0.45], [1, '#FF4A14', 0]], 90) });
    art += el('path', { d: curve, fill: 'none', stroke: '#FF6A2A', 'stroke-width': 10, opacity: 0.6, filter: d.blur(5) });
    art += el('path', { d: curve, fill: 'none', stroke: '#FFB07A', 'stroke-width': 5, 'stroke-linecap': 'round' });
    art += halo(d, 262, 120, 90, 60, '#FF7A3A', 0.6);
    art += el('g', { transform: 'rotate(-32 250 110)' }, planeShape(d, 180, 80, 0.95));
    art += title(d, '12.40x', W / 2 - 30, 250, { size: 48, fill: '#FFFFFF', stroke: '#3A0A05', glow: '#FF5A1F' });
    for (let i = 0; i < 6; i++) art += sparkle(d, 30 + r() * (W - 60), 40 + r() * 160, 4 + r() * 5);
  }
  d.add(el('g', { 'clip-path': clip }, art));
  d.add(frameRing(d, shape, 6, 'gold'));
  // title plate at the foot
  const py = H - 92;
  d.add(plate(d, box(24, py, W - 48, 68, 20), { mat: kind === 'dt' ? 'violet' : 'ink', frameWidth: 3 }));
  d.add(title(d, kind === 'dt' ? 'DRAGON TIGER' : 'SOARIX', W / 2, py + 47, { size: kind === 'dt' ? 34 : 40, spacing: 2 }));
  return d;
}

function art(figureName, tone, extra) {
  const d = new Doc(240, 180);
  d.add(halo(d, 120, 96, 110, 80, tone, 0.45));
  if (extra) d.add(extra(d));
  d.add(el('g', { filter: d.dropShadow({ dy: 5, blur: 4, opacity: 0.55 }) }, noto(figureName, 50, 20, 140)));
  d.add(sparkle(d, 50, 40, 9), sparkle(d, 200, 130, 7), sparkle(d, 190, 34, 5));
  return d;
}

export function pictures() {
  const p = (name, w, h, use, draw, border) => ({ area: A, name, w, h, use, draw, border });
  const nav = [
    ['profile', 'bust-in-silhouette', '#2F7BFF'],
    ['mail', 'envelope', '#B9A8D9'],
    ['notice', 'loudspeaker', '#E5484D'],
    ['refer', 'handshake', '#F5C451'],
    ['support', 'headphone', '#25C26E'],
    ['withdrawal', 'credit-card', '#F28C00'],
    ['settings', 'gear', '#8E9BD6'],
    ['bonus', 'wrapped-gift', '#E5487A'],
    ['exit', 'door', '#C97F45'],
    ['shop', 'shopping-bags', '#2FD17A'],
  ];
  return [
    p('hall', 1680, 720, 'lobby background: a lit hall with arches; centre it', hall),
    p('header_bar', 600, 110, 'header bar across the top (avatar, name, id, level, amounts, deposit)', () => bar(true), [50, 50, 50, 50]),
    p('bottom_bar', 600, 110, 'bar across the bottom under the labelled icons', () => bar(false), [50, 50, 50, 50]),
    p('vip_badge', 64, 64, 'level badge beside the name; the level number goes over its lower half', vipBadge),
    p('icon_bonus', 48, 48, 'beside the bonus balance', () => figure('wrapped-gift')),
    p('icon_referral', 48, 48, 'beside the referral earning', () => figure('handshake')),
    ...nav.map(([n, fig, tone]) => p(`nav_${n}`, 80, 80, `bottom-bar icon: ${n === 'shop' ? 'shop / deposit' : n === 'bonus' ? 'bonus / help' : n === 'refer' ? 'share / refer' : n}; label under it`, () => navIcon(fig, tone))),
    p('slide_bonus', 440, 300, 'carousel slide: daily bonus', () => slide(['DAILY', 'BONUS'], 'Claim a gift every day', 'wrapped-gift', '#C2367A', (d) => coinsPile(d, 300, 250, 5))),
    p('slide_refer', 440, 300, 'carousel slide: refer and earn', () => slide(['REFER', '& EARN'], 'Invite friends, earn ₹', 'handshake', '#1B4DB8', (d) => coinsPile(d, 310, 250, 4))),
    p('slide_withdraw', 440, 300, 'carousel slide: fast withdrawal', () => slide(['FAST', 'WITHDRAWAL'], 'Straight to your bank', 'rocket', '#137A43')),
    p('slide_vip', 440, 300, 'carousel slide: VIP rewards', () => slide(['VIP', 'REWARDS'], 'Rise through the levels', 'crown', '#6A2A9A', (d) => noto('gem-stone', 360, 200, 70))),
    p('carousel_fade', 440, 90, 'fading overlay at the foot of the carousel', carouselFade),
    p('tile_dragon_tiger', 330, 440, 'game tile: Dragon Tiger', () => tile('dt')),
    p('tile_soarix', 330, 440, 'game tile: Soarix', () => tile('sx')),
    p('art_bonus', 240, 180, 'bonus panel illustration', () => art('wrapped-gift', Palette.gold, (d) => coinsPile(d, 120, 150, 5, 16))),
    p('art_refer', 240, 180, 'refer and earn illustration', () => art('people-hugging', Palette.dragon, (d) => coinsPile(d, 120, 156, 4, 15))),
    p('art_notice', 240, 180, 'notice illustration', () => art('loudspeaker', Palette.red)),
    p('art_mail_empty', 240, 180, 'mail box with no mail', () => art('open-mailbox-with-lowered-flag', Palette.muted)),
    p('art_exit', 240, 180, 'exit confirmation', () => art('door', Palette.gold)),
    p('icon_deposit', 64, 64, 'on the deposit button: a coin with a plus', depositIcon),
  ];
}

function depositIcon() {
  const d = new Doc(64, 64);
  d.add(coin(d, 28, 32, 22));
  d.add(el('circle', { cx: 48, cy: 46, r: 12, fill: d.linear([[0, '#7CF2B0'], [1, Palette.greenDark]], 90), stroke: '#FFFFFF', 'stroke-width': 2.5 }));
  d.add(el('path', { d: 'M48,40 V52 M42,46 H54', stroke: '#FFFFFF', 'stroke-width': 3.5, 'stroke-linecap': 'round' }));
  return d;
}
