'use strict';
// One sea with up to four seats: who sits where, the fish, shots, hits and payouts.
// Items and challenge matches add their own messages through items.js and match.js.

const { SEATS, GUN_COST, fishByKind } = require('./catalog');
const { md5 } = require('./md5');
const { QUICK, CHALLENGE, FREE, balanceKey, payoutKey } = require('./modes');
const { createFishery } = require('./fishery');
const { createItems } = require('./items');
const { createMatch } = require('./match');
const read = require('./read');

const MAX_OPEN_BULLETS = 200; // older unreported bullets of a player are forgotten
// A seat named to a player by quick play, free play or a challenge search stays theirs this
// long, for the join that follows: two players asking at once are never sent to one last seat.
const PROMISE_MS = 10000;
const OUT_OF_MONEY = 'Bạn không đủ tiền để bắn, hãy nạp thêm!';

function levelFor(exp) {
  return 1 + Math.floor(Math.sqrt(exp / 200));
}

class Room {
  constructor(ctx, { mode, name, index, tableFee }) {
    this.ctx = ctx;
    this.mode = mode;
    this.name = name;
    this.index = index;
    this.tableFee = tableFee;
    this.seats = new Array(SEATS).fill(null);
    this.promised = new Map(); // session -> when the promise of a seat lapses (ms)
    this.bulletSerial = 0;
    this.waveTimer = null;
    this.fishery = createFishery({ random: ctx.random, orbits: ctx.orbits, waveFish: ctx.options.waveFish });
    this.items = mode === CHALLENGE ? null : createItems(this);
    this.match = mode === CHALLENGE ? createMatch(this) : null;
  }

  get log() {
    return this.ctx.log;
  }

  players() {
    return this.seats.filter(Boolean);
  }

  entered() {
    return this.players().filter((p) => p.entered);
  }

  // Seats nobody holds or was promised; the seat promised to `session` counts as free for it.
  freeSeats(session = null) {
    const now = Date.now();
    let promisedToOthers = 0;
    for (const [holder, until] of this.promised) {
      if (until < now) this.promised.delete(holder);
      else if (holder !== session) promisedToOthers += 1;
    }
    return Math.max(0, this.seats.filter((s) => s === null).length - promisedToOthers);
  }

  // Keeps a free seat for `session` until it joins (or the promise lapses).
  promise(session) {
    this.promised.set(session, Date.now() + PROMISE_MS);
  }

  // Holds a seat for a player who joined by name; null when the room is full.
  reserve(session) {
    this.promised.delete(session);
    const seat = this.seats.indexOf(null);
    if (seat < 0) return null;
    const player = {
      session, account: session.account, name: session.account.name, seat, room: this,
      gunId: 1, entered: false, listening: false, bullets: new Map(),
      stay: { change: 0, fish: 0, bullet: 0 },
      inMatch: false, clMoney: 0, clBullets: 0, boost: 1,
    };
    this.seats[seat] = player;
    return player;
  }

  push(player, route, body) {
    this.ctx.sessions.push(player.session, route, body);
  }

  // Sends to everyone watching the sea, optionally leaving one player out.
  broadcast(route, body, except = null) {
    for (const p of this.players()) if (p.listening && p !== except) this.push(p, route, body);
  }

  balance(player) {
    return player.account[balanceKey(this.mode)];
  }

  // Adds to (or takes from) the player's balance in this room's money.
  credit(player, amount) {
    player.account[balanceKey(this.mode)] += amount;
    player.stay.change += amount;
    this.ctx.store.changed();
  }

  describe(player) {
    return {
      name: player.name, title: player.account.title, seat: player.seat, gun_id: player.gunId,
      avatar: player.account.avatar, money: player.account.money, gold: player.account.gold,
      is_host: player === this.entered()[0], level: player.account.level, bet_money: this.tableFee,
      cl_money: player.clMoney, player_state: this.playerState(player),
    };
  }

  // Outside challenge rooms every seat plays.
  playerState(player) {
    return this.match ? this.match.seatState(player) : 1;
  }

  handle(command, player, body) {
    const handler = Object.hasOwn(this.commands, command) ? this.commands[command] : null;
    if (!handler) {
      this.log.warn(`${player.name}: unknown game command ${JSON.stringify(command)}`);
      return;
    }
    handler.call(this, player, body);
  }

  tableInfo(player) {
    player.listening = true;
    const body = {
      table_fee: this.tableFee,
      room_state: this.mode === CHALLENGE ? this.match.state : 1,
      players: this.entered().filter((p) => p !== player).map((p) => this.describe(p)),
      fish_list: this.fishery.onScreen(),
    };
    if (this.mode === CHALLENGE && this.match.state === 1) body.time = this.match.msLeft();
    this.push(player, 'table_info', body);
    this.startWaves();
  }

