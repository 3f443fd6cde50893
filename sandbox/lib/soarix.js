'use strict';
// Soarix: crash rounds for ever in the room SOARIX_ROOM. Betting (10 s), a pause before take-off
// (2 s), a flight on m = e^(0.17517 t) announced ten times a second until the crash point that the
// round drew at its start, then 3 s before the next round; --speed divides every phase and speeds
// the flight's clock. A cash-out pays at the server's multiplier of that moment, once. An AUTO bet is
// placed again late in each betting phase while its player's heartbeats keep coming.
const crypto = require('node:crypto');
const { refuse, Malformed } = require('./http');
const wallet = require('./wallet');
const { toRupees } = require('./money');

const Room = 'SOARIX_ROOM';
const Growth = 0.17517; // per second of flight
const PhaseMs = { betting: 10000, takeoff: 2000, crashed: 3000, autoBetAt: 8000 };
const TickMs = 100; // real milliseconds between multiplier events, at any speed
const HeartbeatFreshMs = 7000; // the client beats every 5 s of real time
const MaximumCrash = 100;
const MinimumBet = 1000; // paise
const MaximumBet = 1000000;

const objectId = () => crypto.randomBytes(12).toString('hex');
const floor2 = (m) => Math.floor(m * 100 + 1e-9) / 100;

// 1% of flights end at 1.00x; otherwise the crash point is 0.99 / (1 - u), so P(crash >= m) = 0.99 / m.
const drawCrashPoint = (random) => Math.min(MaximumCrash, Math.max(1, floor2(0.99 / (1 - random.next()))));

class Soarix {
  constructor({ store, accounts, bus, io, random, speed, walletOf }) {
    Object.assign(this, { store, accounts, bus, io, random, speed, walletOf });
    this.state = store.state.soarix;
    this.timers = new Set();
    this.heartbeats = new Map(); // user id -> last heartbeat, ms of real time
    this.round = null;
  }

  // ---- round flow

  start() {
    this.refundOpenBets();
    this.newRound();
  }

  stop() {
    for (const timer of this.timers) clearTimeout(timer);
    this.timers.clear();
    if (this.round) clearTimeout(this.round.tick);
  }

  after(baseMs, action) {
    const timer = setTimeout(() => {
      this.timers.delete(timer);
      action();
    }, baseMs / this.speed);
    this.timers.add(timer);
  }

  refundOpenBets() {
    const open = this.state.openBets.filter((b) => !b.cashedOut);
    for (const bet of open) {
      const user = this.accounts.user(bet.userId);
      if (user) wallet.restore(user, bet.split, 'REFUND', bet.betId);
    }
    if (open.length) console.log(`Soarix: refunded ${open.length} bet(s) of an unfinished round.`);
    this.state.openBets = [];
    this.store.commit();
  }

  newRound() {
    const now = Date.now();
    const round = { id: objectId(), number: this.state.nextRound++, status: 'BETTING', crashPoint: drawCrashPoint(this.random), bettingEndsAt: now + PhaseMs.betting / this.speed, multiplier: 1 };
    this.round = round;
    this.store.commit();
    this.emit('SOARIX_ROUND_CREATED', { roundId: round.id, roundNumber: round.number, status: 'BETTING' });
    this.emit('SOARIX_BETTING', this.bettingPayload(round));
    this.after(PhaseMs.autoBetAt, () => this.placeAutoBets(round));
    this.after(PhaseMs.betting, () => {
      round.status = 'TAKEOFF';
      this.after(PhaseMs.takeoff, () => this.fly(round));
    });
  }

  bettingPayload(round) {
    return { roundId: round.id, roundNumber: round.number, status: 'BETTING', remainingMilliseconds: Math.max(1, Math.round(round.bettingEndsAt - Date.now())) };
  }

  fly(round) {
    round.status = 'FLYING';
    round.flightStartedAt = Date.now();
    this.emit('SOARIX_FLIGHT_STARTED', { roundId: round.id, roundNumber: round.number, status: 'FLYING' });
    const tick = () => {
      if (round.status !== 'FLYING') return;
      const { m, t } = this.flightNow(round);
      if (m >= round.crashPoint) return this.crash(round);
      round.multiplier = floor2(m);
      this.emit('SOARIX_MULTIPLIER', { roundId: round.id, roundNumber: round.number, status: 'FLYING', multiplier: round.multiplier, elapsedTime: Math.round(t * 1000) / 1000 });
      round.tick = setTimeout(tick, TickMs);
    };
    tick();
  }

  // The flight's clock in seconds and its exact multiplier, now.
  flightNow(round) {
    const t = ((Date.now() - round.flightStartedAt) / 1000) * this.speed;
    return { t, m: Math.exp(Growth * t) };
  }

  crash(round) {
    round.status = 'CRASHED';
    clearTimeout(round.tick);
    const crash = round.crashPoint;
    this.emit('SOARIX_CRASH', { roundId: round.id, roundNumber: round.number, status: 'CRASHED', crashMultiplier: crash, crashPoint: crash, multiplier: crash });
    // Bets still in the air are lost; their stakes left the wallets when they were placed.
    this.state.openBets = this.state.openBets.filter((b) => b.roundId !== round.id);
    this.state.history.unshift({ _id: round.id, roundId: round.id, roundNumber: round.number, status: 'CRASHED', crashPoint: crash, createdAt: new Date().toISOString() });
    this.state.history.length = Math.min(this.state.history.length, 100);
    this.store.commit();
    this.emit('SOARIX_SETTLED', { roundId: round.id, roundNumber: round.number, status: 'SETTLED', crashPoint: crash });
    this.after(PhaseMs.crashed, () => this.newRound());
  }

