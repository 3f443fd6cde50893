'use strict';
// Players, sessions and one-time passwords. A guest is found by its device id and has no mobile
// until it binds one; an OTP sign-in finds the account of a mobile, or opens one. One-time passwords
// are random, expire after five minutes, work once and are "sent" by printing them to the terminal.
// A code cannot be guessed in the time it lives: each number gets a few codes an hour and a few wrong
// tries an hour across all of them, and asking again sends the pending code again rather than
// replacing it, so nobody can cancel another player's code.
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const { refuse, Malformed, Unauthorized } = require('./http');
const wallet = require('./wallet');
const { toRupees, format } = require('./money');
const content = require('./content');

const OtpLifetimeMs = 5 * 60 * 1000;
const OtpAttempts = 5; // wrong tries of one code
const OtpWaitMs = 30 * 1000; // between two sends of a code for one purpose to one number
const OtpSendsPerHour = 5; // to one number, for any purpose
const OtpWrongTriesPerHour = 10; // of one number, across its codes
const HourMs = 60 * 60 * 1000;
const WelcomeBonus = 500000; // paise: ₹5,000 of play money for every new player
const DailyBonus = 1000; // ₹10, credited with the first profile load of each day (Indian time)
const ReferralReward = 16000; // ₹160 to the referrer when a referred player first deposits ₹1,000 or more
const ReferralQualifyingDeposit = 100000;
const VipThresholds = [0, 100000, 500000, 2000000, 5000000, 10000000]; // total deposited, paise, for VIP0..VIP5
const MobilePattern = /^[6-9]\d{9}$/;

const sha256 = (text) => crypto.createHash('sha256').update(text).digest('hex');
const indianDate = (date = new Date()) => new Date(date.getTime() + 5.5 * 3600 * 1000).toISOString().slice(0, 10);
const maskMobile = (mobile) => (mobile ? `${mobile.slice(0, 2)}******${mobile.slice(-2)}` : '');

class Accounts {
  // `origin` is the sandbox's own address (pictures); `bus` hears 'wallet' whenever a balance changes.
  // `otpWaitMs` shortens the wait between two sends, for tests only.
  constructor({ store, origin, bus, print = console.log, otpWaitMs = OtpWaitMs }) {
    this.store = store;
    this.state = store.state;
    this.origin = origin;
    this.bus = bus;
    this.print = print;
    this.otpWaitMs = otpWaitMs;
    this.otps = new Map(); // `${purpose}:${mobile}` -> { code, expiresAt, attemptsLeft }
    this.numbers = new Map(); // mobile -> { sends, wrongTries (times of the last hour), lastSend: { purpose: time } }
    this.sweptAt = Date.now();
  }

  // ---- users and sessions

  // The player of an id; the record counts as changed for the next save (see Store.touch).
  user(id) {
    if (typeof id !== 'string') return undefined;
    this.store.touch(id);
    return this.state.users[id];
  }

  createUser({ mobile = '', deviceId = '', deviceName = '' }) {
    const id = String(this.state.nextUserNumber++);
    const user = {
      id,
      fullName: mobile ? `Player${mobile.slice(-4)}` : `Guest${id.slice(-4)}`,
      mobile,
      deviceId,
      deviceName,
      createdAt: new Date().toISOString(),
      profileImage: '',
      referralCode: this.newReferralCode(),
      referredBy: '',
      referralRewarded: false,
      passwordHash: '',
      bank: null,
      totalDeposited: 0,
      lastDailyBonus: indianDate(),
      soarixAutoBet: 0, // paise of the AUTO bet that the server repeats while heartbeats come; 0 for none
      wallet: wallet.emptyWallet(),
      ledger: [],
      payments: [],
      withdrawals: [],
      mails: [],
    };
    this.state.users[id] = user;
    this.store.touch(id);
    this.state.referralCodes[user.referralCode] = id;
    if (mobile) this.state.mobiles[mobile] = id;
    if (deviceId) this.state.devices[deviceId] = id;
    wallet.credit(user, 'bonus', WelcomeBonus, 'WELCOME', 'welcome');
    this.addMail(user, 'Welcome to ZORVIK', content.welcomeMail(format(WelcomeBonus)));
    return user;
  }

