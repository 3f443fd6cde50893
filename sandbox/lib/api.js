'use strict';
// The REST API below /api/v1/: 23 endpoints, each a line that reads its members and hands them to
// the module of its concern. Bearer-token endpoints answer 401 without a known token.
const express = require('express');
const multer = require('multer');
const { read, route, sendError, Malformed, Refusal } = require('./http');
const content = require('./content');

const avatarUpload = multer({ storage: multer.memoryStorage(), limits: { fileSize: 2 * 1024 * 1024, files: 1, fields: 4, fieldSize: 1024 } }).single('profileImage');

function api({ accounts, cashier, dragonTiger, soarix, walletOf }) {
  const router = express.Router();
  const store = accounts.store;
  const open = (handle) => route((req) => handle(req), store);
  const signedIn = (handle) => route((req) => handle(accounts.requireUser(req), req), store);
  const body = (req, schema) => read(req.body, schema);

  // sign-in
  router.post('/auth/guest-login', open((req) => accounts.guestLogin({ deviceName: '', ...body(req, { deviceId: 'text', deviceName: 'text?' }) })));
  router.post('/auth/send-otp', open((req) => accounts.sendOtp(body(req, { mobile: 'text', type: 'text' }))));
  router.post('/auth/verify-otp', open((req) => accounts.verifyOtp(body(req, { mobile: 'text', otp: 'text' }))));
  router.post('/auth/forget-password/send-otp', open((req) => accounts.sendResetOtp(body(req, { mobile: 'text' }))));
  router.post('/auth/forget-password/reset', open((req) => accounts.resetPassword(body(req, { mobile: 'text', otp: 'text', password: 'text', confirmPassword: 'text' }))));

  // account
  router.get('/auth/profile', signedIn((user) => accounts.profile(user)));
  router.post('/auth/user-signup', signedIn((user, req) => accounts.bindPhone(user, body(req, { mobile: 'text', otp: 'text', referralCode: 'text?' }))));
  router.post('/auth/user-profile-update', (req, res) => {
    try {
      accounts.requireUser(req);
    } catch (error) {
      return sendError(res, error);
    }
    avatarUpload(req, res, (error) => {
      if (error) return sendError(res, error.code === 'LIMIT_FILE_SIZE' ? new Refusal('The profile picture must be smaller than 2 MB.') : new Malformed(`Bad profile form: ${error.message}.`));
      route(() => {
        const fields = read(req.body || {}, { fullName: 'text?' });
        return accounts.updateProfile(accounts.requireUser(req), { fullName: fields.fullName, file: req.file });
      }, store)(req, res);
    });
  });
  router.get('/content/all', open(() => ({ message: 'Content loaded.', data: content.allContent() })));
  router.get('/auth/mails', signedIn((user) => accounts.mails(user)));
  router.get('/auth/referral-summary', signedIn((user) => accounts.referralSummary(user)));

  // cashier
  router.get('/deposit/chfs-history', signedIn((user, req) => cashier.depositAmounts(user, typeof req.query.userId === 'string' ? req.query.userId.trim() || undefined : undefined)));
  router.get('/auth/payment-history', signedIn((user, req) => cashier.history(user, req.query)));
  router.post('/withdraw/user-withdraw-amount', signedIn((user) => cashier.withdrawDetails(user)));
  router.post(
    '/withdraw/withdraw-request',
    signedIn((user, req) => cashier.withdraw(user, body(req, { amount: 'money', withdrawType: 'text', accountHolderName: 'text', accountNumber: 'text', ifscCode: 'text' }))),
  );
  router.post('/auth/create-user-bank-details', signedIn((user, req) => cashier.bindBank(user, body(req, { accountNumber: 'text', userName: 'text', ifscCode: 'text', bankName: 'text', email: 'text' }))));

  // games
  router.post('/auth/user-wallet', signedIn((user) => ({ message: 'Wallet loaded.', wallet: walletOf(user), data: walletOf(user) })));
  router.post('/bet/place', signedIn((user, req) => dragonTiger.placeBet(user, body(req, { selection: 'text', amount: 'int' }))));
  router.get('/bet/history', signedIn(() => dragonTiger.history()));
  router.post('/soarix/bet/place', signedIn((user, req) => soarix.placeBet(user, body(req, { amount: 'money', betType: 'text?' }))));
  router.post('/soarix/cashout', signedIn((user, req) => soarix.cashout(user, body(req, { betId: 'text' }))));
  router.post('/soarix/auto-bet/heartbeat', signedIn((user) => soarix.heartbeat(user)));
  router.get('/soarix/round-history', signedIn(() => soarix.history()));

  router.use((req, res) => res.status(404).json({ success: false, message: `No endpoint ${req.method} ${req.originalUrl}.`, error: 'NOT_FOUND' }));
  return router;
}

module.exports = { api };
