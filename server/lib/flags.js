'use strict';
// Command-line flags of the server. Every flag takes one value: "--name value".

const { GENERATIONS } = require('./socket_server');

const DEFAULTS = {
  gatePort: 3014,
  connectorPort: 3010,
  httpPort: 8090,
  uploadPort: 8080,
  host: '127.0.0.1',
  seed: null,
  data: null,
  killRate: null,
  log: 'warn',
  challengeMinPlayers: 2,
  secretKey: null,
  matchSeconds: 90,
  prepareSeconds: 5,
  resultSeconds: 10, // as long as the client shows its result cards
  waveSeconds: 4,
  waveFish: 0,
  itemRate: 0.1,
  challengeBullets: 500,
  tlsCert: null,
  tlsKey: null,
  socketio: '4',
};

const KINDS = {
  gatePort: 'port',
  connectorPort: 'port',
  httpPort: 'port',
  uploadPort: 'port',
  host: 'text',
  seed: 'int',
  data: 'text',
  killRate: 'rate',
  log: 'level',
  challengeMinPlayers: 'count',
  secretKey: 'hex',
  matchSeconds: 'count',
  prepareSeconds: 'count',
  resultSeconds: 'count',
  waveSeconds: 'positive',
  waveFish: 'count0',
  itemRate: 'rate',
  challengeBullets: 'count',
  tlsCert: 'text',
  tlsKey: 'text',
  socketio: 'generation',
};

const LEVELS = ['error', 'warn', 'info', 'debug'];

function camel(flag) {
  return flag.replace(/-([a-z])/g, (_, c) => c.toUpperCase());
}

function convert(kind, text, flag) {
  const fail = () => { throw new Error(`bad value for --${flag}: ${text}`); };
  const n = Number(text);
  switch (kind) {
    case 'port': if (!Number.isInteger(n) || n < 0 || n > 65535) fail(); return n;
    case 'int': if (!Number.isSafeInteger(n)) fail(); return n;
    case 'count': if (!Number.isInteger(n) || n < 1) fail(); return n;
    case 'count0': if (!Number.isInteger(n) || n < 0) fail(); return n;
    case 'positive': if (!(n > 0)) fail(); return n;
    case 'rate': if (!(n >= 0 && n <= 1)) fail(); return n;
    case 'level': if (!LEVELS.includes(text)) fail(); return text;
    case 'generation': if (!GENERATIONS.includes(text)) fail(); return text;
    case 'hex': if (!/^[0-9a-fA-F]+$/.test(text)) fail(); return text.toLowerCase();
    default: if (text === '') fail(); return text;
  }
}

function parseFlags(argv) {
  const options = { ...DEFAULTS };
  for (let i = 0; i < argv.length; i += 1) {
    const arg = argv[i];
    if (!arg.startsWith('--')) throw new Error(`unexpected argument: ${arg}`);
    const flag = arg.slice(2);
    const key = camel(flag);
    if (!(key in KINDS)) throw new Error(`unknown flag: ${arg}`);
    if (i + 1 >= argv.length) throw new Error(`missing value for ${arg}`);
    options[key] = convert(KINDS[key], argv[i + 1], flag);
    i += 1;
  }
  if ((options.tlsCert === null) !== (options.tlsKey === null)) throw new Error('--tls-cert and --tls-key go together');
  return options;
}

module.exports = { parseFlags, LEVELS };
