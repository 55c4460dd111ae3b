'use strict';
// A Socket.IO server on its own HTTP server whose messages carry the client's frames. It speaks
// one generation of Socket.IO through that generation's own npm package: "4" (Socket.IO 3 and
// 4, Engine.IO 4) from this server's folder, "2" (Socket.IO 1 and 2, Engine.IO 3) and "0.9"
// from generations/<generation>/. Game code gets the same socket from each: its `id`,
// `send(text)` (the socket's message, which every generation's clients read as `message`) and
// `disconnect(true)`.

const fs = require('node:fs');
const http = require('node:http');
const https = require('node:https');
const path = require('node:path');
const { createRequire } = require('node:module');
const { decodeFrame } = require('./frame');

const GENERATIONS = ['0.9', '2', '4'];
const MAX_MESSAGE_BYTES = 256 * 1024;

function socketIoPackage(generation) {
  if (generation === '4') return require('socket.io');
  const folder = path.join(__dirname, '..', 'generations', generation);
  return createRequire(path.join(folder, 'package.json'))('socket.io');
}

// Each generation's server on `httpServer`: `onConnection(handler)` hands over every socket that
// joins the default namespace, `close()` ends them all and the HTTP server, and
// `watchOtherEvents(socket, warn)` reports events other than "message" where the package can.
function attach(generation, httpServer) {
  const socketIo = socketIoPackage(generation);
  if (generation === '4') {
    const io = new socketIo.Server(httpServer, { maxHttpBufferSize: MAX_MESSAGE_BYTES, serveClient: false, cors: { origin: '*' } });
    return {
      onConnection: (handler) => io.on('connection', handler),
      watchOtherEvents: (socket, warn) => socket.onAny((event) => { if (event !== 'message') warn(event); }),
      close: () => io.close(),
    };
  }
  if (generation === '2') {
    const io = socketIo(httpServer, { maxHttpBufferSize: MAX_MESSAGE_BYTES, serveClient: false });
    return {
      onConnection: (handler) => io.on('connection', handler),
      watchOtherEvents: (socket, warn) => socket.use(([event], next) => {
        if (event !== 'message') warn(event);
        next();
      }),
      close: () => io.close(),
    };
  }
  // 0.9 takes over the HTTP server's requests and hands back those that are not its own. It has
  // no close of its own; its heartbeats stop with each socket.
  const io = socketIo.listen(httpServer, { log: false, 'browser client': false, 'destroy buffer size': MAX_MESSAGE_BYTES });
  return {
    onConnection: (handler) => io.sockets.on('connection', handler),
    watchOtherEvents: () => {},
    close: () => {
      for (const socket of io.sockets.clients()) socket.disconnect();
      httpServer.close();
    },
  };
}

// onFrame(socket, frame) gets every frame that decodes; everything else is logged and dropped.
// With `tls` ({ cert, key }: PEM file names) it serves wss instead of ws. `generation` is one of
// GENERATIONS.
function createSocketServer({ name, log, tls, generation = '4', onConnect, onFrame, onDisconnect }) {
  if (!GENERATIONS.includes(generation)) throw new Error(`no Socket.IO generation ${generation}`);
  const notFound = (req, res) => {
    res.writeHead(404).end();
  };
  const httpServer = tls
    ? https.createServer({ cert: fs.readFileSync(tls.cert), key: fs.readFileSync(tls.key) }, notFound)
    : http.createServer(notFound);
  const io = attach(generation, httpServer);
  io.onConnection((socket) => {
    log.debug(`${name}: connection ${socket.id}`);
    if (onConnect) onConnect(socket);
    io.watchOtherEvents(socket, (event) => log.warn(`${name}: ignored event ${JSON.stringify(event)}`));
    socket.on('message', (payload) => {
      const frame = decodeFrame(payload);
      if (frame.error) {
        log.warn(`${name}: dropped frame from ${socket.id}: ${frame.error}`);
        return;
      }
      log.debug(`${name}: ${frame.route} ${JSON.stringify(frame.body)}`);
      try {
        onFrame(socket, frame);
      } catch (error) {
        log.error(`${name}: ${frame.route} failed: ${error.stack}`);
      }
    });
    socket.on('disconnect', (reason) => {
      log.debug(`${name}: ${socket.id} gone (${reason})`);
      if (onDisconnect) onDisconnect(socket);
    });
  });
  return { httpServer, close: io.close };
}

module.exports = { createSocketServer, GENERATIONS };
