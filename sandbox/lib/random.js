'use strict';
// Seeded random numbers (mulberry32). Each game draws from its own stream, so that one game's
// activity never shifts another's cards or crash points and --seed makes every round repeatable.
const crypto = require('node:crypto');

function Random(seed) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const int = (min, max) => min + Math.floor(next() * (max - min + 1)); // both ends included
  return {
    next,
    int,
    chance: (p) => next() < p,
    pick: (list) => list[Math.floor(next() * list.length)],
    shuffle(list) {
      for (let i = list.length - 1; i > 0; i--) {
        const j = int(0, i);
        [list[i], list[j]] = [list[j], list[i]];
      }
      return list;
    },
  };
}

// A named stream of the run's seed; without a seed every run differs.
function stream(seed, name) {
  if (seed === undefined) return Random(crypto.randomInt(2 ** 32));
  const digest = crypto.createHash('sha256').update(`${seed}:${name}`).digest();
  return Random(digest.readUInt32LE(0));
}

module.exports = { Random, stream };
