// The client's fonts, taken from their Debian packages. The text face gets its tabular figures as the
// default digits (Qt 6.4 cannot switch OpenType features on), under a family name of its own so it never
// mixes with an installed copy of the original. The display face has no tabular figures and is copied as it is.
import { readFileSync, writeFileSync } from 'node:fs';

const Inter = '/usr/share/fonts/opentype/inter';
const Spartan = '/usr/share/fonts/opentype/league-spartan';

const text = (weight) => ({
  name: `InterTabular-${weight}.otf`,
  source: `${Inter}/Inter-${weight}.otf`,
  package: 'fonts-inter',
  family: ['Inter', 'Inter Tabular'],
  use: `text face, ${weight}; digits are tabular (equal width) so counting figures never jitter`,
});
const display = (weight) => ({
  name: `LeagueSpartan-${weight}.otf`,
  source: `${Spartan}/LeagueSpartan-${weight}.otf`,
  package: 'fonts-league-spartan',
  family: null,
  use: `display face, ${weight}: titles, banners, the Soarix multiplier (proportional digits: give each digit of a changing number a fixed cell)`,
});

export const FontList = [text('Regular'), text('Medium'), text('SemiBold'), text('Bold'), display('Bold'), display('ExtraBold'), display('Black')];

export function writeFont(font, outPath) {
  const src = readFileSync(font.source);
  const sfnt = parseSfnt(src);
  const map = readCmap(sfnt.table('cmap'));
  if (!map.has(0x20b9)) throw new Error(`${font.source} has no rupee sign (U+20B9)`);
  if (!font.family) return writeFileSync(outPath, src);
  const tnum = readSingleSubstitutions(sfnt.table('GSUB'), 'tnum');
  if (tnum.size === 0) throw new Error(`${font.source} has no tabular figures`);
  for (let d = 0x30; d <= 0x39; d++) if (!tnum.has(map.get(d))) throw new Error(`digit ${d - 0x30} has no tabular form`);
  for (const [cp, gid] of map) if (tnum.has(gid)) map.set(cp, tnum.get(gid));
  const tables = new Map(sfnt.tables);
  tables.set('cmap', writeCmap(map));
  tables.set('name', renameFamily(sfnt.table('name'), font.family[0], font.family[1]));
  writeFileSync(outPath, writeSfnt(sfnt.version, tables));
}

// --- reading and writing the font container ---

function parseSfnt(buf) {
  const version = buf.readUInt32BE(0);
  const n = buf.readUInt16BE(4);
  const tables = new Map();
  for (let i = 0; i < n; i++) {
    const rec = 12 + i * 16;
    const tag = buf.toString('latin1', rec, rec + 4);
    const off = buf.readUInt32BE(rec + 8);
    const len = buf.readUInt32BE(rec + 12);
    tables.set(tag, buf.subarray(off, off + len));
  }
  return {
    version,
    tables,
    table(tag) {
      const t = tables.get(tag);
      if (!t) throw new Error(`font has no ${tag} table`);
      return t;
    },
  };
}

function checksum(buf) {
  let sum = 0;
  const padded = buf.length % 4 ? Buffer.concat([buf, Buffer.alloc(4 - (buf.length % 4))]) : buf;
  for (let i = 0; i < padded.length; i += 4) sum = (sum + padded.readUInt32BE(i)) >>> 0;
  return sum;
}

function writeSfnt(version, tables) {
  const tags = [...tables.keys()].sort();
  const n = tags.length;
  const header = Buffer.alloc(12 + n * 16);
  let pow = 1;
  let log = 0;
  while (pow * 2 <= n) (pow *= 2), log++;
  header.writeUInt32BE(version, 0);
  header.writeUInt16BE(n, 4);
  header.writeUInt16BE(pow * 16, 6);
  header.writeUInt16BE(log, 8);
  header.writeUInt16BE(n * 16 - pow * 16, 10);
  const bodies = [];
  let offset = header.length;
  let headOffset = -1;
  tags.forEach((tag, i) => {
    let data = Buffer.from(tables.get(tag));
    if (tag === 'head') {
      data.writeUInt32BE(0, 8); // checkSumAdjustment is computed over the whole file below
      headOffset = offset;
    }
    const rec = 12 + i * 16;
    header.write(tag, rec, 'latin1');
    header.writeUInt32BE(checksum(data), rec + 4);
    header.writeUInt32BE(offset, rec + 8);
    header.writeUInt32BE(data.length, rec + 12);
    const pad = (4 - (data.length % 4)) % 4;
    bodies.push(data, Buffer.alloc(pad));
    offset += data.length + pad;
  });
  const out = Buffer.concat([header, ...bodies]);
  if (headOffset >= 0) out.writeUInt32BE((0xb1b0afba - checksum(out)) >>> 0, headOffset + 8);
  return out;
}

// --- cmap ---

