'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startServer, guest } = require('./helpers');

test('lobby requests and their pushes', async (t) => {
  const server = await startServer();
  t.after(() => server.stop());
  const peer = await guest(server);
  const friend = await guest(server);
  t.after(() => { peer.close(); friend.close(); });

  await t.test('"user_info" comes with a session key, then "lobby_info" and the unread count', async () => {
    assert.match(peer.user.secret_key, /^[0-9a-f]{32}$/);
    assert.notEqual(peer.user.secret_key, friend.user.secret_key);
    assert.equal(peer.user.c_c_i_c, true);
    assert.equal(typeof peer.user.invite_code, 'string');
    const [first, second] = peer.pushes.map((m) => m.route);
    assert.deepEqual([first, second], ['lobby_info', 'unread_message']);
    const info = await peer.next('lobby_info');
    assert.equal(info.item.length, 9);
    assert.equal(info.card.exchange_rate.length, 9);
    assert.ok(info.table_fee.every((fee) => typeof fee === 'string' && Number(fee) > 0));
    assert.ok(info.card.telco.includes('viettel'));
    assert.ok(info.rule_cashout.endsWith('/config/rule_doithuong.txt'));
    assert.equal((await peer.next('unread_message')).count, 2);
  });

  await t.test('fish, gifts, ranking and system messages', async () => {
    peer.lobby('fish_info');
    const fish = await peer.next('fish_info');
    assert.deepEqual(fish.content.map((f) => f.id), [...Array(16).keys()].map((i) => i + 1));
    peer.lobby('gift_info');
    const gifts = (await peer.next('gift_info')).content;
    assert.ok(gifts.length > 0 && gifts.every((g) => g.des.split(' ').length >= 2 && g.provider));
    peer.lobby('top_rich');
    const pages = (await peer.next('top_rich')).content;
    assert.ok(pages[0].array.some((p) => p.name === peer.name));
    peer.lobby('get_system_message');
    assert.ok((await peer.next('get_system_message')).content.length > 0);
  });

  await t.test('a personal message carries a test card that recharges; others are refused', async () => {
    peer.lobby('get_user_message');
    const mail = (await peer.next('get_user_message')).content;
    const withCard = mail.find((m) => m.extras);
    const { card_pin: pin, card_code: serial, type } = withCard.extras;
    const cases = [
      [{ card_pin: pin, card_code: serial, type: 'mobifone' }, false],
      [{ card_pin: '000', card_code: serial, type }, false],
      [{ card_pin: 12, card_code: serial, type }, false],
      [{ card_pin: pin, card_code: serial, type }, true],
    ];
    let money = peer.user.money;
    for (const [card, success] of cases) {
      peer.lobby('recharge_card', card);
      const answer = await peer.next('recharge_card');
      assert.equal(answer.success, success, JSON.stringify(card));
      assert.equal(typeof answer.messsage, 'string');
      if (success) assert.equal(answer.money, money + 1000);
      money = answer.money;
    }
    peer.lobby('transaction_log');
    assert.equal((await peer.next('transaction_log')).card_recharge.length, 1);

    peer.lobby('read_user_message', { id: withCard.id });
    assert.equal((await peer.next('unread_message')).count, 1);
  });

  await t.test('a gift exchange takes its fee, logs it and mails the card', async () => {
    peer.lobby('gift_info');
    const gift = (await peer.next('gift_info')).content[0];
    peer.lobby('gift_exchange', { id: gift.id });
    const answer = await peer.next('gift_exchange');
    assert.equal(answer.success, true);
    assert.equal(answer.money_change, -gift.fee);
    assert.equal((await peer.next('unread_message')).count, 2);
    peer.lobby('gift_exchange', { id: 99999 });
    assert.equal((await peer.next('gift_exchange')).success, false);
    const history = async () => {
      peer.lobby('giftexchange_log');
      const [entry] = (await peer.next('giftexchange_log')).array;
      assert.deepEqual(Object.keys(entry).sort(), ['des', 'gen_date', 'id', 'state']);
      assert.equal(entry.des, gift.des);
      return entry.state;
    };
    assert.equal(await history(), 0, 'new until its letter is opened');

    peer.lobby('get_user_message');
    const letter = (await peer.next('get_user_message')).content[0];
    peer.lobby('read_user_message', { id: letter.id });
    await peer.next('unread_message');
    assert.equal(await history(), 1, 'seen');

    // The mailed card recharges once.
    const { card_pin: pin, card_code: serial, type } = letter.extras;
    assert.equal(letter.extras.card_amount, gift.money);
    for (const expected of [true, false]) {
      peer.lobby('recharge_card', { card_pin: pin, card_code: serial, type });
      const recharged = await peer.next('recharge_card');
      assert.equal(recharged.success, expected, recharged.messsage);
      if (expected) assert.equal(recharged.money, answer.money + gift.money / 10);
    }
    assert.equal(await history(), 4, 'spent');
  });

  await t.test('profile statistics and information updates', async () => {
    friend.lobby('get_user_statistic', { name: peer.name });
    const stats = await friend.next('get_user_statistic');
    for (const key of ['id', 'money', 'level', 'challenge_win', 'challenge_lost', 'quickplay_money_win',
      'quickplay_money_lost', 'challenge_money_win', 'challenge_money_lost', 'fish_dead']) assert.equal(typeof stats[key], 'number', key);
    const cases = [
      [{ title: 'abc' }, false, 'title'],
      [{ title: 'Ngọc Lan' }, true, 'title'],
      [{ avatar: 'http://127.0.0.1/x.png' }, true, 'avatar'],
    ];
    for (const [change, success, field] of cases) {
      peer.lobby('update_info', { array: change });
      const answer = await peer.next('update_info');
      assert.equal(answer.success, success, JSON.stringify(change));
      assert.equal(answer.field, field);
    }
    peer.lobby('user_info', {});
    assert.equal((await peer.next('user_info')).title, 'Ngọc Lan');
  });

  await t.test('an invite code is confirmed once, not one\'s own, and both players\' new state follows', async () => {
    peer.lobby('user_info', {});
    const before = await peer.next('user_info');
    const friendBefore = friend.user.money;
    const cases = [[peer.user.invite_code, false], ['NOPE', false], [friend.user.invite_code, true], [friend.user.invite_code, false]];
    for (const [code, success] of cases) {
      peer.lobby('confirm_invite_code', { invite_code: code });
      assert.equal((await peer.next('confirm_invite_code')).success, success, code);
    }
    const after = await peer.next('user_info');
    assert.equal(after.c_c_i_c, false);
    assert.equal(after.money, before.money + 2000);
    assert.equal((await friend.next('user_info')).money, friendBefore + 2000);
    assert.ok(await peer.none('user_info'), 'a refusal changes nothing');
  });

  await t.test('challenge rooms are listed by fee and found for the player', async () => {
    peer.lobby('challenge_list_room');
    const all = (await peer.next('challenge_list_room')).array;
    assert.equal(all.length, 12);
    peer.lobby('challenge_list_room', { table_fee: 5000 });
    const some = (await peer.next('challenge_list_room')).array;
    assert.ok(some.length > 0 && some.every((r) => r.table_fee === 5000 && r.max_player === 4));
    peer.lobby('challenge_find_room');
    const found = await peer.next('challenge_find_room');
    assert.ok(all.some((r) => r.name === found.room && r.index === found.index && r.table_fee === found.table_fee));
  });
});
