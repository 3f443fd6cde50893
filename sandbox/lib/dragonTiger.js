'use strict';
// Dragon Tiger: rounds for ever in the room DRAGON_TIGER_ROOM. A round is betting (15 s), locked
// (3 s, the cards lie face down) and result (4 s: the cards turn, the bets are paid and 2 s later
// each bet's outcome is announced); --speed divides every phase. Six VIP players and a crowd bet,
// win and lose with play money of their own that never touches a real player's wallet. A crowd rate
// above 0 adds that many crowd bets a second, in real time, all through each betting phase.
const crypto = require('node:crypto');
const { refuse, Malformed } = require('./http');
const wallet = require('./wallet');
const { toRupees } = require('./money');

const Room = 'DRAGON_TIGER_ROOM';
const PhaseMs = { betting: 15000, locked: 3000, result: 4000, reveal: 2000 };
const Payout = { DRAGON: 2, TIGER: 2, TIE: 9 }; // stake multiplied on a win
const MinimumBet = 1000; // paise
const MaximumBet = 1000000;
const Suits = ['C', 'D', 'H', 'S'];
const Ranks = ['A', '2', '3', '4', '5', '6', '7', '8', '9', '10', 'J', 'Q', 'K']; // A is 1, K is 13
const VipPlayers = [
  ['vip-1', 'Rohan Mehta', 'VIP8'],
  ['vip-2', 'Ananya Iyer', 'VIP6'],
  ['vip-3', 'Kabir Singh', 'VIP5'],
  ['vip-4', 'Meera Kapoor', 'VIP7'],
  ['vip-5', 'Arjun Reddy', 'VIP4'],
  ['vip-6', 'Sana Qureshi', 'VIP3'],
];

const objectId = () => crypto.randomBytes(12).toString('hex');
const newDeck = (random) => random.shuffle(Suits.flatMap((suit) => Ranks.map((rank, i) => ({ name: suit + rank, rank: i + 1 }))));

class DragonTiger {
  // `random` holds two streams: `cards` (the deck) and `crowd` (who else bets what, and when).
  constructor({ store, accounts, bus, io, random, speed, origin, walletOf, crowdRate = 0 }) {
    Object.assign(this, { store, accounts, bus, io, random, speed, walletOf, crowdRate });
    this.state = store.state.dragonTiger;
    this.timers = new Set();
    this.deck = [];
    this.round = null;
    this.vips = VipPlayers.map(([userId, name, vipLevel], i) => ({
      userId,
      displayId: `ZV${String(7301 + i * 1379).slice(-4)}`,
      name,
      profileImage: `${origin}/avatars/${userId}.png`,
      vipLevel,
      balance: random.crowd.int(40, 400) * 100000, // paise
    }));
  }

  // ---- round flow

  start() {
    this.refundOpenBets();
    this.newRound();
  }

  stop() {
    for (const timer of this.timers) clearTimeout(timer);
    this.timers.clear();
  }

  after(baseMs, action) {
    this.afterReal(baseMs / this.speed, action);
  }

  afterReal(ms, action) {
    const timer = setTimeout(() => {
      this.timers.delete(timer);
      action();
    }, ms);
    this.timers.add(timer);
  }

  // Bets of a round that never settled (the sandbox stopped) go back to their players.
  refundOpenBets() {
    for (const bet of this.state.openBets) {
      const user = this.accounts.user(bet.userId);
      if (user) wallet.restore(user, bet.split, 'REFUND', bet.betId);
    }
    if (this.state.openBets.length) console.log(`Dragon Tiger: refunded ${this.state.openBets.length} bet(s) of an unfinished round.`);
    this.state.openBets = [];
    this.store.commit();
  }

  newRound() {
    if (this.deck.length < 2) this.deck = newDeck(this.random.cards);
    const now = Date.now();
    const round = {
      id: objectId(),
      number: String(this.state.nextRound++),
      status: 'BETTING',
      startedAt: now,
      bettingEndsAt: now + PhaseMs.betting / this.speed,
      phaseEndsAt: now + PhaseMs.betting / this.speed,
      dragon: this.deck.pop(),
      tiger: this.deck.pop(),
      crowdBets: [],
      others: this.crowdOnline(),
    };
    this.round = round;
    this.store.commit();
    this.emit('ROUND_CREATED', {
      roundId: round.id,
      _id: round.id,
      id: round.id,
      roundNumber: round.number,
      status: 'BETTING',
      bettingTime: Math.ceil(PhaseMs.betting / this.speed / 1000),
      remainingTime: Math.round(round.bettingEndsAt - now),
      bettingEndsAt: Math.round(round.bettingEndsAt),
      startTime: new Date(now).toISOString(),
      endTime: new Date(round.bettingEndsAt).toISOString(),
    });
    this.emit('DRAGON_TIGER_VIP_PLAYERS', this.vipPayload());
    this.scheduleCrowd(round);
    this.after(PhaseMs.betting, () => this.lock(round));
  }