  // Two known players on a fresh data folder, so that sign-in, withdrawal and records can be tried at once.
  seedDemoPlayers() {
    if (Object.keys(this.state.users).length) return;
    const aarav = this.createUser({ mobile: '9876543210' });
    aarav.fullName = 'Aarav Sharma';
    aarav.bank = { accountNumber: '50100234567891', userName: 'Aarav Sharma', ifscCode: 'HDFC0001234', bankName: 'HDFC Bank Limited', email: 'aarav.sharma@example.com' };
    wallet.credit(aarav, 'winning', 250000, 'DEMO', 'demo winnings');
    const priya = this.createUser({ mobile: '9123456780' });
    priya.fullName = 'Priya Nair';
    this.store.commit();
  }

  newReferralCode() {
    const letters = 'ABCDEFGHJKLMNPQRSTUVWXYZ23456789';
    for (;;) {
      let code = 'ZV';
      for (let i = 0; i < 6; i++) code += letters[crypto.randomInt(letters.length)];
      if (!this.state.referralCodes[code]) return code;
    }
  }

  issueToken(user) {
    const token = crypto.randomBytes(32).toString('base64url');
    this.state.sessions[sha256(token)] = { userId: user.id, createdAt: new Date().toISOString() };
    return token;
  }

  // A guest sign-in on a device ends the session its previous sign-in there opened: one device, one session.
  issueDeviceToken(user) {
    if (user.deviceSession) delete this.state.sessions[user.deviceSession];
    const token = this.issueToken(user);
    user.deviceSession = sha256(token);
    return token;
  }

  userByToken(token) {
    if (typeof token !== 'string' || !token) return null;
    const session = this.state.sessions[sha256(token)];
    return session ? this.user(session.userId) : null;
  }

  // The player of a request's bearer token; 401 without one.
  requireUser(req) {
    const match = /^Bearer\s+(\S+)\s*$/i.exec(req.get('authorization') || '');
    const user = match && this.userByToken(match[1]);
    if (!user) throw new Unauthorized();
    return user;
  }

  addMail(user, title, html) {
    user.mails.unshift({ _id: crypto.randomBytes(8).toString('hex'), title, content: html, createdAt: new Date().toISOString(), is_read: false, mail_type: 'PERSONAL' });
    user.mails.length = Math.min(user.mails.length, 50);
  }

  // ---- sign-in

  guestLogin({ deviceId, deviceName }) {
    deviceId = deviceId.trim();
    if (!deviceId || deviceId.length > 128) throw new Malformed('"deviceId" must be a device id.');
    let user = this.user(this.state.devices[deviceId]);
    if (!user) user = this.createUser({ deviceId, deviceName: deviceName.trim().slice(0, 80) });
    const token = this.issueDeviceToken(user);
    this.store.commit();
    return { message: 'Signed in as guest.', token, data: { user: this.userSummary(user) } };
  }

  sendOtp({ mobile, type }) {
    const purpose = type.trim().toUpperCase();
    if (purpose !== 'LOGIN' && purpose !== 'SIGNUP') throw new Malformed('"type" must be LOGIN or SIGNUP.');
    checkMobile(mobile);
    if (purpose === 'SIGNUP' && this.state.mobiles[mobile]) refuse('This mobile number is already registered. Please use another number.');
    this.sendCode(purpose, mobile);
    return { message: 'OTP sent successfully.' };
  }

  verifyOtp({ mobile, otp }) {
    checkMobile(mobile);
    this.useCode('LOGIN', mobile, otp);
    const user = this.user(this.state.mobiles[mobile]) || this.createUser({ mobile });
    const accessToken = this.issueToken(user);
    this.store.commit();
    return { message: 'Signed in.', data: { accessToken, user: this.userSummary(user) } };
  }

  sendResetOtp({ mobile }) {
    checkMobile(mobile);
    if (!this.state.mobiles[mobile]) refuse('No account is registered with this mobile number.');
    this.sendCode('RESET', mobile);
    return { message: 'OTP sent successfully.' };
  }

  resetPassword({ mobile, otp, password, confirmPassword }) {
    checkMobile(mobile);
    const user = this.user(this.state.mobiles[mobile]);
    if (!user) refuse('No account is registered with this mobile number.');
    if (password.length < 4 || password.length > 30) refuse('Password must be 4 to 30 characters.');
    if (password !== confirmPassword) refuse('Passwords do not match.');
    this.useCode('RESET', mobile, otp);
    const salt = crypto.randomBytes(16).toString('hex');
    user.passwordHash = `scrypt:${salt}:${crypto.scryptSync(password, salt, 32).toString('hex')}`;
    this.store.commit();
    return { message: 'Password updated successfully.' };
  }

