'use strict';
// Deposits, withdrawals, the bank account and the money records. A deposit amount's pay URL is a
// signed ticket for one payment of that amount to that player: nothing is stored until the payment
// page is paid or cancelled, and then the ticket's nonce is spent, so one ticket credits once.
const crypto = require('node:crypto');
const { refuse, Malformed } = require('./http');
const wallet = require('./wallet');
const { toRupees, format } = require('./money');
const content = require('./content');

// Rupees and bonus percentage of each deposit amount on offer.
const DepositOffers = [
  [100, 0],
  [300, 2],
  [500, 3],
  [1000, 5],
  [2000, 5],
  [5000, 8],
  [10000, 10],
];
const TicketLifetimeMs = 60 * 60 * 1000;
const MinimumWithdrawal = 10000; // paise
const WithdrawalProcessingMs = 60 * 1000; // a withdrawal shows PENDING for a minute, then SUCCESS
const BonusLabels = { WELCOME: 'Welcome bonus', DAILY_BONUS: 'Daily bonus', DEPOSIT_BONUS: 'Deposit bonus', REFERRAL_BONUS: 'Referral bonus' };
const RecordTypes = ['DEPOSIT', 'WITHDRAW', 'DAILY_BONUS'];

const Banks = [
  'State Bank of India', 'Bank of Baroda', 'Bank of India', 'Bank of Maharashtra', 'Canara Bank', 'Central Bank of India',
  'Indian Bank', 'Indian Overseas Bank', 'Punjab & Sind Bank', 'Punjab National Bank', 'UCO Bank', 'Union Bank of India',
  'Axis Bank Limited', 'Bandhan Bank Limited', 'CSB Bank Limited', 'City Union Bank Limited', 'DCB Bank Limited',
  'Dhanlaxmi Bank Limited', 'Federal Bank Limited', 'HDFC Bank Limited', 'ICICI Bank Limited', 'IDBI Bank Limited',
  'IDFC FIRST Bank Limited', 'IndusInd Bank Limited', 'Jammu & Kashmir Bank Limited', 'Karnataka Bank Limited',
  'Karur Vysya Bank Limited', 'Kotak Mahindra Bank Limited', 'Nainital Bank Limited', 'RBL Bank Limited',
  'South Indian Bank Limited', 'Tamilnad Mercantile Bank Limited', 'YES Bank Limited', 'AU Small Finance Bank Limited',
  'Capital Small Finance Bank Limited', 'Equitas Small Finance Bank Limited', 'ESAF Small Finance Bank Limited',
  'Suryoday Small Finance Bank Limited', 'Ujjivan Small Finance Bank Limited', 'Utkarsh Small Finance Bank Limited',
  'slice Small Finance Bank Limited', 'Jana Small Finance Bank Limited', 'Shivalik Small Finance Bank Limited',
  'Unity Small Finance Bank Limited',
];

const orderId = (prefix) => `${prefix}${new Date().toISOString().slice(0, 10).replace(/-/g, '')}${crypto.randomBytes(4).toString('hex').toUpperCase()}`;

class Cashier {
  constructor({ store, accounts, origin, bus }) {
    this.store = store;
    this.state = store.state;
    this.accounts = accounts;
    this.origin = origin;
    this.bus = bus;
  }

  // ---- deposits

  depositAmounts(user, userId) {
    if (userId !== undefined && userId !== user.id) refuse('User information does not match this session. Please login again.');
    if (!user.mobile) refuse('Please link your mobile number before you deposit.');
    const data = DepositOffers.map(([rupees, percentage]) => {
      const amount = rupees * 100;
      const bonus = Math.floor((rupees * percentage) / 100) * 100; // whole rupees: the client reads an integer
      return { _id: `deposit-${rupees}`, amount: rupees, bonus_percentage: percentage, bonus_amount: toRupees(bonus), status: 'ACTIVE', payUrl: `${this.origin}/pay/${this.ticket(user, amount, bonus)}` };
    });
    return { message: 'Deposit amounts loaded.', data };
  }

