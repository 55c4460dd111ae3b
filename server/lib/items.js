'use strict';
// Items of a quick-play or free-play room: dropped by killed fish, used by their owner,
// announced to the room, their hits reported by the owner and paid, then ended.

const { ITEMS, ITEM_KILL_CHANCE, MERMAID_KINDS, GUN_COST, ROOM_FISH_CAP } = require('./catalog');
const { md5 } = require('./md5');
const { payoutKey } = require('./modes');
const read = require('./read');

const BOMB = 1;
const GOLD_X2 = 2;
const GOLD_X3 = 3;
const FREEZE = 4;
const NET = 5;
const LOCK = 6;
const TORPEDO = 7;
const LASER = 8;
const HITTING_TYPES = [BOMB, NET, TORPEDO, LASER, 9];

function createItems(room) {
  const { random, options, log } = room.ctx;
  const held = new Map(); // item id -> {owner, type}
  const active = new Map(); // item id -> {owner, type, timer, reported: Set of fish uids}
  let serial = 0;

  function maybeDrop(player, fish) {
    if (random.next() >= options.itemRate) return;
    serial += 1;
    const id = `${room.index}i${serial}`;
    const type = random.int(1, ITEMS.length);
    held.set(id, { owner: player, type });
    room.broadcast('pick_up_item', { item_id: id, item_type: type, name: player.name, seat: player.seat, fish_id: fish.uid });
  }

  function refuse(player, itemId, message) {
    log.info(`${player.name}: use_item ${itemId} refused: ${message}`);
    room.push(player, 'use_item', { success: false, item_id: itemId ?? '', messsage: message });
  }

  // The extras an item type needs, or null when they are missing or of the wrong kind.
  function extrasFor(type, body) {
    const extras = body.extras === undefined ? {} : read.object(body, 'extras');
    if (!extras) return null;
    if (type === LOCK) {
      const fishId = read.text(extras, 'fish_id');
      return fishId !== undefined && room.fishery.alive(fishId) ? { fish_id: fishId } : null;
    }
    if (type === TORPEDO || type === LASER) {
      const vx = read.number(extras, 'vx');
      const vy = read.number(extras, 'vy');
      return vx !== undefined && vy !== undefined ? { vx, vy } : null;
    }
    return {};
  }

  function use(player, body) {
    const itemId = read.text(body, 'item_id');
    const sign = read.text(body, 'sign');
    const item = itemId === undefined ? undefined : held.get(itemId);
    if (!player.entered || !item || item.owner !== player) {
      refuse(player, itemId, 'Bạn không có vật phẩm này');
      return;
    }
    if (sign !== md5(itemId + player.session.secretKey)) {
      refuse(player, itemId, 'Chữ ký không hợp lệ');
      return;
    }
    const extras = extrasFor(item.type, body);
    if (!extras) {
      refuse(player, itemId, 'Không dùng được vật phẩm lúc này');
      return;
    }
    held.delete(itemId);
    const kind = ITEMS[item.type - 1];
    const effect = { owner: player, type: item.type, reported: new Set(), timer: null };
    effect.timer = setTimeout(() => end(itemId), kind.duration * 1000);
    active.set(itemId, effect);
    if (item.type === GOLD_X2) player.boost = 2;
    if (item.type === GOLD_X3) player.boost = 3;
    room.broadcast('use_item', {
      success: true, item_id: itemId, item_type: item.type, item_time_effect: kind.duration,
      name: player.name, seat: player.seat, messsage: '', extras,
    });
    if (item.type === FREEZE) {
      room.fishery.freeze();
      room.broadcast('change_item_state', { item_state: 1 });
    }
  }

  // The owner reports the fish that the item touched; each fish counts once per item.
  function hit(player, body) {
    const itemId = read.text(body, 'item_id');
    const fishIds = read.textList(body, 'fish_list', ROOM_FISH_CAP);
    const sign = read.text(body, 'sign');
    const effect = itemId === undefined ? undefined : active.get(itemId);
    if (!effect || effect.owner !== player || !HITTING_TYPES.includes(effect.type) || !fishIds) {
      log.info(`${player.name}: fire_hit_item ignored`);
      return;
    }
    if (sign !== md5(itemId + player.session.secretKey)) {
      log.warn(`${player.name}: fire_hit_item with a bad signature ignored`);
      return;
    }
    const stake = GUN_COST[player.gunId - 1] * player.boost;
    const chance = options.killRate === null ? ITEM_KILL_CHANCE[effect.type] : options.killRate;
    const killed = [];
    let total = 0;
    for (const uid of fishIds) {
      if (effect.reported.has(uid)) continue;
      effect.reported.add(uid);
      const fish = room.fishery.alive(uid);
      if (!fish || (effect.type === NET && !MERMAID_KINDS.includes(fish.type))) continue;
      if (random.next() >= chance) continue;
      const payout = room.kill(player, fish, stake);
      total += payout;
      killed.push({ fish_id: uid, money: payout });
    }
    if (killed.length === 0) return;
    room.broadcast('fish_dead_item', {
      item_id: itemId, seat: player.seat, [payoutKey(room.mode)]: total, money: player.account.money,
      gold: player.account.gold, name: player.name, fish_list: killed,
    });
  }

  function confirm(player, body) {
    const itemId = read.text(body, 'item_id');
    const effect = itemId === undefined ? undefined : active.get(itemId);
    if (!effect || effect.owner !== player) {
      log.info(`${player.name}: confirm_item_time_out for unknown item ignored`);
      return;
    }
    end(itemId);
  }

  function end(itemId) {
    const effect = active.get(itemId);
    if (!effect) return;
    clearTimeout(effect.timer);
    active.delete(itemId);
    if (effect.type === GOLD_X2 || effect.type === GOLD_X3) effect.owner.boost = 1;
    room.broadcast('item_time_out', {
      item_id: itemId, item_type: effect.type, name: effect.owner.name, seat: effect.owner.seat,
      extras: { player_bonus_coin: 0, lock_target: effect.type === LOCK },
    });
  }

  // A leaving player's running items end and the items held are lost.
  function endAllOf(player) {
    for (const [id, effect] of active) if (effect.owner === player) end(id);
    for (const [id, item] of held) if (item.owner === player) held.delete(id);
  }

  function heldBy(player) {
    return [...held].filter(([, item]) => item.owner === player).map(([id, item]) => ({ item_id: id, item_type: item.type }));
  }

  function close() {
    for (const effect of active.values()) clearTimeout(effect.timer);
    active.clear();
  }

  return { maybeDrop, use, hit, confirm, endAllOf, heldBy, close };
}

module.exports = { createItems };
