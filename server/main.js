'use strict';
// Local development game server. Prints one JSON line with its ports when ready.

const { parseFlags } = require('./lib/flags');
const { startServer } = require('./lib/server');

async function main() {
  let options;
  try {
    options = parseFlags(process.argv.slice(2));
  } catch (error) {
    process.stderr.write(`${error.message}\n`);
    process.exit(2);
  }
  const server = await startServer(options);
  // Handlers guard their own input; this only keeps a slip in a timer from ending the run.
  process.on('uncaughtException', (error) => server.log.error(`uncaught: ${error.stack}`));
  const { ports } = server;
  process.stdout.write(`${JSON.stringify({ ready: true, gate: ports.gate, connector: ports.connector, http: ports.http, upload: ports.upload, socketio: options.socketio })}\n`);

  let stopping = false;
  const shutdown = async (signal) => {
    if (stopping) return;
    stopping = true;
    server.log.info(`${signal}: closing`);
    await server.stop();
    process.exit(0);
  };
  process.on('SIGTERM', () => shutdown('SIGTERM'));
  process.on('SIGINT', () => shutdown('SIGINT'));
}

main().catch((error) => {
  process.stderr.write(`cannot start: ${error.stack}\n`);
  process.exit(1);
});
