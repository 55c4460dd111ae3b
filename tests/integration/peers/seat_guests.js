'use strict';
// Seats quick-play guests in rooms of a running development server and keeps them there, so a
// client sees those rooms taken (a challenge room with four is full). Prints {"seated": N} when
// they all sit, then holds them until it is ended.
// Usage: node seat_guests.js GATE_PORT ROOM COUNT [ROOM COUNT ...]
const { guest, enterRoom } = require('../../../server/test/helpers');

async function main() {
  const server = { ports: { gate: Number(process.argv[2]) } };
  const wanted = process.argv.slice(3);
  const peers = [];
  for (let i = 0; i + 1 < wanted.length; i += 2) {
    for (let n = 0; n < Number(wanted[i + 1]); n += 1) {
      const peer = await guest(server);
      await enterRoom(peer, wanted[i]);
      peers.push(peer);
    }
  }
  process.stdout.write(`${JSON.stringify({ seated: peers.length })}\n`);
  const leave = () => {
    peers.forEach((peer) => peer.close());
    process.exit(0);
  };
  process.on('SIGTERM', leave);
  process.on('SIGINT', leave);
  setInterval(() => {}, 1000);
}

main().catch((error) => {
  process.stderr.write(`${error.stack}\n`);
  process.exit(1);
});