  lock(round) {
    round.status = 'LOCKED';
    round.phaseEndsAt = Date.now() + PhaseMs.locked / this.speed;
    this.emit('ROUND_LOCKED', { roundId: round.id, _id: round.id, roundNumber: round.number, status: 'LOCKED', lockTime: Math.ceil(PhaseMs.locked / this.speed / 1000) });
    this.after(PhaseMs.locked, () => this.settle(round));
  }

  settle(round) {
    const { dragon, tiger } = round;
    round.winner = dragon.rank > tiger.rank ? 'DRAGON' : dragon.rank < tiger.rank ? 'TIGER' : 'TIE';
    round.status = 'RESULT';
    round.phaseEndsAt = Date.now() + PhaseMs.result / this.speed;
    const results = [];
    const bettors = new Set();
    for (const bet of this.state.openBets.filter((b) => b.roundId === round.id)) {
      const user = this.accounts.user(bet.userId);
      const win = bet.selection === round.winner ? bet.amount * Payout[bet.selection] : 0;
      if (win) wallet.credit(user, 'winning', win, 'DT_WIN', bet.betId);
      results.push(this.result(bet.userId, bet.amount, bet.selection, round, win));
      bettors.add(user);
    }
    this.state.openBets = this.state.openBets.filter((b) => b.roundId !== round.id);
    for (const bet of round.crowdBets) {
      const win = bet.selection === round.winner ? bet.amount * Payout[bet.selection] : 0;
      const vip = this.vips.find((v) => v.userId === bet.userId);
      if (vip) vip.balance += win;
      results.push(this.result(bet.userId, bet.amount, bet.selection, round, win));
    }
    this.state.history.unshift({
      _id: round.id,
      roundId: round.id,
      roundNumber: round.number,
      winner: round.winner,
      dragonCard: dragon.name,
      tigerCard: tiger.name,
      dragonRank: dragon.rank,
      tigerRank: tiger.rank,
      createdAt: new Date().toISOString(),
    });
    this.state.history.length = Math.min(this.state.history.length, 100);
    this.store.commit();
    this.emit('ROUND_SETTLED', {
      roundId: round.id,
      _id: round.id,
      roundNumber: round.number,
      status: 'SETTLED',
      winner: round.winner,
      result: round.winner,
      selection: round.winner,
      dragonCard: dragon.name,
      tigerCard: tiger.name,
      dragonRank: dragon.rank,
      tigerRank: tiger.rank,
      resultTime: Math.ceil(PhaseMs.result / this.speed / 1000),
    });
    // The money is settled now; the outcomes are told once the client has turned both cards.
    this.after(PhaseMs.reveal, () => {
      for (const result of results) this.emit('DRAGON_TIGER_BET_RESULT', result);
      for (const user of bettors) this.bus.emit('wallet', user);
    });
    this.after(PhaseMs.result, () => this.newRound());
  }

  result(userId, paise, selection, round, win) {
    return { userId, betAmount: toRupees(paise), roundId: round.id, status: win ? 'WON' : 'LOST', betOn: selection, winner: round.winner, winAmount: toRupees(win) };
  }

  emit(event, payload) {
    this.io.to(Room).emit(event, payload);
  }

  // ---- the table's other players

  vipPayload() {
    const seat = (v) => ({ ...v, balance: toRupees(v.balance) });
    return { left: this.vips.slice(0, 3).map(seat), right: this.vips.slice(3).map(seat), otherPlayers: this.round.others };
  }

  // Who else is at the table this round; the client shows only that there are some.
  crowdOnline() {
    const crowd = this.random.crowd;
    return Array.from({ length: crowd.int(18, 45) }, () => {
      const n = crowd.int(1000, 9999);
      return { userId: `player-${n}`, displayId: `ZV${n}`, name: `Player${n}`, profileImage: '', vipLevel: `VIP${crowd.int(0, 2)}`, balance: crowd.int(5, 500) };
    });
  }

