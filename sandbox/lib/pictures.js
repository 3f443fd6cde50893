'use strict';
// The six VIP avatars as small PNGs made at start-up: a coloured disc with a light head-and-shoulders
// silhouette. The client fetches VIP pictures by absolute URL without a token.
const zlib = require('node:zlib');

const Colours = [
  [196, 60, 60],
  [60, 120, 200],
  [40, 160, 110],
  [170, 80, 190],
  [220, 140, 40],
  [60, 170, 180],
];

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
const crc32 = (bytes) => {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
};

function chunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

// An RGBA PNG of `size` x `size` whose pixel (x, y) is `paint(x, y)` -> [r, g, b, a].
function png(size, paint) {
  const rows = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; y++)
    for (let x = 0; x < size; x++) Buffer.from(paint(x, y)).copy(rows, y * (size * 4 + 1) + 1 + x * 4);
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 6, 0, 0, 0], 8); // 8 bits, RGBA
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header), chunk('IDAT', zlib.deflateSync(rows)), chunk('IEND', Buffer.alloc(0))]);
}

function avatar([r, g, b], size = 128) {
  const c = size / 2;
  return png(size, (x, y) => {
    const dx = x + 0.5 - c;
    const dy = y + 0.5 - c;
    if (dx * dx + dy * dy > c * c) return [0, 0, 0, 0];
    const head = dx * dx + (dy + size * 0.12) ** 2 < (size * 0.2) ** 2;
    const shoulders = dy > size * 0.14 && (dx / (size * 0.36)) ** 2 + ((dy - size * 0.5) / (size * 0.34)) ** 2 < 1;
    return head || shoulders ? [245, 240, 230, 255] : [r, g, b, 255];
  });
}

const vipAvatars = () => new Map(Colours.map((colour, i) => [`vip-${i + 1}.png`, avatar(colour)]));

module.exports = { png, vipAvatars };
