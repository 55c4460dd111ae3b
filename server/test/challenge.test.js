'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startServer, guest, enterRoom, admin, shoot } = require('./helpers');

test('a challenge match from waiting to results', async (t) => {
  const server = await startServer(['--kill-rate', '1', '--challenge-min-players', '2', '--prepare-seconds', '1',
    '--match-seconds', '2', '--result-seconds', '1', '--challenge-bullets', '3']);
  t.after(() => server.stop());
  const winner = await guest(server);
  const loser = await guest(server);
  const late = await guest(server);
  t.after(() => [winner, loser, late].forEach((p) => p.close()));
  const fee = 1000;
  const room = 'cl_1';

  const first = await enterRoom(winner, room);
  assert.equal(first.table.room_state, 0, 'one player waits');
  assert.equal(first.entered.player_state, 3, 'idle, not waiting for a match to end: none runs');
  assert.equal(first.entered.bet_money, fee);
  winner.game('fire', { vx: 1, vy: 1 });
  assert.equal((await winner.next('fire')).success, false, 'no shots before the match');

  const second = await enterRoom(loser, room);
  assert.equal(second.entered.player_state, 3);
  assert.equal((await winner.next('new_player_enter')).player.player_state, 3);
  assert.equal((await winner.next('prepare_new_match')).time, 1000);
  assert.equal((await loser.next('start')).time, 2000);
  await winner.next('start');

  const joined = await enterRoom(late, room);
  assert.equal(joined.table.room_state, 1);
  assert.ok(joined.table.time > 0 && joined.table.time <= 2000, 'a player arriving mid-match sees the clock');
  assert.equal(joined.entered.player_state, 0, 'and waits for the next match');

  const fish = (await winner.next('new_fish_enter')).fish_list[0];
  const shot = await shoot(winner, fish);
  assert.equal(shot.cl_amount_bullet, 2);
  const dead = await winner.next('fish_dead');
  assert.equal(dead.cl_money, dead.delta_money);
  assert.equal(dead.cl_amount_bullet, 2);

  const result = await loser.next('cl_finish_match');
  const resultsShown = Date.now();
  assert.equal(result.time, 1000);
  assert.deepEqual(result.rank.map((r) => [r.name, r.index]), [[winner.name, 1], [loser.name, 2]]);
  assert.equal(result.rank[0].cl_money, dead.cl_money);
  assert.deepEqual(result.delta_money, [{ name: winner.name, seat: first.entered.seat, money_change: 2 * fee }]);
  const balances = Object.fromEntries(result.players.map((p) => [p.name, p.money]));
  assert.equal(balances[winner.name], winner.user.money + fee);
  assert.equal(balances[loser.name], loser.user.money - fee);

  // All three are seated now, so the next match is prepared for them once the results are over.
  await late.next('prepare_new_match');
  assert.ok(Date.now() - resultsShown >= result.time - 50, 'the next match waits for the results');
  late.game('stand_up');
  assert.equal((await late.next('stand_up')).success, true);
  await winner.next('player_leave');

  winner.lobby('get_user_statistic', { name: winner.name });
  const stats = await winner.next('get_user_statistic');
  assert.equal(stats.challenge_win, 1);
  assert.equal(stats.challenge_money_win, fee);
  const state = (await admin(server, 'state')).body;
  assert.deepEqual(state.rooms.find((r) => r.name === room).seats.map((s) => s.name).sort(), [winner.name, loser.name].sort());
});

test('results stay as long as the client shows its result cards', async (t) => {
  const clientResultMs = 10000;
  const server = await startServer(['--prepare-seconds', '1', '--match-seconds', '1']);
  t.after(() => server.stop());
  const peers = [await guest(server), await guest(server)];
  t.after(() => peers.forEach((p) => p.close()));
  for (const peer of peers) await enterRoom(peer, 'cl_3');
  assert.equal((await peers[0].next('cl_finish_match')).time, clientResultMs);
});

test('a match ends early when every player has spent their bullets', async (t) => {
  const server = await startServer(['--prepare-seconds', '1', '--match-seconds', '60', '--challenge-bullets', '1']);
  t.after(() => server.stop());
  const peers = [await guest(server), await guest(server)];
  t.after(() => peers.forEach((p) => p.close()));
  for (const peer of peers) await enterRoom(peer, 'cl_2');
  await Promise.all(peers.map((p) => p.next('start')));
  const started = Date.now();
  for (const peer of peers) {
    peer.game('fire', { vx: 1, vy: 1 });
    assert.equal((await peer.next('fire')).cl_amount_bullet, 0);
  }
  peers[0].game('fire', { vx: 1, vy: 1 });
  assert.match((await peers[0].next('fire')).messsage, /hết đạn/);
  await peers[0].next('cl_finish_match');
  assert.ok(Date.now() - started < 4000);
});
