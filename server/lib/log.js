'use strict';
// Leveled logging to stderr; stdout carries only the ready line.

const ORDER = { error: 0, warn: 1, info: 2, debug: 3 };

function createLog(level) {
  const limit = ORDER[level] ?? ORDER.warn;
  const write = (name) => (...parts) => {
    if (ORDER[name] > limit) return;
    const text = parts.map((p) => (typeof p === 'string' ? p : JSON.stringify(p))).join(' ');
    process.stderr.write(`${new Date().toISOString()} ${name} ${text}\n`);
  };
  return { error: write('error'), warn: write('warn'), info: write('info'), debug: write('debug') };
}

module.exports = { createLog };
