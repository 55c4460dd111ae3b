'use strict';
// The same game over every Socket.IO generation the server speaks (--socketio), each met by
// that generation's own client: the gate, a login, the lobby, a seat, a shot and its kill, and
// the server hanging up.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startServer, Peer, guest, seat, someFish, shoot, admin } = require('./helpers');

for (const generation of ['0.9', '2', '4']) {
  test(`the game over Socket.IO ${generation}`, async (t) => {
    const server = await startServer(['--socketio', generation, '--kill-rate', '1']);
    t.after(() => server.stop());
    assert.equal(server.generation, generation);

    await t.test('header characters above U+007F reach the server and come back in the reply id', async () => {
      const gate = new Peer(server.ports.gate, generation);
      t.after(() => gate.close());
      await gate.connected();
      gate.nextId = 0x1fe; // the next request's id is 0x1ff: the characters 48 48 1 255
      const reply = await gate.request('gate.gateHandler.queryEntry', { uid: 'Cá vàng' });
      assert.equal(reply.port, server.ports.connector);
    });

    await t.test('a guest logs in, sits down, shoots and kills', async () => {
      const peer = await guest(server);
      t.after(() => peer.close());
      assert.equal(typeof peer.user.money, 'number');
      const { table } = await seat(peer);
      const fish = await someFish(peer, table);
      const shot = await shoot(peer, fish);
      const dead = await peer.next('fish_dead', (body) => body.fish_id === fish.uid);
      assert.equal(dead.bullet_id, shot.bullet_id);

      const gone = new Promise((resolve) => peer.socket.once('disconnect', resolve));
      assert.equal((await admin(server, 'drop', { user: peer.name })).status, 200);
      await gone;
    });
  });
}
