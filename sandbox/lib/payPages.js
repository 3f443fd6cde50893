'use strict';
// The practice payment provider, on the sandbox's own origin. A deposit amount's pay URL opens a
// page that says plainly that it is play money; Pay credits the amount once and redirects to
// /success, Cancel to /cancel: the two pages on which the client's web view ends a payment.
const express = require('express');
const { format } = require('./money');

const escape = (text) => String(text).replace(/[&<>"']/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' })[c]);

const page = (title, body) => `<!doctype html>
<html lang="en"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>${escape(title)}</title>
<style>
  body { margin: 0; font-family: Inter, system-ui, 'Noto Sans', 'DejaVu Sans', Arial, sans-serif; background: #14141c; color: #f2f2f2; }
  /* The app lays its back button over the top-left 110 px; the stripes leave that corner to it. */
  .banner { background: repeating-linear-gradient(45deg, #ffcc00, #ffcc00 14px, #1a1a1a 14px, #1a1a1a 28px); min-height: 100px; padding: 10px 10px 10px 112px; box-sizing: border-box; display: flex; align-items: center; }
  .banner p { margin: 0; background: #ffcc00; color: #1a1a1a; font-weight: 800; padding: 6px 12px; letter-spacing: 0.04em; }
  main { max-width: 420px; margin: 0 auto; padding: 24px 20px; text-align: center; }
  h1 { font-size: 20px; margin: 8px 0 20px; }
  .amount { font-size: 44px; font-weight: 800; margin: 8px 0; }
  .note { color: #b8b8c8; font-size: 14px; line-height: 1.5; }
  /* A button takes no face from its page unless told to, and would fall back to a serif one. */
  button, a.button { font-family: inherit; display: block; width: 100%; box-sizing: border-box; border: 0; border-radius: 10px; padding: 16px; margin: 14px 0 0; font-size: 18px; font-weight: 700; text-decoration: none; cursor: pointer; }
  button { background: #2fbf71; color: #fff; }
  a.button { background: #3a3a4a; color: #f2f2f2; }
</style></head>
<body><div class="banner"><p>PLAY MONEY · SANDBOX · NO REAL PAYMENT</p></div><main>${body}</main></body></html>`;

function payPages({ cashier }) {
  const router = express.Router();
  const ticketOf = (req, res) => {
    const payment = cashier.readTicket(req.params.ticket);
    if (!payment) res.status(404).send(page('Payment link not valid', '<h1>This payment link is not valid.</h1><p class="note">Go back to the app and choose an amount again.</p>'));
    return payment;
  };

  router.get('/pay/:ticket', (req, res) => {
    const payment = ticketOf(req, res);
    if (!payment) return;
    const cancel = `/pay/${encodeURIComponent(req.params.ticket)}/cancel`;
    // A wallet keeps its chosen amount after a payment, so the same link can be opened again.
    if (payment.ended)
      return res.send(page('Payment link used', `<h1>This payment link has already been used.</h1><p class="note">Order ${escape(payment.ended.orderId)} is ${payment.ended.status === 'SUCCESS' ? 'paid' : 'cancelled'}. Choose an amount again for a new deposit.</p><a class="button" href="/cancel">Back to the app</a>`));
    if (payment.expired) return res.send(page('Payment link expired', `<h1>This payment link has expired.</h1><p class="note">Choose the amount again in the app.</p><a class="button" href="${cancel}">Back to the app</a>`));
    res.send(
      page(
        'ZORVIK practice payment',
        `<h1>ZORVIK practice payment</h1>
<p class="note">Paying to the wallet of ${escape(payment.user.fullName)} (ID ${escape(payment.user.id)})</p>
<div class="amount">${escape(format(payment.amount))}</div>
${payment.bonus ? `<p class="note">+ ${escape(format(payment.bonus))} bonus</p>` : ''}
<p class="note">This is the sandbox. No card, bank or UPI account is charged: the button only adds play money to the wallet.</p>
<form method="post" action="/pay/${escape(encodeURIComponent(req.params.ticket))}"><button type="submit">Pay ${escape(format(payment.amount))} (play money)</button></form>
<a class="button" href="${cancel}">Cancel</a>`,
      ),
    );
  });

  router.post('/pay/:ticket', async (req, res) => {
    const payment = ticketOf(req, res);
    if (!payment) return;
    const result = cashier.pay(payment);
    await cashier.store.saved();
    if (result.status === 'EXPIRED') return res.redirect(303, `/pay/${encodeURIComponent(req.params.ticket)}`);
    res.redirect(303, result.status === 'SUCCESS' ? `/success?orderId=${result.orderId}` : `/cancel?orderId=${result.orderId}`);
  });

  router.get('/pay/:ticket/cancel', async (req, res) => {
    const payment = ticketOf(req, res);
    if (!payment) return;
    const result = cashier.cancel(payment);
    await cashier.store.saved();
    res.redirect(303, result.status === 'SUCCESS' ? `/success?orderId=${result.orderId}` : `/cancel${result.orderId ? `?orderId=${result.orderId}` : ''}`);
  });

  router.get('/success', (req, res) =>
    res.send(page('Payment successful', `<h1>Payment successful</h1><p class="note">Play money has been added to your wallet${req.query.orderId ? ` (order ${escape(req.query.orderId)})` : ''}. You can return to the app.</p>`)),
  );
  router.get('/cancel', (req, res) => res.send(page('Payment cancelled', '<h1>Payment cancelled</h1><p class="note">Nothing was added to your wallet. You can return to the app.</p>')));
  return router;
}

module.exports = { payPages };
