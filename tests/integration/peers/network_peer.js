'use strict';
// Loopback servers for the engine's network tests. Prints one JSON line with the ports:
//   web      socket.io 4 (WebSocket only) and plain HTTP routes on one port
//   silent   accepts TCP connections and never answers
//   drop     reads the upgrade request and hangs up
//   scripted a bare WebSocket server that misbehaves as its "mode" query asks ("slowupgrade"
//            answers the upgrade after 3.5 s, then behaves; "frozen" falls silent once joined;
//            "eio4old" is an Engine.IO 4 server of before Socket.IO 4.4, announcing no
//            maxPayload). Modes "legacy..." refuse the Engine.IO upgrade and play a Socket.IO 0.9
//            server instead: "legacynows" offers no WebSocket, "legacyrefuse" refuses the
//            session once its WebSocket is open, "legacyhang" never answers the handshake and
//            "legacynone" answers it 404.
// The web server also plays a broken or hostile web service:
//   /bytes/N         N bytes of "x"
//   /gzip/N          a gzip body that inflates to N zero bytes, compressed as it is sent
//   /picture/WxH.png a PNG of W x H transparent pixels (16384 x 16384 takes about 1 MB)
// Options: --ping-interval MS --ping-timeout MS
const http = require('node:http');
const net = require('node:net');
const zlib = require('node:zlib');
const { Server } = require('socket.io');
const { WebSocketServer } = require('ws');

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at > 0 ? Number(process.argv[at + 1]) : fallback;
}

// Writes `total` bytes of `fill` into `stream` as the reader takes them; stops when `res` closes.
function pump(stream, res, total, fill) {
  const chunk = Buffer.alloc(1 << 20, fill);
  let left = total;
  res.on('close', () => { left = 0; });
  const more = () => {
    while (left > 0) {
      const n = Math.min(left, chunk.length);
      left -= n;
      if (!stream.write(n === chunk.length ? chunk : chunk.subarray(0, n))) return stream.once('drain', more);
    }
    stream.end();
  };
  more();
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function pngChunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  let crc = 0xffffffff;
  for (const b of Buffer.concat([head.subarray(4), data])) crc = crcTable[(crc ^ b) & 0xff] ^ (crc >>> 8);
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE((crc ^ 0xffffffff) >>> 0, 0);
  return Buffer.concat([head, data, tail]);
}

// An RGBA PNG of transparent black. Every byte of its image data is zero (each row a filter
// byte of 0, then its pixels), so it is made without compressing it all: a deflate block of
// zeros made from scratch refers only to itself, hence stays valid wherever the bytes before it
// are zeros too, and is simply repeated. The zlib stream's Adler-32 of n zeros is
// (n mod 65521) << 16 | 1.
function sendPicture(res, width, height) {
  res.writeHead(200, { 'Content-Type': 'image/png' });
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8; // bits per sample
  header[9] = 6; // colour type: RGBA; default compression and filter, no interlace
  res.write(Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]));
  res.write(pngChunk('IHDR', header));
  const total = (4 * width + 1) * height;
  const blockSize = 1 << 20;
  const block = zlib.deflateRawSync(Buffer.alloc(blockSize), { level: 9, finishFlush: zlib.constants.Z_SYNC_FLUSH });
  const parts = [Buffer.from([0x78, 0xda])];
  for (let left = total; left > blockSize; left -= blockSize) parts.push(block);
  parts.push(zlib.deflateRawSync(Buffer.alloc(total % blockSize || blockSize), { level: 9 }));
  const adler = Buffer.alloc(4);
  adler.writeUInt32BE((((total % 65521) << 16) | 1) >>> 0, 0);
  parts.push(adler);
  res.write(pngChunk('IDAT', Buffer.concat(parts)));
  res.end(pngChunk('IEND', Buffer.alloc(0)));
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
    } else if (url.pathname.startsWith('/bytes/')) {
      const size = Number(url.pathname.slice('/bytes/'.length));
      res.writeHead(200, { 'Content-Type': 'text/plain', 'Content-Length': size });
      pump(res, res, size, 'x');
    } else if (url.pathname.startsWith('/gzip/')) {
      res.writeHead(200, { 'Content-Type': 'application/json', 'Content-Encoding': 'gzip' });
      const gzip = zlib.createGzip({ level: 9 });
      gzip.pipe(res);
      pump(gzip, res, Number(url.pathname.slice('/gzip/'.length)), 0);
    } else if (url.pathname.startsWith('/picture/')) {
      const [width, height] = url.pathname.slice('/picture/'.length).split(/[x.]/).map(Number);
      sendPicture(res, width, height);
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
      case 'flood': { // "cmd:flood N SIZE": N messages of SIZE characters at once
        const [count, size] = arg.split(' ').map(Number);
        const text = 'y'.repeat(size);
        for (let i = 0; i < count; i += 1) socket.send(text);
        return undefined;
      }
    }
  });
});

const silent = net.createServer(() => {});
const drop = net.createServer((sock) => sock.once('data', () => sock.destroy()));

// The open packet a socket.io server would send, for the modes that get that far.
const openPacket = '0{"sid":"scripted","upgrades":[],"pingInterval":25000,"pingTimeout":20000,"maxPayload":1000000}';
const modeOf = (req) => new URL(req.url, 'http://localhost').searchParams.get('mode');
const isLegacy = (req) => (modeOf(req) || '').startsWith('legacy');
const legacyHandshakes = {
  legacynows: 'scripted:60:60:xhr-polling,jsonp-polling',
  legacyrefuse: 'scripted:60:60:websocket,xhr-polling',
};
const scriptedHttp = http.createServer((req, res) => {
  const mode = modeOf(req);
  if (mode === 'legacyhang') return;
  if (new URL(req.url, 'http://localhost').pathname !== '/socket.io/1/' || !legacyHandshakes[mode]) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { 'Content-Type': 'text/plain' }).end(legacyHandshakes[mode]);
});
const scripted = new WebSocketServer({ noServer: true });
scriptedHttp.on('upgrade', (req, socket, head) => {
  socket.on('error', () => {});
  if (isLegacy(req) && !new URL(req.url, 'http://localhost').pathname.startsWith('/socket.io/1/websocket/')) {
    return socket.end('HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n');
  }
  const delay = modeOf(req) === 'slowupgrade' ? 3500 : 0; // then an ordinary session
  setTimeout(() => scripted.handleUpgrade(req, socket, head, (ws) => scripted.emit('connection', ws, req)), delay);
});
scripted.on('connection', (ws, req) => {
  const mode = modeOf(req);
  if (mode === 'legacyrefuse') return ws.send('7:::1+0');
  if (mode === 'notopen') return ws.send('40{"sid":"x"}');
  if (mode === 'eio4old') {
    ws.send('0{"sid":"old","upgrades":[],"pingInterval":25000,"pingTimeout":5000}');
    return ws.on('message', (data) => {
      const text = data.toString();
      if (text === '40') ws.send('40{"sid":"x"}');
      else if (text.startsWith('42')) ws.send(text);
    });
  }
  if (mode === 'frozen') {
    // Announces pings a day apart, joins us, then never says a word again.
    ws.send('0{"sid":"frozen","upgrades":[],"pingInterval":86400000,"pingTimeout":86400000,"maxPayload":1000000}');
    return ws.once('message', () => ws.send('40{"sid":"x"}'));
  }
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