  // Binds a mobile to the signed-in (guest) account, with an optional referral code of another player.
  bindPhone(user, { mobile, otp, referralCode = '' }) {
    checkMobile(mobile);
    if (user.mobile) refuse('Your account already has a mobile number.');
    if (this.state.mobiles[mobile]) refuse('This mobile number is already registered. Please use another number.');
    const code = referralCode.trim().toUpperCase();
    const referrer = code ? this.user(this.state.referralCodes[code]) : null;
    if (code && !referrer) refuse('Referral code not found.');
    if (referrer === user) refuse('You cannot use your own referral code.');
    this.useCode('SIGNUP', mobile, otp);
    user.mobile = mobile;
    this.state.mobiles[mobile] = user.id;
    if (referrer) user.referredBy = referrer.id;
    this.addMail(user, 'Mobile number linked', content.phoneBoundMail(mobile));
    this.store.commit();
    return { message: 'Mobile number linked successfully.', data: { user: this.userSummary(user) } };
  }

  // What a number has done in the last hour. Once a minute, the numbers that did nothing in it and
  // the codes that expired are forgotten.
  numberRecord(mobile, now) {
    if (now - this.sweptAt > 60 * 1000) {
      this.sweptAt = now;
      for (const [number, record] of this.numbers) if (Math.max(0, ...record.sends, ...record.wrongTries) < now - HourMs) this.numbers.delete(number);
      for (const [key, entry] of this.otps) if (entry.expiresAt < now) this.otps.delete(key);
    }
    const record = this.numbers.get(mobile) || { sends: [], wrongTries: [], lastSend: {} };
    this.numbers.set(mobile, record);
    record.sends = record.sends.filter((at) => at > now - HourMs);
    record.wrongTries = record.wrongTries.filter((at) => at > now - HourMs);
    return record;
  }

  refuseLockedNumber(record, now) {
    if (record.wrongTries.length >= OtpWrongTriesPerHour) refuse(`Too many wrong attempts. Please try again in ${minutes(record.wrongTries[0] + HourMs - now)}.`);
  }

  sendCode(purpose, mobile) {
    const now = Date.now();
    const record = this.numberRecord(mobile, now);
    this.refuseLockedNumber(record, now);
    const waited = now - (record.lastSend[purpose] ?? -Infinity);
    if (waited < this.otpWaitMs) refuse(`Please wait ${seconds(this.otpWaitMs - waited)} before asking for another OTP.`);
    if (record.sends.length >= OtpSendsPerHour) refuse(`Too many OTP requests. Please try again in ${minutes(record.sends[0] + HourMs - now)}.`);
    record.sends.push(now);
    record.lastSend[purpose] = now;
    // A code still pending is sent again, with its tries left, and lives five minutes from now.
    const key = `${purpose}:${mobile}`;
    const pending = this.otps.get(key);
    const kept = pending && now <= pending.expiresAt ? pending : null;
    const code = kept ? kept.code : String(crypto.randomInt(1000000)).padStart(6, '0');
    this.otps.set(key, { code, expiresAt: now + OtpLifetimeMs, attemptsLeft: kept ? kept.attemptsLeft : OtpAttempts });
    const what = { LOGIN: 'to sign in', SIGNUP: 'to link this number', RESET: 'to reset your password' }[purpose];
    this.print(`SMS to +91 ${mobile}: ${code} is your ZORVIK OTP ${what}. Valid for 5 minutes.`);
  }

  useCode(purpose, mobile, otp) {
    const now = Date.now();
    const record = this.numberRecord(mobile, now);
    this.refuseLockedNumber(record, now);
    const key = `${purpose}:${mobile}`;
    const entry = this.otps.get(key);
    if (!entry) refuse('Please request an OTP first.');
    if (now > entry.expiresAt) {
      this.otps.delete(key);
      refuse('This OTP has expired. Please request a new one.');
    }
    if (otp.trim() !== entry.code) {
      record.wrongTries.push(now);
      if (--entry.attemptsLeft <= 0) this.otps.delete(key);
      this.refuseLockedNumber(record, now);
      refuse(entry.attemptsLeft > 0 ? 'Incorrect OTP. Please try again.' : 'Too many wrong attempts. Please request a new OTP.');
    }
    this.otps.delete(key);
  }

  // ---- profile