  enterGame(player) {
    if (player.entered) {
      this.push(player, 'enter_game', { success: false, messsage: 'Bạn đã ngồi vào bàn rồi' });
      return;
    }
    if (this.mode === CHALLENGE && player.account.money < this.tableFee) {
      this.push(player, 'enter_game', { success: false, messsage: 'Bạn không đủ tiền để vào phòng này' });
      this.leave(player, { quiet: true });
      return;
    }
    player.entered = true;
    player.listening = true;
    this.push(player, 'enter_game', {
      seat: player.seat, gun_id: player.gunId, bet_money: this.tableFee, cl_money: player.clMoney,
      cl_amount_bullet: this.ctx.options.challengeBullets, player_state: this.playerState(player),
    });
    this.broadcast('new_player_enter', { seat: player.seat, player: this.describe(player) }, player);
    if (this.match) this.match.playersChanged();
    this.startWaves();
  }

  changeGun(player, body) {
    const gunId = read.int(body, 'gun_id');
    if (!player.entered || gunId === undefined || gunId < 1 || gunId > GUN_COST.length) {
      this.log.info(`${player.name}: refused gun ${JSON.stringify(body.gun_id)}`);
      this.push(player, 'change_gun', { success: false, messsage: 'Súng không hợp lệ' });
      return;
    }
    player.gunId = gunId;
    this.broadcast('change_gun', { success: true, gun_id: gunId, name: player.name, seat: player.seat });
  }

  refuseFire(player, message) {
    this.push(player, 'fire', { success: false, messsage: message });
  }

  fire(player, body) {
    const vx = read.number(body, 'vx');
    const vy = read.number(body, 'vy');
    const extras = body.extras === undefined ? undefined : read.object(body, 'extras');
    if (!player.entered || vx === undefined || vy === undefined || (body.extras !== undefined && !extras)) {
      this.log.info(`${player.name}: malformed or early fire ignored`);
      return;
    }
    const cost = GUN_COST[player.gunId - 1];
    if (this.mode === CHALLENGE) {
      if (!this.match.canFire(player)) {
        this.refuseFire(player, 'Trận đấu chưa bắt đầu');
        return;
      }
      if (player.clBullets <= 0) {
        this.refuseFire(player, 'Bạn đã hết đạn');
        return;
      }
      player.clBullets -= 1;
    } else {
      if (this.balance(player) < cost) {
        this.refuseFire(player, OUT_OF_MONEY);
        return;
      }
      this.credit(player, -cost);
      player.stay.bullet += cost;
    }
    this.bulletSerial += 1;
    const bulletId = `${this.index}b${this.bulletSerial}`;
    player.bullets.set(bulletId, cost);
    if (player.bullets.size > MAX_OPEN_BULLETS) player.bullets.delete(player.bullets.keys().next().value);
    const shot = {
      bullet_id: bulletId, seat: player.seat, money: player.account.money, gold: player.account.gold,
      speed: { vx, vy }, coin: cost, player: player.name, gun_id: player.gunId,
      cl_money: player.clMoney, cl_amount_bullet: player.clBullets,
    };
    if (extras && typeof extras.fish_id === 'string') shot.extras = { fish_id: extras.fish_id };
    this.push(player, 'fire', shot);
    this.broadcast('player_fire', shot, player);
    this.gainExperience(player, cost);
    if (this.match) this.match.shotFired();
  }

  fireHit(player, body) {
    const bulletId = read.text(body, 'bullet_id');
    const fishId = read.text(body, 'fish_id');
    const sign = read.text(body, 'sign');
    if (bulletId === undefined || fishId === undefined || sign === undefined) {
      this.log.info(`${player.name}: malformed fire_hit ignored`);
      return;
    }
    if (sign !== md5(bulletId + fishId + player.session.secretKey)) {
      this.log.warn(`${player.name}: fire_hit with a bad signature ignored`);
      return;
    }
    const cost = player.bullets.get(bulletId);
    if (cost === undefined) {
      this.log.info(`${player.name}: fire_hit for unknown or spent bullet ${bulletId} ignored`);
      return;
    }
    player.bullets.delete(bulletId);
    const fish = this.fishery.alive(fishId);
    if (!fish) {
      this.log.info(`${player.name}: fire_hit on dead or unknown fish ${fishId} ignored`);
      return;
    }
    if (this.ctx.random.next() >= this.killChance(fish.type)) return;
    const payout = this.kill(player, fish, cost * player.boost);
    this.broadcast('fish_dead', {
      fish_dead: true, fish_id: fish.uid, bullet_id: bulletId, seat: player.seat, [payoutKey(this.mode)]: payout,
      money: player.account.money, gold: player.account.gold, name: player.name,
      cl_money: player.clMoney, cl_amount_bullet: player.clBullets,
    });
    if (this.items) this.items.maybeDrop(player, fish);
  }

