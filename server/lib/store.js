'use strict';
// Accounts and their balances, histories and mail. With a data file the whole store
// is written to it atomically (temporary file, then rename) shortly after each change.

const fs = require('node:fs');
const crypto = require('node:crypto');
const { NEW_ACCOUNT, TEST_CARDS } = require('./catalog');

const WRITE_DELAY_MS = 100;

function hashPassword(salt, password) {
  return crypto.createHash('sha256').update(`${salt}:${password}`, 'utf8').digest('hex');
}

function emptyData() {
  return { nextId: 1, nextMessageId: 1000, accounts: {}, guests: {}, cards: {} };
}

function createStore({ file, random, log }) {
  let data = emptyData();
  let timer = null;

  if (file && fs.existsSync(file)) {
    data = { ...emptyData(), ...JSON.parse(fs.readFileSync(file, 'utf8')) };
    log.info(`loaded ${Object.keys(data.accounts).length} accounts from ${file}`);
  }

  function flush() {
    if (timer) clearTimeout(timer);
    timer = null;
    if (!file) return;
    const temporary = `${file}.${process.pid}.tmp`;
    fs.writeFileSync(temporary, JSON.stringify(data));
    fs.renameSync(temporary, file);
  }

  // Called after every change to an account.
  function changed() {
    if (!file || timer) return;
    timer = setTimeout(() => {
      try {
        flush();
      } catch (error) {
        log.error(`cannot write ${file}: ${error.message}`);
      }
    }, WRITE_DELAY_MS);
  }

  function find(name) {
    return typeof name === 'string' ? data.accounts[name.toLowerCase()] || null : null;
  }

  function welcomeMessage(account) {
    const card = TEST_CARDS[0];
    return {
      id: data.nextMessageId++,
      message_title: 'Quà chào mừng',
      message_content: `Chào ${account.title}! Tặng bạn một thẻ ${card.type} để nạp vào game.`,
      gen_date: Date.now(),
      extras: { type: card.type, card_amount: card.denomination, card_code: card.serial, card_pin: card.pin },
      state: 0,
      type: 1,
      user_sent_name: 'admin',
    };
  }

  function create({ name, password = '', title = name, avatar = '', loginType = 0 }) {
    const salt = random.hex(16);
    const account = {
      id: data.nextId++,
      name,
      salt,
      password: hashPassword(salt, password),
      loginType,
      title,
      avatar,
      money: NEW_ACCOUNT.money,
      gold: NEW_ACCOUNT.gold,
      level: 1,
      exp: 0,
      inviteCode: random.hex(6).toUpperCase(),
      invitedBy: null,
      stats: {
        challenge_win: 0, challenge_lost: 0, quickplay_money_win: 0, quickplay_money_lost: 0,
        challenge_money_win: 0, challenge_money_lost: 0, fish_dead: 0,
      },
      messages: [],
      rechargeLog: [],
      exchangeLog: [],
    };
    account.messages.push(welcomeMessage(account));
    account.messages.push({
      id: data.nextMessageId++, message_title: 'Hướng dẫn', message_content: 'Chạm vào biển để bắn, giữ tay để bắn liên tục.',
      gen_date: Date.now(), state: 0, type: 0, user_sent_name: 'admin',
    });
    data.accounts[name.toLowerCase()] = account;
    changed();
    return account;
  }

  function checkPassword(account, password) {
    return account.password === hashPassword(account.salt, password);
  }

  // The guest account of a device, made on its first quick play.
  function guestFor(deviceId) {
    const known = deviceId ? find(data.guests[deviceId]) : null;
    if (known) return known;
    let name;
    do name = `khach${random.int(100000, 999999)}`; while (find(name));
    const account = create({ name, loginType: 2 });
    if (deviceId) data.guests[deviceId] = name;
    changed();
    return account;
  }

  function byInviteCode(code) {
    return Object.values(data.accounts).find((a) => a.inviteCode === code) || null;
  }

  function nextMessageId() {
    const id = data.nextMessageId++;
    changed();
    return id;
  }

  const all = () => Object.values(data.accounts);

  // Gift cards issued by the exchange, by serial.
  const card = (serial) => (typeof serial === 'string' && Object.hasOwn(data.cards, serial) ? data.cards[serial] : null);
  function addCard(issued) {
    data.cards[issued.serial] = issued;
    changed();
  }

  return { find, create, checkPassword, guestFor, byInviteCode, nextMessageId, all, card, addCard, changed, flush };
}

module.exports = { createStore };