  userSummary(user) {
    return {
      _id: user.id,
      userId: user.id,
      fullName: user.fullName,
      username: user.fullName,
      mobile: user.mobile,
      vipLevel: `VIP${VipThresholds.filter((t) => user.totalDeposited >= t).length - 1}`,
      profileImage: user.profileImage,
      referralCode: user.referralCode,
    };
  }

  profile(user) {
    if (user.lastDailyBonus !== indianDate()) {
      user.lastDailyBonus = indianDate();
      wallet.credit(user, 'bonus', DailyBonus, 'DAILY_BONUS', indianDate());
      this.store.commit();
      this.bus.emit('wallet', user);
    }
    const sum = wallet.total(user);
    return {
      message: 'Profile loaded.',
      data: {
        user: this.userSummary(user),
        wallet: {
          depositBalance: toRupees(user.wallet.deposit),
          winningBalance: toRupees(user.wallet.winning),
          bonusBalance: toRupees(user.wallet.bonus),
          cashbackBalance: 0,
          referralEarning: 0, // referral rewards land in the bonus balance; counting them here too would add them twice
          totalBalance: toRupees(sum),
        },
        baseUrl: this.origin,
      },
    };
  }

  // A new name (3 to 30 characters) and/or a PNG avatar from the multipart form.
  updateProfile(user, { fullName, file }) {
    if (fullName === undefined && !file) throw new Malformed('Send "fullName" or a "profileImage" file.');
    let name;
    if (fullName !== undefined) {
      name = fullName.trim();
      if (name.length < 3 || name.length > 30) refuse('Name must be 3 to 30 characters.');
    }
    if (file && !isPng(file.buffer)) refuse('The profile picture must be a PNG image.');
    if (name !== undefined) user.fullName = name;
    if (file) {
      const fileName = `${user.id}-${crypto.randomBytes(6).toString('hex')}.png`;
      const target = path.join(this.store.uploadsDir, fileName);
      fs.writeFileSync(`${target}.tmp`, file.buffer);
      fs.renameSync(`${target}.tmp`, target);
      const old = user.profileImage;
      user.profileImage = `uploads/${fileName}`;
      if (old) fs.rmSync(path.join(this.store.uploadsDir, path.basename(old)), { force: true });
    }
    this.store.commit();
    return { message: 'Profile updated successfully.', data: { user: this.userSummary(user) } };
  }

  mails(user) {
    return { message: 'Mails loaded.', data: { system: content.systemMails(), personal: user.mails } };
  }

  // ---- referrals

  referralSummary(user) {
    const referred = Object.values(this.state.users).filter((u) => u.referredBy === user.id);
    const earned = user.ledger.filter((e) => e.kind === 'REFERRAL_BONUS').reduce((sum, e) => sum + e.bonus, 0);
    return {
      message: 'Referral summary loaded.',
      data: {
        myReferralCode: user.referralCode,
        totalReferred: referred.length,
        ReferAmount: toRupees(ReferralReward),
        referralEarning: toRupees(earned),
        referredUsers: referred.map((u) => ({ _id: u.id, referralCode: u.referralCode, fullName: u.fullName, mobile: maskMobile(u.mobile), createdAt: u.createdAt })),
      },
    };
  }

  // Called by the cashier after a deposit: the first deposit of ₹1,000 or more rewards the referrer once.
  depositMade(user, paise) {
    user.totalDeposited += paise;
    const referrer = this.user(user.referredBy);
    if (!referrer || user.referralRewarded || paise < ReferralQualifyingDeposit) return null;
    user.referralRewarded = true;
    wallet.credit(referrer, 'bonus', ReferralReward, 'REFERRAL_BONUS', user.id);
    this.addMail(referrer, 'Referral reward credited', content.referralMail(user.fullName, format(ReferralReward)));
    return referrer;
  }
}

const seconds = (ms) => (Math.ceil(ms / 1000) === 1 ? '1 second' : `${Math.ceil(ms / 1000)} seconds`);
const minutes = (ms) => (Math.ceil(ms / 60000) === 1 ? '1 minute' : `${Math.ceil(ms / 60000)} minutes`);

function checkMobile(mobile) {
  if (!MobilePattern.test(mobile)) refuse('Please enter a valid 10-digit Indian mobile number.');
}

const isPng = (buffer) => buffer.length > 8 && buffer.subarray(0, 8).equals(Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]));

module.exports = { Accounts, WelcomeBonus, ReferralReward, indianDate };
