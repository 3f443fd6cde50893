'use strict';
// How the sandbox answers. The client signs the player out on any 400 or 401, so:
//   - a business refusal (wrong code, betting closed, too little money) is 200 with "success": false;
//   - a request the client could never have meant (a member missing or of the wrong kind, JSON that
//     does not parse) is 422 with "success": false, and changes nothing;
//   - a missing or unknown bearer token is 401, the one case where signing out is right.
const { toPaise } = require('./money');

class Refusal extends Error {}
class Malformed extends Error {}
class Unauthorized extends Error {}

const refuse = (message) => {
  throw new Refusal(message);
};

// Reads the members of `schema` from a JSON body. Kinds: text, int, money (rupees, at most two
// decimals, returned as paise); a trailing "?" makes a member optional (absent or null reads as
// undefined). Anything else throws Malformed, before the handler has touched any state.
function read(body, schema) {
  if (body === null || typeof body !== 'object' || Array.isArray(body)) throw new Malformed('The request body must be a JSON object.');
  const out = {};
  for (const [name, kindSchema] of Object.entries(schema)) {
    const optional = kindSchema.endsWith('?');
    const kind = optional ? kindSchema.slice(0, -1) : kindSchema;
    const value = Object.hasOwn(body, name) ? body[name] : undefined;
    if (value === undefined || value === null) {
      if (!optional) throw new Malformed(`"${name}" is missing.`);
      continue;
    }
    if (kind === 'text' && typeof value === 'string') out[name] = value;
    else if (kind === 'int' && Number.isSafeInteger(value)) out[name] = value;
    else if (kind === 'money' && toPaise(value) !== null) out[name] = toPaise(value);
    else throw new Malformed(`"${name}" must be ${kind === 'text' ? 'a text' : kind === 'int' ? 'a whole number' : 'an amount in rupees with at most two decimals'}.`);
  }
  return out;
}

function sendError(res, error) {
  if (error instanceof Refusal) return res.status(200).json({ success: false, message: error.message });
  if (error instanceof Malformed) return res.status(422).json({ success: false, message: error.message, error: 'MALFORMED_REQUEST' });
  if (error instanceof Unauthorized)
    return res.status(401).json({ success: false, message: 'Session expired. Please sign in again.', error: 'UNAUTHORIZED' });
  console.error('sandbox: internal error:', error);
  return res.status(500).json({ success: false, message: 'Something went wrong on the server.', error: 'INTERNAL' });
}

// An express handler from `handle(req) -> answer object`; "success": true goes first unless the answer
// says otherwise. An answer to a request that changed the state of `store` waits until that is on disk.
const route = (handle, store) => async (req, res) => {
  try {
    const before = store && store.generation;
    const answer = { success: true, ...handle(req) };
    if (store && store.generation !== before) await store.saved();
    res.json(answer);
  } catch (error) {
    sendError(res, error);
  }
};

module.exports = { Refusal, Malformed, Unauthorized, refuse, read, route, sendError };