  ticket(user, amount, bonus) {
    const body = Buffer.from(JSON.stringify({ u: user.id, a: amount, b: bonus, n: crypto.randomBytes(9).toString('base64url'), e: Date.now() + TicketLifetimeMs })).toString('base64url');
    return `${body}.${this.sign(body)}`;
  }

  sign(body) {
    return crypto.createHmac('sha256', this.state.secret).update(body).digest('base64url').slice(0, 22);
  }

  // The payment a ticket stands for, with `user`, `amount`, `bonus` (paise), `nonce`, `expired` and
  // `ended` (the earlier { orderId, status } when it was paid or cancelled); null when not genuine.
  readTicket(ticket) {
    const [body, signature, extra] = String(ticket).split('.');
    if (!body || !signature || extra !== undefined) return null;
    const [given, expected] = [Buffer.from(signature), Buffer.from(this.sign(body))];
    if (given.length !== expected.length || !crypto.timingSafeEqual(given, expected)) return null;
    const t = JSON.parse(Buffer.from(body, 'base64url').toString('utf8'));
    const user = this.accounts.user(t.u);
    if (!user) return null;
    return { user, amount: t.a, bonus: t.b, nonce: t.n, expired: Date.now() > t.e, ended: this.state.tickets[t.n] };
  }

  // Credits the ticket's amount and bonus, once. Returns the payment's { orderId, status }.
  pay(payment) {
    if (payment.ended) return payment.ended;
    if (payment.expired) return { status: 'EXPIRED' };
    const { user, amount, bonus } = payment;
    const id = orderId('DP');
    wallet.credit(user, 'deposit', amount, 'DEPOSIT', id);
    if (bonus > 0) wallet.credit(user, 'bonus', bonus, 'DEPOSIT_BONUS', id);
    user.payments.unshift({ orderId: id, amount, bonus, status: 'SUCCESS', createdAt: new Date().toISOString() });
    const referrer = this.accounts.depositMade(user, amount);
    this.accounts.addMail(user, 'Deposit successful', content.depositMail(format(amount), bonus ? format(bonus) : ''));
    this.state.tickets[payment.nonce] = { orderId: id, status: 'SUCCESS' };
    this.store.commit();
    this.bus.emit('wallet', user);
    if (referrer) this.bus.emit('wallet', referrer);
    return this.state.tickets[payment.nonce];
  }

  // Records the payment as cancelled (no money moves), once.
  cancel(payment) {
    if (payment.ended || payment.expired) return payment.ended || { status: 'EXPIRED' };
    const id = orderId('DP');
    payment.user.payments.unshift({ orderId: id, amount: payment.amount, bonus: payment.bonus, status: 'CANCELLED', createdAt: new Date().toISOString() });
    this.state.tickets[payment.nonce] = { orderId: id, status: 'CANCELLED' };
    this.store.commit();
    return this.state.tickets[payment.nonce];
  }

  // ---- bank account and withdrawals

  bindBank(user, { accountNumber, userName, ifscCode, bankName, email }) {
    if (!user.mobile) refuse('Please link your mobile number first.');
    const bank = { accountNumber: accountNumber.trim(), userName: userName.trim(), ifscCode: ifscCode.trim().toUpperCase(), bankName: bankName.trim(), email: email.trim() };
    if (!/^\d{8,20}$/.test(bank.accountNumber)) refuse('Please enter a valid account number (8 to 20 digits).');
    if (!bank.userName || bank.userName.length > 50) refuse('Please enter the account holder name.');
    if (!Banks.includes(bank.bankName)) refuse('Please select your bank from the list.');
    if (!/^[A-Z]{4}0[A-Z0-9]{6}$/.test(bank.ifscCode)) refuse('Please enter a valid IFSC code (for example HDFC0001234).');
    if (!/^[^\s@]+@[^\s@]+\.[^\s@]+$/.test(bank.email) || bank.email.length > 80) refuse('Please enter a valid email address.');
    user.bank = bank;
    this.store.commit();
    return { message: 'Bank account saved successfully.', data: { bankDetails: bank } };
  }

