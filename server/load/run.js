'use strict';
// Load run on loopback: 50 quick-play players in 13 rooms (12 full), waves of 20 fish,
// each player firing 5 shots a second and reporting hits, for a bounded time.
// Reports the server's event-loop lag and the shot round trip; exits 1 if it fell behind.

const { startServer, guest, seat, admin, md5 } = require('../test/helpers');

const PLAYERS = 50;
const SHOTS_PER_SECOND = 5;
const RUN_SECONDS = 20;
const MAX_P99_LAG_MS = 50;
const MAX_P99_ROUND_TRIP_MS = 250;

function percentile(sorted, p) {
  return sorted.length === 0 ? 0 : sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

async function main() {
  const server = await startServer(['--wave-fish', '20', '--wave-seconds', '4', '--seed', '1']);
  const peers = [];
  try {
    for (let i = 0; i < PLAYERS; i += 1) peers.push(await guest(server, `load-device-${i}`));
    for (const peer of peers) {
      const { table, entered } = await seat(peer);
      peer.seat = entered.seat;
      peer.fish = new Map(table.fish_list.map((f) => [f.uid, f]));
    }
    const state = (await admin(server, 'state')).body;
    const sizes = state.rooms.map((r) => r.seats.length);
    console.log(`seated ${PLAYERS} players in ${sizes.length} rooms (${sizes.filter((n) => n === 4).length} full)`);

    const roundTrips = [];
    let sent = 0;
    let answered = 0;
    let kills = 0;
    for (const peer of peers) {
      peer.fired = [];
      peer.socket.on('message', (text) => {
        const { route, body } = JSON.parse(text);
        if (route === 'new_fish_enter') for (const f of body.fish_list) peer.fish.set(f.uid, f);
        if (route === 'fish_dead') {
          peer.fish.delete(body.fish_id);
          if (body.seat === peer.seat) kills += 1;
        }
        if (route !== 'fire') return;
        answered += 1;
        roundTrips.push(Date.now() - peer.fired.shift());
        const uids = [...peer.fish.keys()];
        if (body.bullet_id && uids.length > 0) {
          const uid = uids[Math.floor(Math.random() * uids.length)];
          peer.game('fire_hit', { bullet_id: body.bullet_id, fish_id: uid, sign: md5(body.bullet_id + uid + peer.user.secret_key) });
        }
      });
      // Keep the test peer's own queue from growing during the run.
      peer.socket.on('message', () => { peer.pushes.length = 0; });
    }

    await admin(server, 'reset_lag', {});
    const started = Date.now();
    const timers = peers.map((peer, i) => setTimeout(() => {
      peer.timer = setInterval(() => {
        peer.fired.push(Date.now());
        peer.game('fire', { vx: 100 + (i % 5) * 100, vy: 900 });
        sent += 1;
      }, 1000 / SHOTS_PER_SECOND);
    }, (i * 1000) / SHOTS_PER_SECOND / PLAYERS));
    await new Promise((resolve) => setTimeout(resolve, RUN_SECONDS * 1000));
    timers.forEach(clearTimeout);
    peers.forEach((p) => clearInterval(p.timer));
    await new Promise((resolve) => setTimeout(resolve, 500));
    const lag = (await admin(server, 'state')).body.event_loop;
    const seconds = (Date.now() - started) / 1000;

    roundTrips.sort((a, b) => a - b);
    const report = {
      players: PLAYERS, rooms: sizes.length, seconds: Math.round(seconds),
      shots_sent: sent, shots_answered: answered, kills,
      shot_round_trip_ms: { p50: percentile(roundTrips, 50), p99: percentile(roundTrips, 99), max: roundTrips.at(-1) ?? 0 },
      server_event_loop_lag_ms: lag,
    };
    console.log(JSON.stringify(report, null, 2));
    const behind = answered < sent * 0.99 || lag.p99_ms > MAX_P99_LAG_MS || report.shot_round_trip_ms.p99 > MAX_P99_ROUND_TRIP_MS;
    console.log(behind ? 'FELL BEHIND' : 'kept up');
    process.exitCode = behind ? 1 : 0;
  } finally {
    peers.forEach((p) => p.close());
    await server.stop();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
