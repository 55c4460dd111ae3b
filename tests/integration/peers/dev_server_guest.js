'use strict';
// Makes an account on a running development server the way the server's own tests do (a
// quick-play guest through gate and connector), prints {"name": NAME, "invite_code": CODE} and
// exits. The account lives as long as that server. With a DEVICE_ID, the guest is the one a
// client reporting that device id will play.
// Usage: node dev_server_guest.js GATE_PORT [DEVICE_ID]
const { guest } = require('../../../server/test/helpers');

guest({ ports: { gate: Number(process.argv[2]) } }, ...process.argv.slice(3, 4)).then(
  (peer) => {
    process.stdout.write(`${JSON.stringify({ name: peer.name, invite_code: peer.user.invite_code })}\n`);
    peer.close();
  },
  (error) => {
    process.stderr.write(`${error.stack}\n`);
    process.exit(1);
  },
);
