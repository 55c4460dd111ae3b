'use strict';
// Puts the services together: gate, connector, HTTP service and upload service.

const fs = require('node:fs');
const path = require('node:path');
const { monitorEventLoopDelay } = require('node:perf_hooks');
const { createLog } = require('./log');
const { createRandom } = require('./random');
const { createStore } = require('./store');
const { createSessions } = require('./sessions');
const { createRooms } = require('./rooms');
const { loadOrbits } = require('./orbit');
const { createGate } = require('./gate');
const { createConnector } = require('./connector');
const { createWeb } = require('./web');
const { createUpload } = require('./upload');

const LAG_RESOLUTION_MS = 10;
const BUILD_SETTINGS = path.resolve(__dirname, '..', '..', 'res', 'config', 'build.json');

function sharedKey(options) {
  if (options.secretKey) return options.secretKey;
  const settings = JSON.parse(fs.readFileSync(BUILD_SETTINGS, 'utf8'));
  if (typeof settings.secret_key !== 'string') throw new Error(`${BUILD_SETTINGS} has no secret_key`);
  return settings.secret_key;
}

function listen(server, port, host) {
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server.address().port));
  });
}

async function startServer(options) {
  const log = createLog(options.log);
  const lag = monitorEventLoopDelay({ resolution: LAG_RESOLUTION_MS });
  lag.enable();
  const random = createRandom(options.seed ?? Date.now());
  const publicHost = options.host === '0.0.0.0' || options.host === '::' ? '127.0.0.1' : options.host;
  const ports = {};
  const ctx = {
    options, log, lag, lagResolutionMs: LAG_RESOLUTION_MS, random, publicHost, ports,
    secretKey: sharedKey(options),
    tls: options.tlsCert ? { cert: options.tlsCert, key: options.tlsKey } : null,
    orbits: loadOrbits(log),
    store: createStore({ file: options.data, random, log }),
    sessions: createSessions(),
    avatars: new Map(),
    urls: {
      get http() { return `http://${publicHost}:${ports.http}`; },
      get upload() { return `http://${publicHost}:${ports.upload}`; },
    },
  };
  ctx.rooms = createRooms(ctx);

  const gate = createGate(ctx);
  const connector = createConnector(ctx);
  const web = createWeb(ctx);
  const upload = createUpload(ctx);
  ports.gate = await listen(gate.httpServer, options.gatePort, options.host);
  ports.connector = await listen(connector.httpServer, options.connectorPort, options.host);
  ports.http = await listen(web, options.httpPort, options.host);
  ports.upload = await listen(upload, options.uploadPort, options.host);

  async function stop() {
    ctx.rooms.close();
    gate.close();
    connector.close();
    web.closeAllConnections();
    upload.closeAllConnections();
    await Promise.all([web, upload].map((s) => new Promise((resolve) => s.close(resolve))));
    ctx.store.flush();
    lag.disable();
  }

  return { ports, stop, log };
}

module.exports = { startServer };
