'use strict';
// The texts that "content/all" and the mail box serve, as HTML (<p>, <strong>, <br>), the form the
// client cleans for its rich labels.

const p = (...lines) => lines.map((line) => `<p>${line}</p>`).join('\n');

const DragonTigerRules = p(
  '<strong>Dragon Tiger</strong> is played with one standard deck of 52 cards, shuffled again whenever fewer than two cards are left.',
  '<strong>How a round runs</strong><br>1. Betting is open for 15 seconds: place chips on Dragon, Tie or Tiger. You may bet on more than one side and add chips until the timer ends.<br>2. Betting closes and one card is dealt face down to Dragon and one to Tiger.<br>3. Both cards are turned. The higher card wins the round.',
  '<strong>Card values</strong><br>Ace is the lowest card (1), then 2 to 10 at face value, Jack (11), Queen (12) and King (13), the highest. Suits do not count.',
  '<strong>Payouts</strong><br>Dragon wins: a Dragon bet is paid 2x its stake (stake back plus the same again).<br>Tiger wins: a Tiger bet is paid 2x its stake.<br>Tie (both cards of the same value): a Tie bet is paid 9x its stake; Dragon and Tiger bets lose.',
  '<strong>Limits</strong><br>Each chip is between ₹10 and ₹10,000. A bet needs enough balance in your wallet and is taken from it at once.',
  'If a round is interrupted before its result, every bet of that round is returned to your wallet.',
  'This table is part of the ZORVIK sandbox and plays with <strong>play money only</strong>.',
);

const SoarixRules = p(
  '<strong>Soarix</strong> is a crash game: a plane takes off at 1.00x and its multiplier climbs until the plane flies away at a random moment.',
  '<strong>How a round runs</strong><br>1. Betting is open for 10 seconds: choose a chip and tap BET. One bet per round.<br>2. The plane prepares for take-off, then flies. The multiplier grows faster the longer it flies (1.19x after 1 second, 2.40x after 5 seconds, 5.76x after 10 seconds).<br>3. Tap CASH OUT while the plane is still flying: you win your stake times the multiplier at that moment.<br>4. When the plane flies away, every bet that was not cashed out is lost.',
  '<strong>Manual and Auto</strong><br>MANUAL places one bet for this round. AUTO places the same amount again at the end of every betting phase for as long as the game stays open in AUTO mode; you still cash out yourself. Switch back to MANUAL during betting to stop.',
  '<strong>Fair play</strong><br>The server decides the flight before take-off and pays every cash-out at its own multiplier of that moment; the display follows it ten times a second. A flight can end at 1.00x. The highest multiplier is 100x.',
  '<strong>Limits</strong><br>Bets from ₹10 to ₹10,000. If a round is interrupted before it ends, its open bets are returned to your wallet.',
  'This game is part of the ZORVIK sandbox and plays with <strong>play money only</strong>.',
);

const Terms = p(
  '<strong>1. The service</strong><br>ZORVIK offers live casino games (Dragon Tiger and Soarix). This build is connected to the ZORVIK sandbox: every balance, deposit, bonus and withdrawal in it is <strong>play money</strong> with no cash value.',
  '<strong>2. Eligibility</strong><br>You must be at least 18 years old and allowed to play where you live. One account per person.',
  '<strong>3. Your account</strong><br>Keep your mobile number and one-time passwords to yourself. You are responsible for all activity on your account.',
  '<strong>4. Bets</strong><br>A bet is final once the server has accepted it. Results are decided by the server; the app only shows them. Rounds interrupted by a fault are cancelled and their bets returned.',
  '<strong>5. Bonuses</strong><br>Bonus money can be played but not withdrawn. Referral rewards are paid when a referred player first deposits ₹1,000 or more.',
  '<strong>6. Withdrawals</strong><br>Only deposit and winning balances can be withdrawn, to a bank account in your own name. The minimum withdrawal is ₹100.',
  '<strong>7. Responsible play</strong><br>Play for fun, set yourself limits and take breaks.',
);

const Privacy = p(
  '<strong>What we keep</strong><br>Your mobile number, your display name and avatar, your device id (for guest play), your bank details for withdrawals, and the record of your bets and payments.',
  '<strong>Why</strong><br>To sign you in, run your games and wallet, and show you your records. We do not sell your data.',
  '<strong>Sandbox</strong><br>In the ZORVIK sandbox all of this stays on the computer that runs it; one-time passwords are printed on its terminal instead of being sent by SMS.',
  '<strong>Your choices</strong><br>You can change your name and avatar at any time from your profile.',
);

const About = p(
  '<strong>ZORVIK</strong> brings live Dragon Tiger and the Soarix crash game to your phone, with a wallet, daily bonuses and a refer-and-earn programme.',
  'Version for the sandbox: every rupee shown is play money.',
);

const Contact = p(
  '<strong>Support</strong><br>Write to our support team by e-mail; it answers every day from 9:00 to 21:00 IST, within a day. Give your player ID and, for a payment, its order number from your records.',
  '<strong>E-mail</strong><br>support@zorvik.example',
);

const entry = (title, html) => [{ _id: title.toLowerCase().replace(/\W+/g, '-'), isActive: true, title, content: html }];

const allContent = () => ({
  TERMS_CONDITIONS: entry('Terms & Conditions', Terms),
  PRIVACY_POLICY: entry('Privacy Policy', Privacy),
  ABOUT_US: entry('About Us', About),
  CONTACT_US: entry('Contact Us', Contact),
  SOARIX_NOTICE: entry('Soarix Rules', SoarixRules),
  DROGANTIGER_NOTICE: entry('Dragon Tiger Rules', DragonTigerRules), // spelled so on the wire
});

const SystemMails = [
  {
    _id: 'system-sandbox',
    title: 'You are playing in the sandbox',
    content: 'Everything in this build is play money. Deposits are paid on a practice page, withdrawals go nowhere, and one-time passwords appear on the sandbox terminal.',
    createdAt: '2025-01-01T04:30:00.000Z',
    is_read: false,
    mail_type: 'SYSTEM',
  },
  {
    _id: 'system-bonus',
    title: 'Daily bonus',
    content: 'Open the lobby once a day to collect ₹10 of bonus money. It shows under Records, in the bonus tab.',
    createdAt: '2025-01-01T04:30:00.000Z',
    is_read: true,
    mail_type: 'SYSTEM',
  },
];

module.exports = {
  allContent,
  systemMails: () => SystemMails,
  welcomeMail: (amount) => `Welcome! ${amount} of play money is in your bonus balance. Try Dragon Tiger and Soarix from the lobby.`,
  phoneBoundMail: (mobile) => `Your mobile number +91 ******${mobile.slice(-4)} is now linked to your account. Deposits and withdrawals are open to you.`,
  referralMail: (name, amount) => `${name} made a first deposit with your referral code. ${amount} has been added to your bonus balance.`,
  depositMail: (amount, bonus) => `Your deposit of ${amount} has been credited${bonus ? `, with a bonus of ${bonus}` : ''}.`,
  withdrawalMail: (amount, account) => `Your withdrawal of ${amount} to the account ending ${account.slice(-4)} has been received and is being processed.`,
};
