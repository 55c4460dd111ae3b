'use strict';
// Starts the server as a process on free ports and talks to it the way the client does.

const { spawn } = require('node:child_process');
const path = require('node:path');
const crypto = require('node:crypto');
const { createRequire } = require('node:module');
const { encodeFrame, replyIdFor } = require('../lib/frame');

const MAIN = path.join(__dirname, '..', 'main.js');
const WAIT_MS = 4000;

const md5 = (text) => crypto.createHash('md5').update(text, 'utf8').digest('hex');

function startServer(args = []) {
  const child = spawn(process.execPath, [MAIN, '--gate-port', '0', '--connector-port', '0', '--http-port', '0',
    '--upload-port', '0', '--seed', '7', '--log', 'error', '--wave-seconds', '0.5', ...args], { stdio: ['ignore', 'pipe', 'pipe'] });
  let stderr = '';
  child.stderr.on('data', (d) => { stderr += d; });
  return new Promise((resolve, reject) => {
    let stdout = '';
    child.stdout.on('data', (d) => {
      stdout += d;
      if (!stdout.includes('\n')) return;
      const ports = JSON.parse(stdout.split('\n')[0]);
      resolve({
        ports,
        generation: ports.socketio,
        child,
        stderr: () => stderr,
        http: `http://127.0.0.1:${ports.http}`,
        stop: () => new Promise((done) => {
          if (child.exitCode !== null) return done(child.exitCode);
          child.once('exit', (code) => done(code));
          return child.kill('SIGTERM');
        }),
      });
    });
    child.once('exit', (code) => reject(new Error(`server exited with ${code}: ${stderr}`)));
  });
}

// A client of the Socket.IO generation the server speaks (its --socketio), from that
// generation's own package, WebSocket only. Tests use `connected`, `on`, `once`, `send` and
// `close` of it, which 0.9's client spells differently.
function clientSocket(port, generation) {
  const url = `http://127.0.0.1:${port}`;
  const options = { transports: ['websocket'], reconnection: false, forceNew: true };
  if (generation === '4') return require('socket.io-client').io(url, options);
  const generationRequire = createRequire(path.join(__dirname, '..', 'generations', generation, 'package.json'));
  if (generation === '2') return generationRequire('socket.io-client')(url, options);
  const socket = generationRequire('socket.io-client').connect(url, { transports: ['websocket'], 'force new connection': true, reconnect: false });
  Object.defineProperty(socket, 'connected', { get: () => socket.socket.connected });
  socket.close = () => socket.disconnect();
  return socket;
}

// A peer that frames requests like the client and keeps every push it receives.
class Peer {
  constructor(port, generation = '4') {
    this.socket = clientSocket(port, generation);
    this.nextId = 0;
    this.pushes = [];
    this.received = 0;
    this.replies = new Map();
    this.waiters = [];
    this.socket.on('message', (text) => {
      const message = JSON.parse(text);
      if ('id' in message) this.replies.set(message.id, message.body);
      else {
        this.received += 1;
        this.pushes.push({ ...message, serial: this.received });
      }
      this.waiters = this.waiters.filter((check) => !check());
    });
  }

  connected() {
    return new Promise((resolve, reject) => {
      if (this.socket.connected) return resolve();
      this.socket.once('connect', resolve);
      this.socket.once('error', reject); // 0.9
      return this.socket.once('connect_error', reject);
    });
  }

  send(route, body = {}) {
    this.nextId += 1;
    this.socket.send(encodeFrame(this.nextId, route, { ...body, timestamp: Date.now() }));
    return this.nextId;
  }

  // Game commands travel on one route with the command in "_cmd_".
  game(command, body = {}) {
    return this.send('room.gameHandler.gameRequest', { ...body, _cmd_: command });
  }

  lobby(command, body = {}) {
    return this.send(`room.lobbyHandler.${command}`, body);
  }

  until(found, what) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`timed out waiting for ${what}`)), WAIT_MS);
      const check = () => {
        const value = found();
        if (value === undefined) return false;
        clearTimeout(timer);
        resolve(value);
        return true;
      };
      if (!check()) this.waiters.push(check);
    });
  }

  async request(route, body = {}) {
    const id = replyIdFor(this.send(route, body));
    return this.until(() => this.replies.get(id), `reply to ${route}`);
  }

  // Resolves with the body of the first push of that route (and matching test) not yet taken.
  next(route, test = () => true) {
    return this.until(() => {
      const index = this.pushes.findIndex((m) => m.route === route && test(m.body));
      if (index < 0) return undefined;
      return this.pushes.splice(index, 1)[0].body;
    }, `push ${route}`);
  }

  // True when no push of that route arrives within the next ms.
  async none(route, ms = 300) {
    const since = this.received;
    await new Promise((r) => setTimeout(r, ms));
    return !this.pushes.some((m) => m.route === route && m.serial > since);
  }

  close() {
    this.socket.close();
  }
}

// Gate query, then the connector, as the client's login flow does.
async function connect(server) {
  const gate = new Peer(server.ports.gate, server.generation);
  await gate.connected();
  const entry = await gate.request('gate.gateHandler.queryEntry', { uid: '' });
  gate.close();
  const peer = new Peer(entry.port, server.generation);
  await peer.connected();
  return peer;
}

function loginBody(fields) {
  return {
    name: '', password: '', partner: 'reefaandroid', login_type: 0, device_id: '', device_name: 'android - test',
    platform: 'android', version: '01/11/2016', ...fields,
  };
}

// A connected quick-play guest whose lobby data has arrived; peer.user holds "user_info".
async function guest(server, deviceId = crypto.randomUUID()) {
  const peer = await connect(server);
  const reply = await peer.request('connector.entryHandler.login', loginBody({ login_type: 2, device_id: deviceId }));
  peer.name = reply.name;
  peer.lobby('user_info', { title: '', avatar: '' });
  peer.user = await peer.next('user_info');
  return peer;
}

// Seats the peer in a room through the lobby's request and the room's handshake.
async function seat(peer, command = 'quickplay') {
  peer.lobby(command);
  const { room } = await peer.next(command);
  return enterRoom(peer, room);
}

async function enterRoom(peer, room) {
  peer.send('room.gameHandler.joinRoom', { roomName: room, password: '' });
  const joined = await peer.next('join_room');
  if (!joined.success) throw new Error(`join refused: ${joined.messsage}`);
  peer.game('table_info');
  const table = await peer.next('table_info');
  peer.game('enter_game');
  const entered = await peer.next('enter_game');
  return { room, table, entered };
}

async function admin(server, call, body) {
  const init = body === undefined ? {} : { method: 'POST', body: JSON.stringify(body) };
  const res = await fetch(`${server.http}/admin/${call}`, init);
  return { status: res.status, body: await res.json() };
}

// The first fish of the next wave (or of the table) that the peer can shoot at.
async function someFish(peer, table) {
  if (table && table.fish_list.length > 0) return table.fish_list[0];
  const wave = await peer.next('new_fish_enter');
  return wave.fish_list[0];
}

async function shoot(peer, fish) {
  peer.game('fire', { vx: 360, vy: 640 });
  const shot = await peer.next('fire');
  peer.game('fire_hit', { bullet_id: shot.bullet_id, fish_id: fish.uid, sign: md5(shot.bullet_id + fish.uid + peer.user.secret_key) });
  return shot;
}

module.exports = { startServer, Peer, connect, loginBody, guest, seat, enterRoom, admin, someFish, shoot, md5 };
