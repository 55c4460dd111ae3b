'use strict';
// Lobby requests ("room.lobbyHandler.<command>"). Each answers with a push of the same name.

const catalog = require('./catalog');
const { createExchange } = require('./exchange');
const { QUICK, FREE } = require('./modes');
const read = require('./read');

const TOP_RICH_SIZE = 20;
const MIN_TITLE_BYTES = 4;
const MAX_TITLE_BYTES = 20;

function createLobby(ctx) {
  const { store, rooms, sessions, log } = ctx;
  const exchange = createExchange(ctx);
  const push = (session, route, body) => sessions.push(session, route, body);

  function unreadCount(account) {
    return account.messages.filter((m) => m.state !== 1).length;
  }

  function lobbyInfo() {
    return {
      banner_link: `${ctx.urls.http}/fanpage`,
      banner_text: catalog.BANNER_TEXT,
      payment_permission: true,
      cashout_permission: true,
      payment_method: ['card'],
      rule_cashout: `${ctx.urls.http}/config/rule_doithuong.txt`,
      gun: catalog.GUN_COST.map((coin, i) => ({ gun_id: i + 1, coin })),
      table_fee: catalog.TABLE_FEES.map(String),
      item: catalog.ITEMS.map((it) => ({ id: it.id, name: it.name, item_time_effect: it.duration, des: it.des })),
      card: { telco: catalog.TELCOS, exchange_rate: catalog.EXCHANGE_RATES.map((r) => ({ money_in_game: r.money_in_game })) },
    };
  }

  function pushUserInfo(session) {
    const a = session.account;
    push(session, 'user_info', {
      name: a.name, title: a.title, money: a.money, gold: a.gold, secret_key: session.secretKey,
      avatar: a.avatar, level: a.level, invite_code: a.inviteCode, c_c_i_c: a.invitedBy === null,
    });
  }

  function userInfo(session) {
    const a = session.account;
    pushUserInfo(session);
    push(session, 'lobby_info', lobbyInfo());
    push(session, 'unread_message', { count: unreadCount(a) });
  }

  function playRoom(session, mode) {
    const command = mode === QUICK ? 'quickplay' : 'freeplay';
    const a = session.account;
    if (mode === FREE && a.gold < catalog.GUN_COST[0]) {
      a.gold += catalog.FREE_PLAY_REFILL;
      store.changed();
    }
    if (mode === QUICK && a.money < catalog.GUN_COST[0]) {
      push(session, command, { success: false, messsage: 'Bạn không đủ tiền để chơi, hãy nạp thêm!' });
      return;
    }
    push(session, command, { room: rooms.roomFor(mode, session).name });
  }

  function challengeList(session, body) {
    const fee = body.table_fee === undefined ? undefined : read.int(body, 'table_fee');
    if (body.table_fee !== undefined && fee === undefined) log.info('challenge_list_room with a bad table_fee; listing all');
    push(session, 'challenge_list_room', { array: rooms.challengeList(fee) });
  }

  function challengeFind(session) {
    const room = rooms.findChallenge(session.account.money, session);
    if (!room) {
      push(session, 'challenge_find_room', { success: false, messsage: 'Không tìm thấy phòng phù hợp' });
      return;
    }
    push(session, 'challenge_find_room', { index: room.index, table_fee: room.tableFee, room: room.name });
  }

  function topRich(session) {
    const page = (name, key) => ({
      name,
      array: store.all().sort((x, y) => y[key] - x[key]).slice(0, TOP_RICH_SIZE)
        .map((a) => ({ id: a.id, name: a.name, title: a.title, money: a[key], avatar: a.avatar })),
    });
    push(session, 'top_rich', { success: true, content: [page('Top kim cương', 'money'), page('Top vàng', 'gold')] });
  }

  function fishInfo(session) {
    push(session, 'fish_info', { success: true, content: catalog.FISH.map((f) => ({ name: f.name, money: f.value, id: f.kind })) });
  }

  function giftInfo(session) {
    push(session, 'gift_info', { success: true, content: catalog.GIFTS });
  }

  function giftExchange(session, body) {
    const a = session.account;
    const gift = catalog.GIFTS.find((g) => g.id === read.int(body, 'id'));
    if (!gift) {
      push(session, 'gift_exchange', { success: false, messsage: 'Quà không tồn tại' });
      return;
    }
    if (a.money < gift.fee) {
      push(session, 'gift_exchange', { success: false, messsage: 'Bạn không đủ kim cương để đổi quà này' });
      return;
    }
    exchange.exchange(a, gift);
    push(session, 'gift_exchange', { success: true, messsage: `Đổi thành công ${gift.des}`, money_change: -gift.fee, money: a.money });
    push(session, 'unread_message', { count: unreadCount(a) });
  }

  function giftExchangeLog(session) {
    push(session, 'giftexchange_log', { array: exchange.history(session.account) });
  }

  function rechargeCard(session, body) {
    const a = session.account;
    const pin = read.text(body, 'card_pin', 64);
    const serial = read.text(body, 'card_code', 64);
    const type = read.text(body, 'type', 32);
    const testCard = catalog.TEST_CARDS.find((c) => c.pin === pin && c.serial === serial && c.type === type);
    const denomination = testCard ? testCard.denomination : exchange.spend(type, serial, pin);
    if (denomination === null) {
      push(session, 'recharge_card', { success: false, messsage: 'Thẻ không hợp lệ hoặc đã được sử dụng', money: a.money });
      return;
    }
    const rate = catalog.EXCHANGE_RATES.find((r) => r.denomination === denomination);
    a.money += rate.money_in_game;
    a.rechargeLog.unshift({ des: `${type} ${denomination}`, time: Date.now() });
    store.changed();
    push(session, 'recharge_card', { success: true, messsage: `Nạp thẻ thành công, bạn nhận được ${rate.money_in_game} kim cương`, money: a.money });
  }

  function transactionLog(session) {
    push(session, 'transaction_log', { card_recharge: session.account.rechargeLog });
  }

  function systemMessages(session) {
    const date = Date.now();
    push(session, 'get_system_message', {
      success: true,
      content: catalog.SYSTEM_MESSAGES.map((m) => ({ ...m, gen_date: date, state: 0, type: 0, partner: 'reefaandroid' })),
    });
  }

  function userMessages(session) {
    push(session, 'get_user_message', { success: true, content: session.account.messages });
  }

  function readMessage(session, body) {
    const a = session.account;
    const message = a.messages.find((m) => m.id === read.int(body, 'id'));
    if (!message) {
      log.info(`${a.name}: read_user_message for an unknown id ignored`);
      return;
    }
    message.state = 1;
    exchange.letterRead(a, message);
    store.changed();
    push(session, 'unread_message', { count: unreadCount(a) });
  }

  function statistic(session, body) {
    const a = store.find(read.text(body, 'name', 64));
    if (!a) {
      push(session, 'get_user_statistic', { success: false, messsage: 'Không tìm thấy người chơi' });
      return;
    }
    push(session, 'get_user_statistic', {
      id: a.id, name: a.name, title: a.title, avatar: a.avatar, money: a.money, level: a.level, ...a.stats,
    });
  }

  function updateInfo(session, body) {
    const a = session.account;
    const change = read.object(body, 'array') || {};
    const title = read.text(change, 'title', 64);
    const avatar = read.text(change, 'avatar', 512);
    const answer = (success, field, value, messsage) => push(session, 'update_info', { success, messsage, field, value });
    if (title !== undefined) {
      const size = Buffer.byteLength(title, 'utf8');
      if (size < MIN_TITLE_BYTES || size > MAX_TITLE_BYTES) {
        answer(false, 'title', a.title, 'Tên hiển thị phải dài từ 4 đến 20 ký tự');
        return;
      }
      a.title = title;
      store.changed();
      answer(true, 'title', title, 'Đổi tên thành công');
    } else if (avatar !== undefined) {
      a.avatar = avatar;
      store.changed();
      answer(true, 'avatar', avatar, 'Đổi ảnh đại diện thành công');
    } else {
      answer(false, '', '', 'Yêu cầu không hợp lệ');
    }
  }

  function confirmInvite(session, body) {
    const a = session.account;
    const code = read.text(body, 'invite_code', 32);
    const inviter = code === undefined ? null : store.byInviteCode(code.trim().toUpperCase());
    const answer = (success, messsage) => push(session, 'confirm_invite_code', { success, messsage });
    if (a.invitedBy !== null) return answer(false, 'Bạn đã nhập mã mời rồi');
    if (!inviter) return answer(false, 'Mã mời không tồn tại');
    if (inviter === a) return answer(false, 'Không thể nhập mã mời của chính bạn');
    a.invitedBy = inviter.name;
    a.money += catalog.INVITE_BONUS;
    inviter.money += catalog.INVITE_BONUS;
    store.changed();
    answer(true, `Nhập mã thành công, bạn và ${inviter.title} nhận được ${catalog.INVITE_BONUS} kim cương`);
    // Both balances changed, and the code can no longer be entered.
    pushUserInfo(session);
    const inviterSession = sessions.find(inviter.name);
    if (inviterSession) pushUserInfo(inviterSession);
  }

  return {
    user_info: userInfo,
    quickplay: (session) => playRoom(session, QUICK),
    freeplay: (session) => playRoom(session, FREE),
    challenge_list_room: challengeList,
    challenge_find_room: challengeFind,
    top_rich: topRich,
    fish_info: fishInfo,
    gift_info: giftInfo,
    gift_exchange: giftExchange,
    giftexchange_log: giftExchangeLog,
    recharge_card: rechargeCard,
    transaction_log: transactionLog,
    get_system_message: systemMessages,
    get_user_message: userMessages,
    read_user_message: readMessage,
    get_user_statistic: statistic,
    update_info: updateInfo,
    confirm_invite_code: confirmInvite,
  };
}

module.exports = { createLobby };
