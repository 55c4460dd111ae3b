'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { startServer, guest, seat, admin, md5 } = require('./helpers');

const KEY = '00112233445566778899aabbccddeeff';

// The avatar upload body exactly as the client writes it.
function clientUploadBody(boundary, fileName, content, parts) {
  const head = Buffer.from(`\r\n--${boundary}\r\nContent-Disposition: form-data; name="file"; filename="${fileName}"\r\n`
    + 'Content-Type: text/plain\r\n\r\n');
  let tail = `\r\n--${boundary}\r\n`;
  parts.forEach(([name, value], i) => {
    tail += `Content-Disposition : form-data; name="${name}"\r\n\r\n${value}\r\n--${boundary}`;
    tail += i === parts.length - 1 ? '--\r\n' : '\r\n';
  });
  return Buffer.concat([head, content, Buffer.from(tail)]);
}

function upload(server, parts, content = Buffer.from([0xff, 0xd8, 0xff, 0x00, 0x2d, 0x2d, 0x0d, 0x0a, 0x01])) {
  const boundary = `---------------------------${(123456).toString(16)}`;
  return fetch(`http://127.0.0.1:${server.ports.upload}/FileUpload/ProfilePicture`, {
    method: 'POST',
    headers: { 'Content-Type': `multipart/form-data; boundary=${boundary}` },
    body: clientUploadBody(boundary, 'me_avatar_1_2_3_4_5_6.jpg', content, parts),
  });
}

test('HTTP service, upload and admin', async (t) => {
  const server = await startServer(['--secret-key', KEY]);
  t.after(() => server.stop());
  const peer = await guest(server);
  t.after(() => peer.close());

  await t.test('the configuration points the client back at this server', async () => {
    const res = await fetch(`${server.http}/client_config/get?build_id=reefaandroid-android-com.reefa.zadezo-5&platform=android`);
    const config = await res.json();
    assert.equal(config.server_primary_host, '127.0.0.1');
    assert.equal(config.server_primary_port, server.ports.gate);
    assert.equal(config.orbit_url, `${server.http}/orbit.json`);
    assert.equal(config.upload_avatar, `http://127.0.0.1:${server.ports.upload}/FileUpload/ProfilePicture`);
    assert.equal(typeof config.orbit_version, 'string');
    const orbit = await (await fetch(config.orbit_url)).json();
    assert.ok(Array.isArray(orbit) && orbit.length > 0 && orbit.every((p) => Array.isArray(p.points)));
    const rules = await fetch(`${server.http}/config/rule_doithuong.txt`);
    assert.match(rules.headers.get('content-type'), /charset=utf-8/);
    assert.match(await rules.text(), /ĐỔI THƯỞNG/);
  });

  await t.test('the privacy policy is a page with a heading, a list, a link and its picture', async () => {
    const res = await fetch(`${server.http}/privacy`);
    assert.match(res.headers.get('content-type'), /^text\/html; charset=utf-8/);
    const page = await res.text();
    for (const part of [/<h1>Chính sách bảo mật<\/h1>/, /<ul>(<li>[^<]+<\/li>){3}<\/ul>/, /<a href="\/fanpage">/]) {
      assert.match(page, part);
    }
    const src = page.match(/<img src="([^"]+)"/)[1];
    const picture = await fetch(new URL(src, `${server.http}/privacy`));
    assert.equal(picture.headers.get('content-type'), 'image/png');
    assert.equal((await fetch(new URL('/fanpage', `${server.http}/privacy`))).status, 200);
  });

  await t.test('an upload built like the client\'s is stored and served', async () => {
    const picture = Buffer.from([0xff, 0xd8, 0xff, 0xe0, 0x0d, 0x0a, 0x0d, 0x0a, 0x2d, 0x2d, 0x99]);
    const res = await upload(server, [['game', 'reefa'], ['username', peer.name],
      ['access_key', md5(`${KEY}game=reefa&username=${peer.name}`)]], picture);
    const answer = await res.json();
    assert.equal(answer.result, '1');
    const served = await fetch(answer.url);
    assert.equal(served.headers.get('content-type'), 'image/jpeg');
    assert.deepEqual(Buffer.from(await served.arrayBuffer()), picture);
  });

  await t.test('an upload with a wrong key, no fields or no form is refused', async () => {
    const wrong = await upload(server, [['game', 'reefa'], ['username', peer.name], ['access_key', md5('nope')]]);
    assert.equal(wrong.status, 403);
    assert.equal((await wrong.json()).result, '0');
    assert.equal((await upload(server, [])).status, 403);
    const notForm = await fetch(`http://127.0.0.1:${server.ports.upload}/FileUpload/ProfilePicture`, { method: 'POST', body: 'x' });
    assert.equal(notForm.status, 400);
  });

  await t.test('admin: state, push and drop', async () => {
    const { room } = await seat(peer);
    const state = (await admin(server, 'state')).body;
    const mine = state.rooms.find((r) => r.name === room);
    assert.equal(mine.seats[0].name, peer.name);
    assert.ok(Array.isArray(mine.fish));
    assert.equal(state.players.find((p) => p.name === peer.name).room, room);
    assert.equal(typeof state.event_loop.max_ms, 'number');

    const pushed = await admin(server, 'push', { user: peer.name, route: 'notify_all', body: { content: 'Bảo trì' } });
    assert.equal(pushed.status, 200);
    assert.deepEqual(await peer.next('notify_all'), { content: 'Bảo trì' });
    assert.equal((await admin(server, 'push', { user: 'ghost', route: 'x', body: {} })).status, 404);
    assert.equal((await admin(server, 'push', { user: peer.name })).status, 400);
    assert.equal((await admin(server, 'nothing', {})).status, 404);

    const gone = new Promise((resolve) => peer.socket.once('disconnect', resolve));
    assert.equal((await admin(server, 'drop', { user: peer.name })).status, 200);
    await gone;
    const after = (await admin(server, 'state')).body;
    assert.ok(!after.rooms.some((r) => r.name === room), 'a dropped player leaves the room');
  });
});

test('the upload key defaults to the build settings\' shared key', async (t) => {
  const server = await startServer();
  t.after(() => server.stop());
  const peer = await guest(server);
  t.after(() => peer.close());
  const { secret_key: key } = JSON.parse(fs.readFileSync(path.join(__dirname, '..', '..', 'res', 'config', 'build.json'), 'utf8'));
  const res = await upload(server, [['game', 'reefa'], ['username', peer.name], ['access_key', md5(`${key}game=reefa&username=${peer.name}`)]]);
  assert.equal((await res.json()).result, '1');
});
