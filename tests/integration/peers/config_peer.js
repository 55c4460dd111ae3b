'use strict';
// A configuration service that answers what the test asks for, for the client's handling of
// answers the development server never gives. Prints one JSON line with its port.
//   --config TEXT   the body of /client_config/get ("{orbit}" becomes this peer's /orbit.json)
//   --orbit TEXT    the body of /orbit.json
const http = require('node:http');

function option(name) {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : '';
}

const server = http.createServer((req, res) => {
  const path = new URL(req.url, 'http://localhost').pathname;
  const orbitUrl = `http://127.0.0.1:${server.address().port}/orbit.json`;
  const bodies = {
    '/client_config/get': option('--config').replaceAll('{orbit}', orbitUrl),
    '/orbit.json': option('--orbit'),
  };
  if (!(path in bodies)) {
    res.writeHead(404);
    res.end();
    return;
  }
  res.writeHead(200, { 'Content-Type': 'application/json; charset=utf-8' });
  res.end(bodies[path]);
});

server.listen(0, '127.0.0.1', () => {
  console.log(JSON.stringify({ ready: true, http: server.address().port }));
});
process.on('SIGTERM', () => server.close(() => process.exit(0)));