function readCmap(t) {
  const n = t.readUInt16BE(2);
  let best = null;
  for (let i = 0; i < n; i++) {
    const pid = t.readUInt16BE(4 + i * 8);
    const eid = t.readUInt16BE(6 + i * 8);
    const off = t.readUInt32BE(8 + i * 8);
    const fmt = t.readUInt16BE(off);
    const rank = fmt === 12 ? 2 : fmt === 4 && (pid === 3 || pid === 0) && eid !== 0 ? 1 : 0;
    if (rank && (!best || rank > best.rank)) best = { off, fmt, rank };
    void eid;
  }
  if (!best) throw new Error('font has no Unicode cmap');
  const map = new Map();
  const o = best.off;
  if (best.fmt === 12) {
    const groups = t.readUInt32BE(o + 12);
    for (let g = 0; g < groups; g++) {
      const start = t.readUInt32BE(o + 16 + g * 12);
      const end = t.readUInt32BE(o + 20 + g * 12);
      const gid = t.readUInt32BE(o + 24 + g * 12);
      for (let c = start; c <= end; c++) map.set(c, gid + c - start);
    }
  } else {
    const segs = t.readUInt16BE(o + 6) / 2;
    const ends = o + 14;
    const starts = ends + segs * 2 + 2;
    const deltas = starts + segs * 2;
    const ranges = deltas + segs * 2;
    for (let s = 0; s < segs; s++) {
      const end = t.readUInt16BE(ends + s * 2);
      const start = t.readUInt16BE(starts + s * 2);
      const delta = t.readInt16BE(deltas + s * 2);
      const ro = t.readUInt16BE(ranges + s * 2);
      for (let c = start; c <= end && c !== 0xffff; c++) {
        let gid;
        if (ro === 0) gid = (c + delta) & 0xffff;
        else {
          const g = t.readUInt16BE(ranges + s * 2 + ro + (c - start) * 2);
          gid = g === 0 ? 0 : (g + delta) & 0xffff;
        }
        if (gid) map.set(c, gid);
      }
    }
  }
  return map;
}

// A cmap with a format 4 subtable for the Basic Multilingual Plane and a format 12 one for everything.
function writeCmap(map) {
  const cps = [...map.keys()].sort((a, b) => a - b);
  // runs of consecutive code points
  const runs = [];
  for (const c of cps) {
    const last = runs[runs.length - 1];
    if (last && c === last.end + 1) last.end = c;
    else runs.push({ start: c, end: c });
  }
  const bmp = runs.filter((r) => r.start <= 0xfffe).map((r) => ({ start: r.start, end: Math.min(r.end, 0xfffe) }));
  bmp.push({ start: 0xffff, end: 0xffff, sentinel: true });
  const segs = bmp.length;
  const glyphIds = [];
  const f4 = { ends: [], starts: [], deltas: [], offsets: [] };
  bmp.forEach((r, s) => {
    f4.ends.push(r.end);
    f4.starts.push(r.start);
    if (r.sentinel) {
      f4.deltas.push(1);
      f4.offsets.push(0);
      return;
    }
    f4.deltas.push(0);
    // offset from this idRangeOffset entry to the segment's first glyph id
    f4.offsets.push((segs - s) * 2 + glyphIds.length * 2);
    for (let c = r.start; c <= r.end; c++) glyphIds.push(map.get(c));
  });
  const len4 = 16 + segs * 8 + glyphIds.length * 2;
  if (len4 > 0xffff) throw new Error('cmap format 4 subtable too large');
  const t4 = Buffer.alloc(len4);
  let p = 0;
  const w16 = (v) => {
    t4.writeUInt16BE(v & 0xffff, p);
    p += 2;
  };
  let pow = 1;
  let log = 0;
  while (pow * 2 <= segs) (pow *= 2), log++;
  w16(4);
  w16(len4);
  w16(0);
  w16(segs * 2);
  w16(pow * 2);
  w16(log);
  w16(segs * 2 - pow * 2);
  f4.ends.forEach(w16);
  w16(0);
  f4.starts.forEach(w16);
  f4.deltas.forEach(w16);
  f4.offsets.forEach(w16);
  glyphIds.forEach(w16);
  // format 12: one group per run of consecutive code points with consecutive glyph ids
  const groups = [];
  for (const c of cps) {
    const g = map.get(c);
    const last = groups[groups.length - 1];
    if (last && c === last.end + 1 && g === last.gid + (c - last.start)) last.end = c;
    else groups.push({ start: c, end: c, gid: g });
  }
  const t12 = Buffer.alloc(16 + groups.length * 12);
  t12.writeUInt16BE(12, 0);
  t12.writeUInt32BE(t12.length, 4);
  t12.writeUInt32BE(groups.length, 12);
  groups.forEach((g, i) => {
    t12.writeUInt32BE(g.start, 16 + i * 12);
    t12.writeUInt32BE(g.end, 20 + i * 12);
    t12.writeUInt32BE(g.gid, 24 + i * 12);
  });
  const records = [
    [0, 3, 0],
    [0, 4, 1],
    [3, 1, 0],
    [3, 10, 1],
  ];
  const head = Buffer.alloc(4 + records.length * 8);
  head.writeUInt16BE(0, 0);
  head.writeUInt16BE(records.length, 2);
  const subs = [t4, t12];
  const offs = [head.length, head.length + t4.length];
  records.forEach(([pid, eid, which], i) => {
    head.writeUInt16BE(pid, 4 + i * 8);
    head.writeUInt16BE(eid, 6 + i * 8);
    head.writeUInt32BE(offs[which], 8 + i * 8);
  });
  return Buffer.concat([head, ...subs]);
}

