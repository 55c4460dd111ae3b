'use strict';
// Fish paths. The repository's orbit file is served when it exists, otherwise a
// small set drawn here. A fish names its path by its 1-based position in the list.

const fs = require('node:fs');
const path = require('node:path');
const { md5 } = require('./md5');

const REPO_ORBIT_FILE = path.resolve(__dirname, '..', '..', 'orbit', 'orbit_fish.json');
const STEP = 2.5; // design points per frame; the client moves a fish one point per frame

function round(n) {
  return Math.round(n * 100) / 100;
}

// Samples a curve given as t -> {x, y} (t from 0 to 1) into evenly spaced points.
function sample(id, name, curve) {
  const fine = [];
  for (let i = 0; i <= 2000; i += 1) fine.push(curve(i / 2000));
  const points = [];
  let travelled = 0;
  let next = 0;
  for (let i = 1; i < fine.length; i += 1) {
    const a = fine[i - 1];
    const b = fine[i];
    const length = Math.hypot(b.x - a.x, b.y - a.y);
    while (next <= travelled + length) {
      const f = length === 0 ? 0 : (next - travelled) / length;
      const r = (-Math.atan2(b.y - a.y, b.x - a.x) * 180) / Math.PI;
      points.push({ x: round(a.x + (b.x - a.x) * f), y: round(a.y + (b.y - a.y) * f), r: round(r) });
      next += STEP;
    }
    travelled += length;
  }
  return { id, name, points };
}

function line(x0, y0, x1, y1, wave = 0, waves = 1) {
  return (t) => {
    const dx = x1 - x0;
    const dy = y1 - y0;
    const length = Math.hypot(dx, dy);
    const side = Math.sin(t * Math.PI * 2 * waves) * wave;
    return { x: x0 + dx * t - (dy / length) * side, y: y0 + dy * t + (dx / length) * side };
  };
}

function arc(cx, cy, radius, from, to) {
  return (t) => {
    const a = from + (to - from) * t;
    return { x: cx + Math.cos(a) * radius, y: cy + Math.sin(a) * radius };
  };
}

function builtInPaths() {
  return [
    sample(1, 'ngang_tren', line(-150, 900, 870, 900)),
    sample(2, 'song_giua', line(-150, 560, 870, 640, 90, 1.5)),
    sample(3, 'cheo_len', line(-150, 150, 870, 1130)),
    sample(4, 'cheo_xuong', line(-150, 1130, 870, 150, 40, 1)),
    sample(5, 'doc_len', line(360, -150, 400, 1430, 120, 2)),
    sample(6, 'vong_cung', arc(360, -300, 900, Math.PI * 0.93, Math.PI * 0.07)),
    sample(7, 'song_duoi', line(-150, 320, 870, 300, 60, 2.5)),
    sample(8, 'luon_goc', arc(-100, 1380, 1050, -Math.PI * 0.02, -Math.PI * 0.48)),
  ];
}

function readRepoPaths(log) {
  if (!fs.existsSync(REPO_ORBIT_FILE)) return null;
  try {
    const text = fs.readFileSync(REPO_ORBIT_FILE, 'utf8');
    const parsed = JSON.parse(text.slice(0, text.lastIndexOf('}') + 1));
    if (!Array.isArray(parsed.CONTENT)) throw new Error('no CONTENT array');
    return parsed.CONTENT;
  } catch (error) {
    log.warn(`orbit file ${REPO_ORBIT_FILE} unusable (${error.message}); serving built-in paths`);
    return null;
  }
}

// {document, version, usable: [{orbit, points}]}: the served array, its version and the
// paths long enough for a fish to swim.
function loadOrbits(log) {
  const paths = readRepoPaths(log) || builtInPaths();
  const document = JSON.stringify(paths);
  const usable = [];
  paths.forEach((entry, index) => {
    const count = entry && Array.isArray(entry.points) ? entry.points.length : 0;
    if (count >= 2) usable.push({ orbit: index + 1, points: count });
  });
  if (usable.length === 0) throw new Error('no usable fish path');
  return { document, version: md5(document).slice(0, 8), usable };
}

module.exports = { loadOrbits, builtInPaths };