  // A few VIP and crowd bets at random moments of the betting phase, on chip amounts, so that the
  // seats lean, chips fly and the Dragon/Tiger rate moves.
  scheduleCrowd(round) {
    const crowd = this.random.crowd;
    const side = () => (crowd.chance(0.1) ? 'TIE' : crowd.chance(0.5) ? 'DRAGON' : 'TIGER');
    const plans = [];
    for (const vip of this.vips) {
      if (!crowd.chance(0.6)) continue;
      for (let n = crowd.int(1, 2); n > 0; n--) plans.push([vip.userId, side(), crowd.pick([100, 500, 1000, 5000, 10000])]);
    }
    for (let n = crowd.int(4, 10); n > 0; n--) plans.push([`player-${crowd.int(1000, 9999)}`, side(), crowd.pick([10, 50, 100, 500, 1000])]);
    for (const [userId, selection, rupees] of plans) {
      const at = crowd.int(500, PhaseMs.betting - 1500);
      this.after(at, () => {
        if (round !== this.round || round.status !== 'BETTING') return;
        const vip = this.vips.find((v) => v.userId === userId);
        const paise = rupees * 100;
        if (vip && vip.balance < paise) vip.balance += 5000000; // a VIP low on money tops up
        if (vip) vip.balance -= paise;
        round.crowdBets.push({ userId, selection, amount: paise });
        this.announceBet({ betId: objectId(), userId, selection, amount: paise }, round);
      });
    }
    if (this.crowdRate > 0) this.streamCrowd(round, side);
  }

  // The crowd rate's bets, every 50 ms of real time until betting closes, from the players online.
  streamCrowd(round, side) {
    const crowd = this.random.crowd;
    const tickMs = 50;
    let owed = 0;
    const tick = () => {
      if (round !== this.round || round.status !== 'BETTING') return;
      for (owed += (this.crowdRate * tickMs) / 1000; owed >= 1; owed--) {
        const { userId } = crowd.pick(round.others);
        const paise = crowd.pick([10, 50, 100, 500, 1000]) * 100;
        round.crowdBets.push({ userId, selection: side(), amount: paise });
        this.announceBet({ betId: objectId(), ...round.crowdBets.at(-1) }, round);
      }
      this.afterReal(tickMs, tick);
    };
    this.afterReal(tickMs, tick);
  }

  announceBet(bet, round) {
    this.emit('BET_PLACED', { betId: bet.betId, roundId: round.id, roundNumber: round.number, userId: bet.userId, selection: bet.selection, amount: toRupees(bet.amount), odds: Payout[bet.selection] });
    this.emit('DRAGON_TIGER_BET_PLACED', { userId: bet.userId, betAmount: toRupees(bet.amount), roundId: round.id, status: 'PLACED', betOn: bet.selection });
  }

  // ---- a joining player

  // GAME_STATE (the phase, with the seconds left in it) and the seats, to this socket alone.
  join(socket) {
    const round = this.round;
    const now = Date.now();
    socket.emit('GAME_STATE', {
      roundId: round.id,
      _id: round.id,
      roundNumber: round.number,
      status: round.status,
      bettingTime: Math.ceil(PhaseMs.betting / this.speed / 1000),
      lockTime: Math.ceil(PhaseMs.locked / this.speed / 1000),
      resultTime: Math.ceil(PhaseMs.result / this.speed / 1000),
      startTime: new Date(round.startedAt).toISOString(),
      endTime: new Date(round.bettingEndsAt).toISOString(),
      remainingTime: Math.max(0, Math.floor((round.phaseEndsAt - now) / 1000)), // never more than is left
      canBet: round.status === 'BETTING' && now < round.bettingEndsAt,
      winner: round.winner || '',
      serverTime: new Date(now).toISOString(),
    });
    socket.emit('DRAGON_TIGER_VIP_PLAYERS', this.vipPayload());
  }

  // ---- REST

  placeBet(user, { selection, amount }) {
    selection = selection.trim().toUpperCase();
    if (!Object.hasOwn(Payout, selection)) throw new Malformed('"selection" must be DRAGON, TIE or TIGER.');
    const paise = amount * 100;
    if (paise < MinimumBet || paise > MaximumBet) refuse('A bet must be between ₹10 and ₹10,000.');
    const round = this.round;
    if (round.status !== 'BETTING' || Date.now() >= round.bettingEndsAt) refuse('Betting is closed. Please wait for the next round.');
    const betId = objectId();
    const split = wallet.debit(user, paise, 'DT_BET', betId);
    if (!split) refuse('Insufficient balance.');
    const bet = { betId, userId: user.id, roundId: round.id, roundNumber: round.number, selection, amount: paise, split, placedAt: new Date().toISOString() };
    this.state.openBets.push(bet);
    this.store.commit();
    this.announceBet(bet, round);
    this.bus.emit('wallet', user);
    const payload = this.walletOf(user);
    return {
      message: 'Bet placed successfully.',
      wallet: payload,
      data: payload,
      bet: { betId, roundId: round.id, roundNumber: round.number, userId: user.id, selection, amount, odds: Payout[selection] },
    };
  }

  history() {
    return { message: 'History loaded.', data: { history: this.state.history } };
  }
}

module.exports = { DragonTiger, Room, PhaseMs, Payout };
