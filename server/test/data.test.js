'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { startServer, connect, loginBody, seat } = require('./helpers');

test('balances survive a restart with --data', async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'reefa-data-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  const file = path.join(dir, 'accounts.json');
  const account = loginBody({ name: 'persist1', password: 'secret1' });

  const first = await startServer(['--data', file]);
  const peer = await connect(first);
  assert.equal((await peer.request('connector.entryHandler.register', account)).code, 200);
  assert.equal((await peer.request('connector.entryHandler.login', account)).code, 200);
  peer.lobby('user_info', {});
  await peer.next('user_info');
  await seat(peer);
  peer.game('fire', { vx: 1, vy: 1 });
  const { money } = await peer.next('fire');
  peer.close();
  assert.equal(await first.stop(), 0);
  assert.deepEqual(fs.readdirSync(dir), ['accounts.json'], 'no temporary file is left behind');

  const second = await startServer(['--data', file]);
  t.after(() => second.stop());
  const again = await connect(second);
  t.after(() => again.close());
  assert.equal((await again.request('connector.entryHandler.login', { ...account, password: 'wrong11' })).code, 401);
  assert.equal((await again.request('connector.entryHandler.login', account)).code, 200);
  again.lobby('user_info', {});
  assert.equal((await again.next('user_info')).money, money);
});
