// Times taps to the wire on the crash table: from the release of a real tap on the bet button to the moment
// the whole bet (or cash-out) request has reached the server, over a relay on loopback. Prints each sample
// and, last, one JSON line with the medians in milliseconds.
//
//     node tools/wire/tap-to-wire.mjs [--rounds 8]
//
// It needs the built app (ZORVIK_BUILD, else build/) and Xvfb, as the journeys do.
import { Journey } from '../../tests/journeys/harness.mjs';
import { startRelay } from './relay.mjs';

const roundsArg = process.argv.indexOf('--rounds');
const rounds = roundsArg > 0 ? Number(process.argv[roundsArg + 1]) : 8;
const T = 'SoarixGameManager.';

let relay;
const journey = await Journey.start({ speed: 2, front: async (origin) => (relay = await startRelay(origin)).origin });
const get = (name) => journey.send(`get ${T}${name}`);
const text = async (name) => (await get(name)).text;
const shown = async (name) => (await get(name)).visible;
const poll = (what, check, seconds) => journey.poll(what, check, seconds);
const bettingOpen = async () => (await text('startsInText')) === 'Starts in' && (await shown('startsInText')) &&
  (await get('betButton')).interactable;
const flying = async () => (await shown('flyingMultiplierText')) && !(await shown('resultText'));

// Taps the bet button and answers how long its request took to arrive, or null when none arrived.
const timedTap = async (path) => {
  const { releasedAt } = await journey.send(`tap ${T}betButton`);
  let arrival;
  await poll(`the request to ${path}`, async () => (arrival = relay.arrivalAfter('POST', path, releasedAt)), 5)
    .catch(() => {});
  return arrival ? arrival.at - releasedAt : null;
};

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length === 0 ? null : sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const round2 = (value) => (value === null ? null : Math.round(value * 100) / 100);

const bets = [];
const cashouts = [];
try {
  await journey.guestAtTable('soarix', 'Soarix');
  for (let round = 0; round < rounds; round++) {
    await poll('a betting round', bettingOpen, 60);
    await journey.send(`tap ${T}chip10Button`);
    const bet = await timedTap('/api/v1/soarix/bet/place');
    if (bet !== null) bets.push(bet);
    await poll('the flight', async () => (await flying()) || (await shown('resultText')), 40);
    const cashout = (await flying()) ? await timedTap('/api/v1/soarix/cashout') : null;
    if (cashout !== null) cashouts.push(cashout);
    console.log(`round ${round + 1}: bet ${round2(bet)} ms, cash-out ${round2(cashout)} ms`);
    await poll('the end of the round', async () => !(await bettingOpen()) && (await shown('resultText')), 90);
  }
} finally {
  relay?.close();
  await journey.stop();
}
const all = [...bets, ...cashouts];
console.log(JSON.stringify({
  samples: all.length,
  medianMs: round2(median(all)),
  maxMs: round2(all.length ? Math.max(...all) : null),
  betMedianMs: round2(median(bets)),
  cashoutMedianMs: round2(median(cashouts)),
  betsMs: bets.map(round2),
  cashoutsMs: cashouts.map(round2),
}));
