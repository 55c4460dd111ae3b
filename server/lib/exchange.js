'use strict';
// Gift cards won in the gift exchange. Each card gets its own serial and PIN, is mailed to the
// player and can be recharged once, by whoever holds its numbers (a card may be given away).

const { TEST_CARDS } = require('./catalog');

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
      denomination: gift.money, used: false,
    };
    store.addCard(card);
    account.exchangeLog.unshift({ id: store.nextMessageId(), des: gift.des, state: 1, gen_date: now });
    account.messages.unshift({
      id: store.nextMessageId(), message_title: 'Đổi thưởng thành công',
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
    store.changed();
    return card.denomination;
  }

  return { exchange, spend };
}

module.exports = { createExchange };