// --- GSUB: the single substitutions of one feature ---

function readSingleSubstitutions(t, featureTag) {
  const featureList = t.readUInt16BE(6);
  const lookupList = t.readUInt16BE(8);
  const lookups = new Set();
  const fc = t.readUInt16BE(featureList);
  for (let i = 0; i < fc; i++) {
    const rec = featureList + 2 + i * 6;
    if (t.toString('latin1', rec, rec + 4) !== featureTag) continue;
    const f = featureList + t.readUInt16BE(rec + 4);
    const n = t.readUInt16BE(f + 2);
    for (let k = 0; k < n; k++) lookups.add(t.readUInt16BE(f + 4 + k * 2));
  }
  const subst = new Map();
  for (const li of lookups) {
    const lk = lookupList + t.readUInt16BE(lookupList + 2 + li * 2);
    let type = t.readUInt16BE(lk);
    const count = t.readUInt16BE(lk + 4);
    for (let s = 0; s < count; s++) {
      let st = lk + t.readUInt16BE(lk + 6 + s * 2);
      if (type === 7) {
        type = t.readUInt16BE(st + 2);
        st += t.readUInt32BE(st + 4);
      }
      if (type !== 1) continue;
      const fmt = t.readUInt16BE(st);
      const cov = coverage(t, st + t.readUInt16BE(st + 2));
      cov.forEach((g, i) => {
        if (subst.has(g)) return;
        subst.set(g, fmt === 1 ? (g + t.readInt16BE(st + 4)) & 0xffff : t.readUInt16BE(st + 6 + i * 2));
      });
    }
  }
  return subst;
}

function coverage(t, o) {
  const fmt = t.readUInt16BE(o);
  const n = t.readUInt16BE(o + 2);
  const out = [];
  if (fmt === 1) for (let i = 0; i < n; i++) out.push(t.readUInt16BE(o + 4 + i * 2));
  else
    for (let i = 0; i < n; i++) {
      const start = t.readUInt16BE(o + 4 + i * 6);
      const end = t.readUInt16BE(o + 6 + i * 6);
      for (let g = start; g <= end; g++) out.push(g);
    }
  return out;
}

// --- name: the family under its new name ---

function renameFamily(t, from, to) {
  const count = t.readUInt16BE(2);
  const strings = t.readUInt16BE(4);
  const fromPs = from.replace(/ /g, '');
  const toPs = to.replace(/ /g, '');
  const recs = [];
  for (let i = 0; i < count; i++) {
    const r = 6 + i * 12;
    const [pid, eid, lid, nid, len, off] = [0, 2, 4, 6, 8, 10].map((k) => t.readUInt16BE(r + k));
    const raw = t.subarray(strings + off, strings + off + len);
    const wide = pid === 0 || pid === 3;
    let s = wide ? decodeUtf16(raw) : raw.toString('latin1');
    if ([1, 3, 4, 16, 18, 21].includes(nid)) s = s.replace(from, to);
    if (nid === 6 || nid === 20) s = s.replace(fromPs, toPs);
    recs.push({ pid, eid, lid, nid, data: wide ? encodeUtf16(s) : Buffer.from(s, 'latin1') });
  }
  const head = Buffer.alloc(6 + recs.length * 12);
  head.writeUInt16BE(0, 0);
  head.writeUInt16BE(recs.length, 2);
  head.writeUInt16BE(head.length, 4);
  let off = 0;
  recs.forEach((r, i) => {
    const o = 6 + i * 12;
    [r.pid, r.eid, r.lid, r.nid, r.data.length, off].forEach((v, k) => head.writeUInt16BE(v, o + k * 2));
    off += r.data.length;
  });
  return Buffer.concat([head, ...recs.map((r) => r.data)]);
}

function decodeUtf16(b) {
  let s = '';
  for (let i = 0; i + 1 < b.length; i += 2) s += String.fromCharCode(b.readUInt16BE(i));
  return s;
}

function encodeUtf16(s) {
  const b = Buffer.alloc(s.length * 2);
  for (let i = 0; i < s.length; i++) b.writeUInt16BE(s.charCodeAt(i), i * 2);
  return b;
}
