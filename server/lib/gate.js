'use strict';
// The gate names the connector the client should use.

const { createSocketServer } = require('./socket_server');
const { sendReply } = require('./sessions');

const QUERY_ENTRY = 'gate.gateHandler.queryEntry';

function createGate(ctx) {
  return createSocketServer({
    name: 'gate',
    log: ctx.log,
    tls: ctx.tls,
    generation: ctx.options.socketio,
    onFrame(socket, frame) {
      if (frame.route !== QUERY_ENTRY) {
        ctx.log.warn(`gate: unknown route ${frame.route}`);
        return;
      }
      sendReply(socket, frame.id, { code: 200, host: ctx.publicHost, port: ctx.ports.connector });
    },
  });
}

module.exports = { createGate };
