'use strict';
// Money is whole paise inside the sandbox and rupees (a JSON number with at most two decimals) on the wire.

const toRupees = (paise) => paise / 100;

// Paise of a wire amount, or null when it is not a number with at most two decimals whose paise are
// counted exactly (below 2^53, about ₹90 lakh crore).
function toPaise(rupees) {
  if (typeof rupees !== 'number' || !Number.isFinite(rupees)) return null;
  const paise = Math.round(rupees * 100);
  return Number.isSafeInteger(paise) && Math.abs(paise - rupees * 100) < 1e-6 ? paise : null;
}

// "₹1,234.50" for pages and mails.
const format = (paise) =>
  '₹' + toRupees(paise).toLocaleString('en-IN', { minimumFractionDigits: paise % 100 ? 2 : 0, maximumFractionDigits: 2 });

module.exports = { toRupees, toPaise, format };
