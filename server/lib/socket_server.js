'use strict';
// A Socket.IO server on its own HTTP server whose "message" events carry the client's frames.

const fs = require('node:fs');
const http = require('node:http');
const https = require('node:https');
const { Server } = require('socket.io');
const { decodeFrame } = require('./frame');

const MAX_MESSAGE_BYTES = 256 * 1024;

// onFrame(socket, frame) gets every frame that decodes; everything else is logged and dropped.
// With `tls` ({ cert, key }: PEM file names) it serves wss instead of ws.
function createSocketServer({ name, log, tls, onConnect, onFrame, onDisconnect }) {
  const notFound = (req, res) => {
    res.writeHead(404).end();
  };
  const httpServer = tls
    ? https.createServer({ cert: fs.readFileSync(tls.cert), key: fs.readFileSync(tls.key) }, notFound)
    : http.createServer(notFound);
  const io = new Server(httpServer, {
    maxHttpBufferSize: MAX_MESSAGE_BYTES,
    serveClient: false,
    cors: { origin: '*' },
  });
  io.on('connection', (socket) => {
    log.debug(`${name}: connection ${socket.id}`);
    if (onConnect) onConnect(socket);
    socket.onAny((event, payload) => {
      if (event !== 'message') {
        log.warn(`${name}: ignored event ${JSON.stringify(event)}`);
        return;
      }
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
  return { httpServer, io };
}

module.exports = { createSocketServer };
