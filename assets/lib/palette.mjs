// The theme's colours. The client's theme singleton carries the same values (see CATALOG.md).
export const Palette = {
  ink: '#140B2E', // deepest ground
  plum: '#2A0F3D',
  violet: '#3B1450',
  gold: '#F5C451',
  goldDark: '#B8862B',
  goldLight: '#FFE7A3',
  green: '#2FD17A',
  greenDark: '#14894A',
  red: '#E5484D',
  dragon: '#2F7BFF',
  dragonDark: '#1B4DB8',
  tiger: '#FF5A1F',
  tigerDark: '#C2360B',
  tie: '#25C26E',
  tieDark: '#137A43',
  text: '#FFFFFF',
  muted: '#B9A8D9',
};

// What each colour is for, in the order the catalog lists them.
export const PaletteUse = {
  ink: 'deepest ground, backdrops, text outlines',
  plum: 'panel bodies, bars',
  violet: 'raised surfaces, rows, tab off',
  gold: 'frames, headings, selected state',
  goldDark: 'frame shadows, pressed gold',
  goldLight: 'frame highlights, glow',
  green: 'money, go, primary button',
  greenDark: 'primary button shade',
  red: 'danger, losses, badges, low timer',
  dragon: 'Dragon side',
  dragonDark: 'Dragon shade',
  tiger: 'Tiger side',
  tigerDark: 'Tiger shade',
  tie: 'Tie',
  tieDark: 'Tie shade',
  text: 'text',
  muted: 'secondary text, hints, captions',
};

// Four-step materials: highlight, body, shade, outline.
export const Material = {
  plum: ['#5A2577', '#3B1450', '#2A0F3D', '#120826'],
  violet: ['#6B3591', '#4A1D66', '#321046', '#160A2A'],
  green: ['#7CF2B0', '#2FD17A', '#14894A', '#0A4A28'],
  red: ['#FF8E91', '#E5484D', '#A8262B', '#560E12'],
  gold: ['#FFF4CC', '#F5C451', '#B8862B', '#5C3D0E'],
  dragon: ['#7FB0FF', '#2F7BFF', '#1B4DB8', '#0B2463'],
  tiger: ['#FF9A6B', '#FF5A1F', '#C2360B', '#5E1803'],
  tie: ['#6EEBA6', '#25C26E', '#137A43', '#083C22'],
  slate: ['#7B7296', '#595073', '#3E3656', '#1E1930'],
  ink: ['#3A2A66', '#22164A', '#140B2E', '#07040F'],
  orange: ['#FFC266', '#F28C00', '#B05A00', '#522800'],
};

export function hexToRgb(hex) {
  const v = parseInt(hex.slice(1), 16);
  return [(v >> 16) & 255, (v >> 8) & 255, v & 255];
}

// Mixes two colours; t = 0 gives a, 1 gives b.
export function mix(a, b, t) {
  const ca = hexToRgb(a);
  const cb = hexToRgb(b);
  const c = ca.map((x, i) => Math.round(x + (cb[i] - x) * t));
  return '#' + c.map((x) => x.toString(16).padStart(2, '0')).join('').toUpperCase();
}