  emit(event, payload) {
    this.io.to(Room).emit(event, payload);
  }

  // ---- a joining player: the round as it stands, to this socket alone

  join(socket) {
    const round = this.round;
    const created = { roundId: round.id, roundNumber: round.number };
    if (round.status === 'BETTING' || round.status === 'TAKEOFF') {
      // During the pause before take-off one millisecond is left: the client's countdown ends at once
      // and it shows "Preparing for takeoff...".
      socket.emit('SOARIX_ROUND_CREATED', { ...created, status: 'BETTING' });
      socket.emit('SOARIX_BETTING', this.bettingPayload(round));
    } else if (round.status === 'FLYING') {
      socket.emit('SOARIX_ROUND_CREATED', { ...created, status: 'FLYING', currentMultiplier: round.multiplier });
    } else if (round.status === 'CRASHED') {
      // Between the crash and the next round: the crash, so that a player who lost the connection in the air
      // (and whose table still shows the flight) sees the round end.
      socket.emit('SOARIX_ROUND_CREATED', { ...created, status: 'CRASHED', crashPoint: round.crashPoint });
    }
  }

  // ---- REST

  placeBet(user, { amount, betType = '' }) {
    const type = betType.trim().toUpperCase() || 'MANUAL';
    if (type !== 'AUTO' && type !== 'MANUAL') throw new Malformed('"betType" must be AUTO or MANUAL.');
    if (amount < MinimumBet || amount > MaximumBet) refuse('A bet must be between ₹10 and ₹10,000.');
    const round = this.round;
    if (round.status !== 'BETTING' || Date.now() >= round.bettingEndsAt) refuse('Betting is currently closed.');
    if (this.betOf(user, round)) refuse('Bet already placed.');
    const bet = this.addBet(user, round, amount, type);
    if (!bet) refuse('Insufficient wallet balance.');
    user.soarixAutoBet = type === 'AUTO' ? amount : 0; // a MANUAL bet ends an AUTO series
    if (type === 'AUTO') this.heartbeats.set(user.id, Date.now());
    this.store.commit();
    this.bus.emit('wallet', user);
    return { message: 'Bet placed successfully.', data: { bet: this.betPayload(bet), wallet: this.walletOf(user) } };
  }

  addBet(user, round, amount, betType) {
    const betId = objectId();
    const split = wallet.debit(user, amount, 'SOARIX_BET', betId);
    if (!split) return null;
    const bet = { betId, userId: user.id, roundId: round.id, roundNumber: round.number, amount, split, betType, cashedOut: false, placedAt: new Date().toISOString() };
    this.state.openBets.push(bet);
    return bet;
  }

  betOf(user, round) {
    return this.state.openBets.find((b) => b.userId === user.id && b.roundId === round.id);
  }

  betPayload(bet) {
    return { _id: bet.betId, betId: bet.betId, roundId: bet.roundId, roundNumber: bet.roundNumber, amount: toRupees(bet.amount), betType: bet.betType, status: 'PLACED' };
  }

  cashout(user, { betId }) {
    const bet = this.state.openBets.find((b) => b.betId === betId.trim() && b.userId === user.id);
    if (!bet) refuse('No active bet found.');
    if (bet.cashedOut) refuse('This bet has already been cashed out.');
    const round = this.round;
    if (bet.roundId !== round.id || round.status !== 'FLYING') refuse('Cashout is only available while plane is flying.');
    const { m } = this.flightNow(round);
    if (m >= round.crashPoint) {
      this.crash(round); // the plane has just gone; the tick had not noticed yet
      refuse('The plane has already flown away.');
    }
    const multiplier = Math.max(1, floor2(m));
    const win = Math.floor((bet.amount * Math.round(multiplier * 100)) / 100);
    wallet.credit(user, 'winning', win, 'SOARIX_WIN', bet.betId);
    Object.assign(bet, { cashedOut: true, multiplier, win });
    this.store.commit();
    this.bus.emit('wallet', user);
    return { message: `Cashed out at ${multiplier.toFixed(2)}x.`, data: { betId: bet.betId, winAmount: toRupees(win), multiplier, wallet: this.walletOf(user) } };
  }

  heartbeat(user) {
    this.heartbeats.set(user.id, Date.now());
    return { message: 'Heartbeat received.', data: { autoBetActive: user.soarixAutoBet > 0 } };
  }

  // Late in the betting phase, so that a player who wanted to stop had the whole phase to switch to
  // MANUAL (which the client allows only while no bet is held, and which ends the heartbeats).
  placeAutoBets(round) {
    if (round !== this.round || round.status !== 'BETTING') return;
    const series = Object.values(this.store.state.users)
      .filter((user) => user.soarixAutoBet && !this.betOf(user, round))
      .map((user) => this.accounts.user(user.id));
    if (!series.length) return;
    const placed = [];
    for (const user of series) {
      const fresh = Date.now() - (this.heartbeats.get(user.id) ?? 0) <= HeartbeatFreshMs;
      const bet = fresh && this.addBet(user, round, user.soarixAutoBet, 'AUTO');
      if (bet) placed.push([user, bet]);
      else user.soarixAutoBet = 0; // heartbeats stopped, or the money ran out: the series ends
    }
    this.store.commit();
    for (const [user, bet] of placed) {
      this.bus.emit('wallet', user);
      this.io.to(`user:${user.id}`).emit('SOARIX_BETTING', { roundId: round.id, roundNumber: round.number, status: 'PLACED', autoBetStatus: 'AUTO', userBet: this.betPayload(bet) });
    }
  }

  history() {
    return { message: 'Round history loaded.', data: { history: this.state.history } };
  }
}

module.exports = { Soarix, Room, Growth, PhaseMs, drawCrashPoint };
