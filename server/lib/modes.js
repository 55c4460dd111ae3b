'use strict';
// Play modes and what each one counts money in.

const QUICK = 0;
const CHALLENGE = 1;
const FREE = 2;

// The account member a mode spends and pays in; challenge matches spend per-match bullets.
function balanceKey(mode) {
  return mode === FREE ? 'gold' : 'money';
}

function payoutKey(mode) {
  return mode === FREE ? 'delta_gold' : 'delta_money';
}

module.exports = { QUICK, CHALLENGE, FREE, balanceKey, payoutKey };
