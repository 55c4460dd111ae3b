'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { decodeFrame, encodeFrame, replyIdFor } = require('../lib/frame');
const { startServer, Peer, connect, loginBody } = require('./helpers');

test('request ids travel with zero bytes sent as 48', () => {
  assert.equal(replyIdFor(1), 808464385);
  assert.equal(replyIdFor(256), 808452400);
  const frame = decodeFrame(encodeFrame(256, 'room.lobbyHandler.top_rich', { a: 1 }));
  assert.deepEqual(frame, { id: 808452400, route: 'room.lobbyHandler.top_rich', body: { a: 1 } });
  // A high header byte is one code point above 0x7F, not two UTF-8 bytes.
  assert.equal(decodeFrame(encodeFrame(0x30c8, 'x', {})).id, 0x303030c8);
});

test('frames that cannot be used are refused with a reason', () => {
  const header = '0001';
  const cases = [
    ['not text', 42],
    ['too short', '000'],
    ['header above U+00FF', `\u0130001${String.fromCharCode(1)}x{}`],
    ['zero route length', `${header}\u0000{}`],
    ['route longer than the frame', `${header}\u0050abc{}`],
    ['route characters', `${header}\u0003a b{}`],
    ['not JSON', `${header}\u0001x{oops`],
    ['JSON array', `${header}\u0001x[1,2]`],
    ['JSON null', `${header}\u0001xnull`],
    ['huge body', `${header}\u0001x{"a":"${'y'.repeat(70000)}"}`],
  ];
  for (const [what, text] of cases) assert.ok(decodeFrame(text).error, what);
});

test('the server ignores malformed input and keeps serving', async (t) => {
  const server = await startServer(['--log', 'warn']);
  t.after(() => server.stop());
  const peer = await connect(server);
  t.after(() => peer.close());
  peer.socket.emit('message', '\u0000');
  peer.socket.emit('message', { not: 'text' });
  peer.socket.emit('message', '0001\u0005login{{{{');
  peer.socket.emit('message', `0001\u0001x{"a":"${'y'.repeat(100000)}"}`);
  peer.socket.emit('another_event', 'hello');
  peer.lobby('top_rich'); // before login
  peer.game('fire', { vx: 1, vy: 1 }); // before login
  const reply = await peer.request('connector.entryHandler.login', loginBody({ login_type: 2, device_id: 'x1' }));
  assert.equal(reply.code, 200);
  peer.send('no.such.route', {});
  peer.lobby('no_such_command');
  peer.lobby('__proto__');
  peer.game('constructor');
  peer.game('fire', { vx: 'a', vy: null });
  peer.game('leave_room');
  assert.equal((await peer.next('leave_room')).reason, 0);
  assert.ok(await peer.none('top_rich'));
  assert.match(server.stderr(), /body is not JSON/);
  assert.match(server.stderr(), /unknown route no\.such\.route/);
  assert.match(server.stderr(), /before login/);
  const another = new Peer(server.ports.gate);
  await another.connected();
  assert.equal((await another.request('gate.gateHandler.queryEntry', {})).code, 200);
  another.close();
});
