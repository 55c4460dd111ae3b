'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startServer, guest, seat, enterRoom, admin, someFish, shoot, md5 } = require('./helpers');

test('a quick-play room session', async (t) => {
  const server = await startServer(['--kill-rate', '1', '--item-rate', '0']);
  t.after(() => server.stop());
  const orbits = await (await fetch(`${server.http}/orbit.json`)).json();
  const alice = await guest(server);
  const bob = await guest(server);
  t.after(() => { alice.close(); bob.close(); });

  const a = await seat(alice);
  assert.equal(a.table.room_state, 1);
  assert.deepEqual(a.table.players, []);
  assert.equal(a.entered.player_state, 1);
  assert.ok(!('success' in a.entered), 'a successful seat answer carries no "success"');

  const b = await seat(bob);
  assert.equal(b.room, a.room, 'the second guest is put in the room that has players');
  assert.deepEqual(b.table.players.map((p) => [p.name, p.seat]), [[alice.name, a.entered.seat]]);
  const arrival = await alice.next('new_player_enter');
  assert.equal(arrival.seat, b.entered.seat);
  assert.equal(arrival.player.name, bob.name);

  await t.test('fish arrive in waves on paths the orbit document has', async () => {
    const wave = await alice.next('new_fish_enter');
    assert.ok(wave.fish_list.length > 0);
    for (const fish of wave.fish_list) {
      assert.ok(fish.type >= 1 && fish.type <= 16);
      assert.ok(fish.orbit.id >= 1 && fish.orbit.id <= orbits.length);
      assert.ok(fish.orbit.point_index < orbits[fish.orbit.id - 1].points.length);
      assert.equal(typeof fish.uid, 'string');
      for (const key of ['offset_x', 'offset_y', 'offset_time', 'start_direct']) assert.equal(typeof fish[key], 'number');
    }
  });

  await t.test('a shot is answered to the shooter and echoed to the others', async () => {
    const before = alice.user.money;
    alice.game('fire', { vx: 100.5, vy: 200 });
    const shot = await alice.next('fire');
    const echo = await bob.next('player_fire');
    assert.equal(shot.money, before - 2);
    assert.deepEqual(shot.speed, { vx: 100.5, vy: 200 });
    assert.equal(echo.bullet_id, shot.bullet_id);
    assert.equal(echo.seat, a.entered.seat);
  });

  await t.test('a hit with a bad signature, a replayed bullet and an unknown fish pay nothing', async () => {
    const fish = await someFish(alice);
    alice.game('fire', { vx: 1, vy: 1 });
    const shot = await alice.next('fire');
    alice.game('fire_hit', { bullet_id: shot.bullet_id, fish_id: fish.uid, sign: md5(`${shot.bullet_id}${fish.uid}wrong`) });
    alice.game('fire_hit', { bullet_id: 'never-fired', fish_id: fish.uid, sign: md5(`never-fired${fish.uid}${alice.user.secret_key}`) });
    alice.game('fire_hit', { bullet_id: shot.bullet_id, fish_id: 'no-fish', sign: md5(`${shot.bullet_id}no-fish${alice.user.secret_key}`) });
    assert.ok(await alice.none('fish_dead'));
    // The bullet was spent on the unknown fish, so even a correct report now pays nothing.
    alice.game('fire_hit', { bullet_id: shot.bullet_id, fish_id: fish.uid, sign: md5(shot.bullet_id + fish.uid + alice.user.secret_key) });
    assert.ok(await alice.none('fish_dead'));
  });

  await t.test('a bullet that left the sea is freed and hits nothing more', async () => {
    const fish = await someFish(alice);
    alice.game('fire', { vx: 1, vy: 1 });
    const shot = await alice.next('fire');
    alice.game('fire_out_of_game', { bullet_id: shot.bullet_id });
    alice.game('fire_hit', { bullet_id: shot.bullet_id, fish_id: fish.uid, sign: md5(shot.bullet_id + fish.uid + alice.user.secret_key) });
    assert.ok(await alice.none('fish_dead'));
  });

  await t.test('a kill pays the shooter once, seen by the whole room', async () => {
    const fish = await someFish(alice);
    const shot = await shoot(alice, fish);
    const dead = await alice.next('fish_dead');
    const seen = await bob.next('fish_dead');
    assert.equal(dead.fish_id, fish.uid);
    assert.equal(dead.seat, a.entered.seat);
    assert.ok(dead.delta_money > 0);
    assert.equal(dead.money, shot.money + dead.delta_money);
    assert.deepEqual(seen, dead);
    // Bob hits the same, now dead, fish: no second payout.
    await shoot(bob, fish);
    assert.ok(await bob.none('fish_dead'));
  });

  await t.test('a gun change is announced; a gun out of range is refused', async () => {
    alice.game('change_gun', { gun_id: 6 });
    assert.deepEqual(await bob.next('change_gun'), { success: true, gun_id: 6, name: alice.name, seat: a.entered.seat });
    for (const gunId of [0, 7, '3', 2.5]) {
      alice.game('change_gun', { gun_id: gunId });
      assert.equal((await alice.next('change_gun', (m) => m.success === false)).success, false);
    }
    alice.game('fire', { vx: 0, vy: 0 });
    assert.equal((await alice.next('fire')).coin, 60);
    for (let shots = 0; shots < 4; shots += 1) {
      alice.game('fire', { vx: 0, vy: 0 });
      await alice.next('fire');
    }
    assert.deepEqual(await bob.next('level_up'), { level: 2, name: alice.name, seat: a.entered.seat });
  });

  await t.test('running out of money refuses the shot with "messsage"', async () => {
    await admin(server, 'money', { user: alice.name, money: 59 });
    alice.game('fire', { vx: 0, vy: 0 });
    const refusal = await alice.next('fire');
    assert.equal(refusal.success, false);
    assert.match(refusal.messsage, /tiền/);
    assert.ok(await bob.none('player_fire'));
    await admin(server, 'money', { user: alice.name, money: 5000 });
  });

  await t.test('chat is relayed to the room as "onChat"', async () => {
    alice.send('chat.chatHandler.send', { id: alice.name, content: 'Chào!', from: alice.name, scope: 2, kind: 1, roomId: a.room });
    const heard = await bob.next('onChat');
    assert.equal(heard.userId, alice.name);
    assert.equal(heard.content, 'Chào!');
  });

  await t.test('standing up sends the summary and frees the seat', async () => {
    bob.game('stand_up');
    const summary = await bob.next('ql_total_result');
    for (const key of ['money', 'money_change', 'money_fish', 'money_bullet', 'level']) assert.equal(typeof summary[key], 'number');
    assert.equal(summary.money_change, summary.money_fish - summary.money_bullet);
    assert.deepEqual(await alice.next('player_leave'), { seat: b.entered.seat, name: bob.name });
    bob.game('leave_room');
    assert.equal((await bob.next('leave_room')).reason, 0);
    const state = (await admin(server, 'state')).body;
    assert.deepEqual(state.rooms.find((r) => r.name === a.room).seats.map((s) => s.name), [alice.name]);
  });
});