  withdrawDetails(user) {
    return {
      message: 'Withdrawal details loaded.',
      data: {
        totalBalance: toRupees(wallet.total(user)),
        withdrawableAmount: toRupees(wallet.withdrawable(user)),
        deductionPercentage: 0,
        deductionAmount: 0,
        bankDetails: user.bank,
      },
    };
  }

  withdraw(user, { amount, withdrawType, accountHolderName, accountNumber, ifscCode }) {
    if (withdrawType.trim().toUpperCase() !== 'BANK') refuse('Only bank withdrawals are available.');
    if (!user.mobile) refuse('Please link your mobile number first.');
    const bank = user.bank;
    if (!bank) refuse('Please bind your bank account first.');
    if (accountNumber.trim() !== bank.accountNumber || ifscCode.trim().toUpperCase() !== bank.ifscCode || accountHolderName.trim() !== bank.userName)
      refuse('These bank details do not match your bound account. Please bind it again.');
    if (amount <= 0) refuse('Withdrawal amount must be greater than 0.');
    if (amount < MinimumWithdrawal) refuse(`The minimum withdrawal is ${format(MinimumWithdrawal)}.`);
    const id = orderId('WD');
    if (!wallet.debit(user, amount, 'WITHDRAW', id, wallet.WithdrawOrder)) refuse('Insufficient withdrawable balance.');
    user.withdrawals.unshift({ orderId: id, amount, accountNumber: bank.accountNumber, createdAt: new Date().toISOString() });
    this.accounts.addMail(user, 'Withdrawal requested', content.withdrawalMail(format(amount), bank.accountNumber));
    this.store.commit();
    this.bus.emit('wallet', user);
    return { message: 'Withdrawal request submitted successfully.', data: { orderId: id, amount: toRupees(amount), status: 'PENDING' } };
  }

  // ---- records

  history(user, query) {
    const type = String(query.type ?? '').toUpperCase();
    if (!RecordTypes.includes(type)) throw new Malformed('"type" must be DEPOSIT, WITHDRAW or DAILY_BONUS.');
    const page = wholeNumber(query.page, 1, 'page');
    const limit = Math.min(wholeNumber(query.limit, 10, 'limit'), 50);
    const all = this.records(user, type);
    return {
      message: 'Records loaded.',
      data: {
        records: all.slice((page - 1) * limit, page * limit),
        pagination: { page, totalPages: Math.max(1, Math.ceil(all.length / limit)), total: all.length, limit },
      },
    };
  }

  records(user, type) {
    const row = (id, paise, createdAt, status) => ({ _id: id, orderId: id, amount: toRupees(paise), createdAt, status });
    if (type === 'DEPOSIT') return user.payments.map((p) => row(p.orderId, p.amount, p.createdAt, p.status));
    if (type === 'WITHDRAW')
      return user.withdrawals.map((w) => row(w.orderId, w.amount, w.createdAt, Date.now() - Date.parse(w.createdAt) < WithdrawalProcessingMs ? 'PENDING' : 'SUCCESS'));
    return user.ledger
      .filter((e) => BonusLabels[e.kind])
      .reverse()
      .map((e) => row(`BN${e.id.toUpperCase()}`, e.bonus, e.at, BonusLabels[e.kind]));
  }
}

function wholeNumber(text, fallback, name) {
  if (text === undefined || text === '') return fallback;
  if (!/^\d{1,6}$/.test(String(text)) || Number(text) < 1) throw new Malformed(`"${name}" must be a whole number from 1.`);
  return Number(text);
}

module.exports = { Cashier, Banks, DepositOffers };
