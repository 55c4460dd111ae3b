'use strict';
// Real Socket.IO servers of each generation on loopback, from the packages the development server
// speaks them with (server/generations/ and socket.io 4 of this folder). Prints one JSON line
// with their ports: {"v0_9": P, "v2": P, "v4": P}.
// Each echoes a message back as its own (socket.send), but for instructions:
//   cmd:close     the server hangs up
//   cmd:emit T    T back as an event named "message" (socket.emit) instead
//   cmd:upgrades  the number of WebSocket upgrade requests the server has been sent so far
// Options: --ping-interval MS --ping-timeout MS (Socket.IO 2 and 4), --heartbeat-interval S
// --heartbeat-timeout S (0.9).
const http = require('node:http');
const path = require('node:path');
const { createRequire } = require('node:module');

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at > 0 ? Number(process.argv[at + 1]) : fallback;
}

const generations = path.join(__dirname, '..', '..', '..', 'server', 'generations');
const packageOf = (generation) => createRequire(path.join(generations, generation, 'package.json'))('socket.io');
const pings = { pingInterval: option('--ping-interval', 25000), pingTimeout: option('--ping-timeout', 20000) };

function serve(socket, httpServer) {
  socket.on('message', (text) => {
    if (typeof text !== 'string' || !text.startsWith('cmd:')) return socket.send(text);
    const [name, ...rest] = text.slice(4).split(' ');
    if (name === 'close') return socket.disconnect(true);
    if (name === 'emit') return socket.emit('message', rest.join(' '));
    if (name === 'upgrades') return socket.send(String(httpServer.upgrades));
    return undefined;
  });
}

function countingUpgrades() {
  const server = http.createServer((req, res) => res.writeHead(404).end());
  server.upgrades = 0;
  server.on('upgrade', () => { server.upgrades += 1; });
  return server;
}

const v4 = countingUpgrades();
new (require('socket.io').Server)(v4, { transports: ['websocket'], ...pings }).on('connection', (s) => serve(s, v4));

const v2 = countingUpgrades();
packageOf('2')(v2, { transports: ['websocket'], serveClient: false, ...pings }).on('connection', (s) => serve(s, v2));

const v09 = countingUpgrades();
const legacy = packageOf('0.9').listen(v09, {
  log: false,
  'browser client': false,
  'heartbeat interval': option('--heartbeat-interval', 25),
  'heartbeat timeout': option('--heartbeat-timeout', 60),
});
legacy.sockets.on('connection', (s) => serve(s, v09));

Promise.all([v09, v2, v4].map((s) => new Promise((r) => s.listen(0, '127.0.0.1', r)))).then(() => {
  const port = (s) => s.address().port;
  console.log(JSON.stringify({ v0_9: port(v09), v2: port(v2), v4: port(v4) }));
});
process.on('SIGTERM', () => process.exit(0));
