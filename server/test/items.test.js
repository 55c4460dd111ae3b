'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startServer, guest, seat, enterRoom, shoot, md5 } = require('./helpers');

const HITTING = [1, 7, 8, 9];

test('items from drop to time-out', async (t) => {
  const server = await startServer(['--kill-rate', '1', '--item-rate', '1']);
  t.after(() => server.stop());
  const owner = await guest(server);
  const other = await guest(server);
  t.after(() => { owner.close(); other.close(); });
  const { room } = await seat(owner);
  await enterRoom(other, room);

  // Kill fish until the owner holds an item that hits fish and one more of any kind.
  const held = [];
  const targets = [];
  while (held.length < 8 && !(held.some((i) => HITTING.includes(i.item_type)) && held.length >= 3)) {
    if (targets.length === 0) targets.push(...(await owner.next('new_fish_enter')).fish_list);
    const fish = targets.shift();
    await shoot(owner, fish);
    const drop = await owner.next('pick_up_item');
    assert.equal(drop.fish_id, fish.uid);
    assert.equal(drop.seat, (await other.next('pick_up_item')).seat);
    assert.ok(drop.item_type >= 1 && drop.item_type <= 9);
    held.push(drop);
  }
  const sign = (id) => md5(id + owner.user.secret_key);
  const extrasFor = (item, fish) => {
    if (item.item_type === 6) return { fish_id: fish.uid };
    if (item.item_type === 7 || item.item_type === 8) return { vx: 300, vy: 900 };
    return undefined;
  };

  await t.test('a use with a bad signature, of a stranger\'s item or of an unknown id is refused', async () => {
    const item = held[0];
    owner.game('use_item', { item_id: item.item_id, sign: md5(`${item.item_id}nope`) });
    other.game('use_item', { item_id: item.item_id, sign: md5(item.item_id + other.user.secret_key) });
    owner.game('use_item', { item_id: 'i-999', sign: sign('i-999') });
    owner.game('use_item', { item_id: 5, sign: sign('5') });
    for (const peer of [owner, other, owner, owner]) assert.equal((await peer.next('use_item')).success, false);
  });

  const item = held.find((i) => HITTING.includes(i.item_type));
  const fishNow = (await owner.next('new_fish_enter')).fish_list;

  await t.test('a used item is announced, its hits paid once, and it ends on confirmation', async () => {
    const extras = extrasFor(item, fishNow[0]);
    owner.game('use_item', { item_id: item.item_id, sign: sign(item.item_id), ...(extras && { extras }) });
    const used = await other.next('use_item');
    assert.equal(used.success, true);
    assert.equal(used.item_type, item.item_type);
    assert.equal(used.seat, item.seat);
    const uids = fishNow.map((f) => f.uid);
    // A report may list as many fish as the client's room holds (300), gone ones included.
    const listing = (count) => [...uids, ...Array.from({ length: count - uids.length }, (_, i) => `gone${i}`)];
    owner.game('fire_hit_item', { item_id: item.item_id, fish_list: uids, sign: md5(`${item.item_id}bad`) });
    owner.game('fire_hit_item', { item_id: item.item_id, fish_list: listing(301), sign: sign(item.item_id) });
    assert.ok(await owner.none('fish_dead_item'), 'a bad signature or a list too long is ignored');
    owner.game('fire_hit_item', { item_id: item.item_id, fish_list: listing(300), sign: sign(item.item_id) });
    const dead = await other.next('fish_dead_item');
    assert.deepEqual(dead.fish_list.map((f) => f.fish_id), uids);
    assert.equal(dead.delta_money, dead.fish_list.reduce((sum, f) => sum + f.money, 0));
    owner.game('fire_hit_item', { item_id: item.item_id, fish_list: uids, sign: sign(item.item_id) });
    assert.ok(await owner.none('fish_dead_item'), 'the same fish are not paid twice');
    owner.game('confirm_item_time_out', { item_id: item.item_id });
    const ended = await other.next('item_time_out');
    assert.equal(ended.item_id, item.item_id);
    owner.game('use_item', { item_id: item.item_id, sign: sign(item.item_id) });
    assert.equal((await owner.next('use_item', (m) => m.success === false)).success, false, 'an item is used once');
  });

  await t.test('every other held item can be used with what its kind needs', async () => {
    for (const rest of held.filter((i) => i !== item)) {
      const live = (await owner.next('new_fish_enter')).fish_list[0];
      const extras = extrasFor(rest, live);
      owner.game('use_item', { item_id: rest.item_id, sign: sign(rest.item_id), ...(extras && { extras }) });
      const used = await owner.next('use_item', (m) => m.item_id === rest.item_id);
      assert.equal(used.success, true, `item type ${rest.item_type}`);
      if (rest.item_type === 4) assert.deepEqual(await other.next('change_item_state'), { item_state: 1 });
    }
  });

  await t.test('extras of the wrong kind are refused by the items that need them', async () => {
    const fish = (await owner.next('new_fish_enter')).fish_list[0];
    await shoot(owner, fish);
    const drop = await owner.next('pick_up_item');
    owner.game('use_item', { item_id: drop.item_id, sign: sign(drop.item_id), extras: { vx: 'x' } });
    const answer = await owner.next('use_item', (m) => m.item_id === drop.item_id);
    assert.equal(answer.success, [1, 2, 3, 4, 5, 9].includes(drop.item_type));
  });
});
