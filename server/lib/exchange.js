'use strict';
// Gift cards won in the gift exchange. Each card gets its own serial and PIN, is mailed to the
// player and can be recharged once, by whoever holds its numbers (a card may be given away).
// The player's exchange history follows the card: new until its letter is opened, then seen,
// then spent. The client marks new entries and shades spent ones.

const { TEST_CARDS } = require('./catalog');

const NEW = 0;
const SEEN = 1;
const SPENT = 4;

function createExchange(ctx) {
  const { store, random } = ctx;

  function newSerial() {
    let serial;
    do serial = String(random.int(10000000000, 99999999999));
    while (store.card(serial) || TEST_CARDS.some((c) => c.serial === serial));
    return serial;
  }

  // Takes the gift's fee, issues its card, mails it and logs the exchange.
  function exchange(account, gift) {
    account.money -= gift.fee;
    const now = Date.now();
    const card = {
      type: gift.provider.toLowerCase(), serial: newSerial(), pin: String(random.int(100000000000, 999999999999)),
      denomination: gift.money, owner: account.name, used: false,
    };
    store.addCard(card);
    const letterId = store.nextMessageId();
    account.exchangeLog.unshift({
      id: store.nextMessageId(), des: gift.des, state: NEW, gen_date: now, message_id: letterId, serial: card.serial,
    });
    account.messages.unshift({
      id: letterId, message_title: 'Đổi thưởng thành công',
      message_content: `Bạn đã đổi ${gift.des}. Seri: ${card.serial}, mã thẻ: ${card.pin}.`, gen_date: now,
      extras: { type: card.type, card_amount: card.denomination, card_code: card.serial, card_pin: card.pin },
      state: 0, type: 1, user_sent_name: 'admin',
    });
    store.changed();
  }

  // Spends the issued card with these numbers; its denomination, or null when there is no such
  // card or it was spent before.
  function spend(type, serial, pin) {
    const card = store.card(serial);
    if (!card || card.used || card.type !== type || card.pin !== pin) return null;
    card.used = true;
    const owner = store.find(card.owner);
    const entry = owner && owner.exchangeLog.find((e) => e.serial === card.serial);
    if (entry) entry.state = SPENT;
    store.changed();
    return card.denomination;
  }

  function letterRead(account, message) {
    const entry = account.exchangeLog.find((e) => e.message_id === message.id);
    if (entry && entry.state === NEW) entry.state = SEEN;
  }

  // The history as the client reads it.
  function history(account) {
    return account.exchangeLog.map((e) => ({ id: e.id, des: e.des, state: e.state, gen_date: e.gen_date }));
  }

  return { exchange, spend, letterRead, history };
}

module.exports = { createExchange };
