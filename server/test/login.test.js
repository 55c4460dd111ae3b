'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startServer, Peer, connect, loginBody } = require('./helpers');

const LOGIN = 'connector.entryHandler.login';
const REGISTER = 'connector.entryHandler.register';

test('login and registration', async (t) => {
  const server = await startServer();
  t.after(() => server.stop());

  await t.test('the gate names the connector', async () => {
    const gate = new Peer(server.ports.gate);
    await gate.connected();
    const id = gate.send('gate.gateHandler.queryEntry', { uid: 'someone' });
    assert.equal(id, 1);
    // Request id 1 travels as the bytes 48 48 48 1, and the reply carries them back.
    const reply = await gate.until(() => gate.replies.get(808464385), 'gate reply');
    assert.deepEqual(reply, { code: 200, host: '127.0.0.1', port: server.ports.connector });
    gate.close();
  });

  const peer = await connect(server);
  t.after(() => peer.close());

  await t.test('registration refuses short, duplicate and malformed accounts', async () => {
    const cases = [
      [{ name: 'abcde', password: 'secret1' }, 400],
      [{ name: 'abcdef', password: 'short' }, 400],
      [{ name: 'bad name!', password: 'secret1' }, 400],
      [{ name: 123456, password: 'secret1' }, 400],
    ];
    for (const [fields, code] of cases) {
      const reply = await peer.request(REGISTER, loginBody(fields));
      assert.equal(reply.code, code, JSON.stringify(fields));
      assert.equal(typeof reply.message, 'string');
    }
    assert.equal((await peer.request(REGISTER, loginBody({ name: 'abcdef', password: 'secret1' }))).code, 200);
    assert.equal((await peer.request(REGISTER, loginBody({ name: 'ABCDEF', password: 'secret2' }))).code, 409);
  });

  await t.test('account login refuses a wrong password, then accepts the right one', async () => {
    const wrong = await peer.request(LOGIN, loginBody({ name: 'abcdef', password: 'secret9' }));
    assert.equal(wrong.code, 401);
    assert.match(wrong.message, /mật khẩu/);
    const unknown = await peer.request(LOGIN, loginBody({ name: 'nobody1', password: 'secret1' }));
    assert.equal(unknown.code, 401);
    const ok = await peer.request(LOGIN, loginBody({ name: 'abcdef', password: 'secret1' }));
    assert.deepEqual(ok, { code: 200, mode_play: [0, 1, 2], show_user_money_info: true });
    assert.ok(!('name' in ok), 'only quick play names the account in the reply');
  });

  await t.test('quick play makes a guest per device and finds it again', async () => {
    const first = await connect(server);
    const reply = await first.request(LOGIN, loginBody({ login_type: 2, device_id: 'device-1' }));
    assert.equal(reply.code, 200);
    assert.match(reply.name, /^khach\d+$/);
    const again = await connect(server);
    assert.equal((await again.request(LOGIN, loginBody({ login_type: 2, device_id: 'device-1' }))).name, reply.name);
    // The same account logging in elsewhere closes the first connection.
    if (first.socket.connected) await new Promise((resolve) => first.socket.once('disconnect', resolve));
    const other = await again.request(LOGIN, loginBody({ login_type: 2, device_id: 'device-2' }));
    assert.equal(other.code, 409, 'a connection logs in once');
    again.close();
  });

  await t.test('Facebook login makes the account from the given id', async () => {
    const fb = await connect(server);
    const fields = { login_type: 1, name: '100012345', title: 'Lan Anh', avatar: 'http://127.0.0.1/a.png' };
    assert.equal((await fb.request(LOGIN, loginBody(fields))).code, 200);
    fb.lobby('user_info', {});
    const user = await fb.next('user_info');
    assert.equal(user.title, 'Lan Anh');
    assert.equal(user.avatar, 'http://127.0.0.1/a.png');
    fb.close();
    const none = await connect(server);
    assert.equal((await none.request(LOGIN, loginBody({ login_type: 1, name: '' }))).code, 401);
    assert.equal((await none.request(LOGIN, loginBody({ login_type: 7, name: 'abcdef' }))).code, 400);
    none.close();
  });
});
