'use strict';
// A player's money: three buckets of whole paise and the ledger that explains them. Every change
// goes through credit, debit or restore, each of which appends one ledger entry, so a bucket always
// equals the sum of its entries (`audit`). Callers check and change in one synchronous step, which
// is what keeps concurrent bets and repeated cash-outs from spending the same paise twice.
const crypto = require('node:crypto');
const { toRupees } = require('./money');

const Buckets = ['deposit', 'winning', 'bonus'];
// A stake is paid from bonus money first and winnings last, so that withdrawable money lasts longest.
const StakeOrder = ['bonus', 'deposit', 'winning'];
const WithdrawOrder = ['winning', 'deposit'];

const emptyWallet = () => ({ deposit: 0, winning: 0, bonus: 0 });
const total = (user) => Buckets.reduce((sum, b) => sum + user.wallet[b], 0);
const withdrawable = (user) => user.wallet.winning + user.wallet.deposit;

function append(user, kind, change, ref) {
  const entry = { id: crypto.randomBytes(6).toString('hex'), at: new Date().toISOString(), kind, ref, ...emptyWallet(), ...change };
  for (const b of Buckets) user.wallet[b] += entry[b];
  user.ledger.push(entry);
  return entry;
}

function credit(user, bucket, paise, kind, ref) {
  if (!Buckets.includes(bucket) || !Number.isSafeInteger(paise) || paise <= 0) throw new Error(`bad credit ${bucket} ${paise}`);
  return append(user, kind, { [bucket]: paise }, ref);
}

// Takes `paise` from the buckets in `order`; returns how much came from each, or null (and changes
// nothing) when they hold too little.
function debit(user, paise, kind, ref, order = StakeOrder) {
  if (!Number.isSafeInteger(paise) || paise <= 0) throw new Error(`bad debit ${paise}`);
  if (order.reduce((sum, b) => sum + user.wallet[b], 0) < paise) return null;
  const split = emptyWallet();
  let left = paise;
  for (const b of order) {
    split[b] = Math.min(left, user.wallet[b]);
    left -= split[b];
  }
  append(user, kind, { deposit: -split.deposit, winning: -split.winning, bonus: -split.bonus }, ref);
  return split;
}

// Gives back exactly what a debit took, bucket by bucket (a refunded bet).
const restore = (user, split, kind, ref) => append(user, kind, { ...split }, ref);

const audit = (user) => Buckets.every((b) => user.wallet[b] === user.ledger.reduce((sum, e) => sum + e[b], 0));

// The wallet record that "auth/user-wallet", the bet replies and WALLET_UPDATED carry. The client
// plays deposit + winning + bonus + cashback; the fallback totals say the same.
function walletPayload(user, lockedPaise = 0) {
  const sum = toRupees(total(user));
  return {
    _id: `wallet-${user.id}`,
    userId: user.id,
    balance: sum,
    walletBalance: sum,
    mainWallet: sum,
    depositBalance: toRupees(user.wallet.deposit),
    cashBalance: sum,
    winningBalance: toRupees(user.wallet.winning),
    bonusBalance: toRupees(user.wallet.bonus),
    cashbackBalance: 0,
    lockedBalance: toRupees(lockedPaise),
    createdAt: user.createdAt,
    updatedAt: user.ledger.length ? user.ledger[user.ledger.length - 1].at : user.createdAt,
  };
}

module.exports = { Buckets, StakeOrder, WithdrawOrder, emptyWallet, total, withdrawable, credit, debit, restore, audit, walletPayload };