test('a room holds four players', async (t) => {
  const server = await startServer();
  t.after(() => server.stop());
  const peers = await Promise.all([1, 2, 3, 4, 5].map(() => guest(server)));
  t.after(() => peers.forEach((p) => p.close()));
  const first = await seat(peers[0]);
  const seats = [first.entered.seat];
  for (const peer of peers.slice(1, 4)) seats.push((await enterRoom(peer, first.room)).entered.seat);
  assert.deepEqual(seats.sort(), [0, 1, 2, 3]);
  peers[4].send('room.gameHandler.joinRoom', { roomName: first.room, password: '' });
  assert.equal((await peers[4].next('join_room')).success, false);
  peers[4].send('room.gameHandler.joinRoom', { roomName: 'ql_999', password: '' });
  assert.equal((await peers[4].next('join_room')).success, false);
  peers[4].lobby('quickplay');
  assert.notEqual((await peers[4].next('quickplay')).room, first.room, 'quick play opens another room when one is full');
});

test('quick play keeps the seat it names for the player it named it to', async (t) => {
  const server = await startServer();
  t.after(() => server.stop());
  const peers = await Promise.all([1, 2, 3, 4, 5].map(() => guest(server)));
  t.after(() => peers.forEach((p) => p.close()));
  const first = await seat(peers[0]);
  for (const peer of peers.slice(1, 3)) await enterRoom(peer, first.room);
  // One seat left: the two who ask before either joins are sent to different rooms.
  peers[3].lobby('quickplay');
  peers[4].lobby('quickplay');
  const [third, fourth] = [await peers[3].next('quickplay'), await peers[4].next('quickplay')];
  assert.equal(third.room, first.room);
  assert.notEqual(fourth.room, first.room);
  assert.equal((await enterRoom(peers[4], fourth.room)).entered.seat, 0);
  assert.equal((await enterRoom(peers[3], third.room)).entered.seat, 3);
});

test('free play counts gold and ends with its own summary', async (t) => {
  const server = await startServer();
  t.after(() => server.stop());
  const peer = await guest(server);
  t.after(() => peer.close());
  const { room } = await seat(peer, 'freeplay');
  assert.match(room, /^fl_/);
  peer.game('fire', { vx: 5, vy: 5 });
  const shot = await peer.next('fire');
  assert.equal(shot.gold, peer.user.gold - 2);
  assert.equal(shot.money, peer.user.money);
  peer.game('stand_up');
  const summary = await peer.next('fl_total_result');
  assert.equal(summary.gold, shot.gold);
  assert.equal(summary.gold_bullet, 2);
});