  killChance(kind) {
    const forced = this.ctx.options.killRate;
    return forced === null ? Math.min(1, 0.9 / fishByKind(kind).value) : forced;
  }

  // Marks the fish dead and pays its value times the stake; returns the payout.
  kill(player, fish, stake) {
    this.fishery.kill(fish);
    const payout = fishByKind(fish.type).value * stake;
    player.account.stats.fish_dead += 1;
    if (this.mode === CHALLENGE) {
      player.clMoney += payout;
    } else {
      this.credit(player, payout);
      player.stay.fish += payout;
      if (this.mode === QUICK) player.account.stats.quickplay_money_win += payout;
    }
    return payout;
  }

  gainExperience(player, amount) {
    const account = player.account;
    account.exp += amount;
    const level = levelFor(account.exp);
    if (level > account.level) {
      account.level = level;
      this.broadcast('level_up', { level, name: player.name, seat: player.seat });
    }
    this.ctx.store.changed();
  }

  // A bullet that left the sea without a hit can hit nothing more.
  bulletGone(player, body) {
    const bulletId = read.text(body, 'bullet_id');
    if (bulletId === undefined) {
      this.log.info(`${player.name}: malformed fire_out_of_game ignored`);
      return;
    }
    player.bullets.delete(bulletId);
  }

  standUp(player) {
    this.push(player, 'stand_up', { success: true, messsage: '' });
    this.leave(player, { summary: true });
  }

  leaveRoom(player) {
    this.leave(player, {});
    this.push(player, 'leave_room', { success: true, messsage: '', reason: 0 });
  }

  // Frees the player's seat. summary: send the stay's totals first (quick and free play).
  leave(player, { summary = false, quiet = false } = {}) {
    if (this.seats[player.seat] !== player) return;
    if (summary && this.mode !== CHALLENGE) this.sendSummary(player);
    if (this.items) this.items.endAllOf(player);
    this.seats[player.seat] = null;
    player.session.player = null;
    if (this.mode === QUICK && player.stay.change < 0) player.account.stats.quickplay_money_lost -= player.stay.change;
    if (player.entered && !quiet) this.broadcast('player_leave', { seat: player.seat, name: player.name });
    if (this.match) this.match.playersChanged(player);
    if (this.players().length === 0) this.stopWaves();
    this.ctx.store.changed();
  }

  sendSummary(player) {
    const prefix = this.mode === FREE ? 'gold' : 'money';
    this.push(player, this.mode === FREE ? 'fl_total_result' : 'ql_total_result', {
      [prefix]: this.balance(player),
      [`${prefix}_change`]: player.stay.change,
      [`${prefix}_fish`]: player.stay.fish,
      [`${prefix}_bullet`]: player.stay.bullet,
      level: player.account.level,
    });
  }

  wavesAllowed() {
    return this.players().some((p) => p.listening) && (!this.match || this.match.state === 1);
  }

  startWaves() {
    if (this.waveTimer || !this.wavesAllowed()) return;
    const wave = () => {
      if (!this.wavesAllowed()) {
        this.stopWaves();
        return;
      }
      const fishList = this.fishery.spawnWave();
      if (fishList.length > 0) this.broadcast('new_fish_enter', { fish_list: fishList });
    };
    this.waveTimer = setInterval(wave, this.ctx.options.waveSeconds * 1000);
    wave();
  }

  stopWaves() {
    clearInterval(this.waveTimer);
    this.waveTimer = null;
  }

  close() {
    this.stopWaves();
    if (this.match) this.match.close();
    if (this.items) this.items.close();
  }

  snapshot() {
    return {
      name: this.name, mode: this.mode, index: this.index, table_fee: this.tableFee,
      state: this.match ? this.match.state : 1,
      seats: this.players().map((p) => ({
        seat: p.seat, name: p.name, entered: p.entered, gun_id: p.gunId, money: p.account.money,
        gold: p.account.gold, cl_money: p.clMoney, cl_amount_bullet: p.clBullets, in_match: p.inMatch,
        items: this.items ? this.items.heldBy(p) : [],
      })),
      fish: this.fishery.list().map((f) => ({ uid: f.uid, type: f.type, orbit: f.orbit, dead: f.dead })),
    };
  }
}

Room.prototype.commands = {
  table_info: Room.prototype.tableInfo,
  enter_game: Room.prototype.enterGame,
  change_gun: Room.prototype.changeGun,
  fire: Room.prototype.fire,
  fire_hit: Room.prototype.fireHit,
  fire_out_of_game: Room.prototype.bulletGone,
  stand_up: Room.prototype.standUp,
  leave_room: Room.prototype.leaveRoom,
  use_item(player, body) { if (this.items) this.items.use(player, body); },
  fire_hit_item(player, body) { if (this.items) this.items.hit(player, body); },
  confirm_item_time_out(player, body) { if (this.items) this.items.confirm(player, body); },
};

module.exports = { Room, levelFor };
