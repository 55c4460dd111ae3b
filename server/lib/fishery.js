'use strict';
// The fish of one room: waves of new fish, where each one is on its path, and when it
// has left the screen. The client moves a fish one path point per frame at 60 frames
// per second, so a path of n points from index i lasts (n - 1 - i) / 60 seconds.

const { FISH } = require('./catalog');

const FRAMES_PER_SECOND = 60;
const HIT_GRACE_MS = 1000; // a hit may arrive a little after the fish left the screen
const MAX_FISH = 40;
const FREEZE_MS = 5000;

function createFishery({ random, orbits, waveFish, now = Date.now }) {
  const fish = new Map();
  let serial = 0;
  const weights = FISH.map((f) => f.weight);

  function sweep() {
    const t = now();
    for (const [uid, f] of fish) if (f.dead || t > f.goneAt + HIT_GRACE_MS) fish.delete(uid);
  }

  function create(offsetTime) {
    const path = random.pick(orbits.usable);
    const pointIndex = random.next() < 0.2 ? random.int(0, Math.floor(path.points / 4)) : 0;
    const announcedAt = now();
    const appearAt = announcedAt + offsetTime * 1000;
    serial += 1;
    const f = {
      uid: `f${serial}`,
      type: random.weighted(weights) + 1,
      orbit: path.orbit,
      points: path.points,
      pointIndex,
      offsetX: Math.round((random.next() * 80 - 40) * 10) / 10,
      offsetY: Math.round((random.next() * 80 - 40) * 10) / 10,
      offsetTime,
      startDirect: random.int(0, 3),
      announcedAt,
      appearAt,
      goneAt: appearAt + ((path.points - 1 - pointIndex) * 1000) / FRAMES_PER_SECOND,
      dead: false,
    };
    fish.set(f.uid, f);
    return f;
  }

  // Announces a new wave; returns the fish as "new_fish_enter" lists them.
  function spawnWave() {
    sweep();
    const wanted = waveFish > 0 ? waveFish : random.int(3, 7);
    const cap = Math.max(MAX_FISH, 3 * wanted);
    const count = Math.min(wanted, Math.max(0, cap - fish.size));
    const wave = [];
    for (let i = 0; i < count; i += 1) {
      wave.push(create(Math.round(i * 0.4 * 10) / 10));
    }
    return wave.map((f) => ({
      uid: f.uid,
      type: f.type,
      orbit: { id: f.orbit, point_index: f.pointIndex },
      speed: 1,
      offset_x: f.offsetX,
      offset_y: f.offsetY,
      offset_time: f.offsetTime,
      start_direct: f.startDirect,
    }));
  }

  // The fish present for a player who arrives now: swimming ones at their current
  // point, ones still waiting to appear with their delay and age.
  function onScreen() {
    sweep();
    const t = now();
    const list = [];
    for (const f of fish.values()) {
      if (t > f.goneAt) continue;
      const entry = {
        uid: f.uid, type: f.type, orbit: { id: f.orbit, point_index: f.pointIndex },
        time_life: Math.max(1, t - f.announcedAt), offset_x: f.offsetX, offset_y: f.offsetY, start_direct: f.startDirect,
      };
      if (t < f.appearAt) {
        entry.offset_time = f.offsetTime;
      } else {
        const swum = Math.floor(((t - f.appearAt) * FRAMES_PER_SECOND) / 1000);
        entry.orbit.point_index = Math.min(f.points - 2, f.pointIndex + swum);
      }
      list.push(entry);
    }
    return list;
  }

  // A fish that can still be hit, or null.
  function alive(uid) {
    const f = typeof uid === 'string' ? fish.get(uid) : undefined;
    if (!f || f.dead || now() > f.goneAt + HIT_GRACE_MS) return null;
    return f;
  }

  function kill(f) {
    f.dead = true;
  }

  // Frozen fish stand still on every client, so they stay on screen longer.
  function freeze() {
    for (const f of fish.values()) f.goneAt += FREEZE_MS;
  }

  function clear() {
    fish.clear();
  }

  const list = () => [...fish.values()];

  return { spawnWave, onScreen, alive, kill, freeze, clear, list };
}

module.exports = { createFishery };
