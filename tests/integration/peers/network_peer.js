'use strict';
// Loopback servers for the engine's network tests. Prints one JSON line with the ports:
//   web      socket.io 4 (WebSocket only) and plain HTTP routes on one port
//   silent   accepts TCP connections and never answers
//   drop     reads the upgrade request and hangs up
//   scripted a bare WebSocket server that misbehaves as its "mode" query asks
// Options: --ping-interval MS --ping-timeout MS
const http = require('node:http');
const net = require('node:net');
const { Server } = require('socket.io');
const { WebSocketServer } = require('ws');

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at > 0 ? Number(process.argv[at + 1]) : fallback;
}

const web = http.createServer((req, res) => {
  const url = new URL(req.url, 'http://localhost');
  const chunks = [];
  req.on('data', (c) => chunks.push(c));
  req.on('end', () => {
    if (url.pathname === '/echo') {
      const body = Buffer.concat(chunks).toString('utf8');
      res.writeHead(200, { 'Content-Type': 'application/json' });
      res.end(JSON.stringify({ method: req.method, headers: req.headers, body }));
    } else if (url.pathname === '/redirect') {
      res.writeHead(302, { Location: '/echo' });
      res.end();
    } else if (url.pathname === '/hang') {
      // never answers
    } else if (url.pathname.startsWith('/status/')) {
      const status = Number(url.pathname.slice('/status/'.length));
      res.writeHead(status, { 'Content-Type': 'text/plain' });
      res.end(`status ${status}`);
    } else if (!url.pathname.startsWith('/socket.io/')) {
      res.writeHead(404);
      res.end();
    }
  });
});

const io = new Server(web, {
  transports: ['websocket'],
  pingInterval: option('--ping-interval', 25000),
  pingTimeout: option('--ping-timeout', 20000),
  maxHttpBufferSize: 1e8,
});

// A "message" whose text starts with "cmd:" is an instruction; anything else is echoed back.
io.on('connection', (socket) => {
  socket.on('message', (text) => {
    if (typeof text !== 'string' || !text.startsWith('cmd:')) return socket.send(text);
    const space = text.indexOf(' ');
    const name = space < 0 ? text.slice(4) : text.slice(4, space);
    const arg = space < 0 ? '' : text.slice(space + 1);
    const raw = socket.conn.transport.socket; // the ws connection under engine.io
    switch (name) {
      case 'codes': return socket.send({ codes: Array.from(arg, (c) => c.codePointAt(0)) });
      case 'close': return socket.disconnect(true);
      case 'raw': return raw.send(arg);
      case 'binary': return raw.send(Buffer.from([1, 2, 3]));
      case 'big': return socket.send('x'.repeat(Number(arg)));
    }
  });
});

const silent = net.createServer(() => {});
const drop = net.createServer((sock) => sock.once('data', () => sock.destroy()));

// The open packet a socket.io server would send, for the modes that get that far.
const openPacket = '0{"sid":"scripted","upgrades":[],"pingInterval":25000,"pingTimeout":20000,"maxPayload":1000000}';
const scriptedHttp = http.createServer();
const scripted = new WebSocketServer({ server: scriptedHttp });
scripted.on('connection', (ws, req) => {
  const mode = new URL(req.url, 'http://localhost').searchParams.get('mode');
  if (mode === 'notopen') return ws.send('40{"sid":"x"}');
  ws.send(openPacket);
  if (mode === 'closeafteropen') return ws.terminate();
  if (mode === 'noack') return; // stays silent
  if (mode === 'refuse') return ws.send('44{"message":"Not authorized"}');
  ws.once('message', () => {
    ws.send('40{"sid":"x"}');
    if (mode === 'badtype') ws.send('9zzz');
    if (mode === 'deep') ws.send('42["message",' + '['.repeat(100000) + ']'.repeat(100000) + ']');
  });
});

Promise.all([web, silent, drop, scriptedHttp].map((s) => new Promise((r) => s.listen(0, '127.0.0.1', r)))).then(() => {
  const port = (s) => s.address().port;
  console.log(JSON.stringify({ web: port(web), silent: port(silent), drop: port(drop), scripted: port(scriptedHttp) }));
});
process.on('SIGTERM', () => process.exit(0));
