'use strict';
// Test hooks on the HTTP port, answered only to loopback callers:
//   GET  /admin/state                      rooms, seats, fish, players, event-loop lag
//   POST /admin/push  {user, route, body}  push a message to a player ("*" = everyone)
//   POST /admin/drop  {user}               close a player's connection
//   POST /admin/money {user, money?, gold?} set a player's balances
//   POST /admin/reset_lag                  restart the event-loop lag measurement

const { sendJson, readBody } = require('./http_util');

const MAX_ADMIN_BODY = 1024 * 1024;

function createAdmin(ctx) {
  const { sessions, rooms, store, lag } = ctx;
  // The monitor's samples include its own timer period; the lag is what exceeds it.
  const ms = (ns) => Math.max(0, Math.round((ns / 1e6 - ctx.lagResolutionMs) * 100) / 100);

  function state() {
    return {
      rooms: rooms.all().filter((r) => r.players().length > 0).map((r) => r.snapshot()),
      players: store.all().map((a) => {
        const session = sessions.find(a.name);
        return {
          name: a.name, money: a.money, gold: a.gold, level: a.level, connected: Boolean(session),
          room: session && session.player ? session.player.room.name : null,
        };
      }),
      event_loop: { mean_ms: ms(lag.mean), p99_ms: ms(lag.percentile(99)), max_ms: ms(lag.max) },
    };
  }

  const actions = {
    push(body) {
      if (typeof body.route !== 'string' || (body.body !== undefined && typeof body.body !== 'object')) return [400, { error: 'route and body needed' }];
      const targets = body.user === '*' ? sessions.all() : [sessions.find(body.user)].filter(Boolean);
      if (targets.length === 0) return [404, { error: 'no such connected user' }];
      for (const session of targets) sessions.push(session, body.route, body.body || {});
      return [200, { ok: true, sent: targets.length }];
    },
    drop(body) {
      const session = sessions.find(body.user);
      if (!session) return [404, { error: 'no such connected user' }];
      ctx.dropSession(session, 'quản trị viên');
      return [200, { ok: true }];
    },
    money(body) {
      const account = store.find(body.user);
      if (!account) return [404, { error: 'no such user' }];
      if (Number.isSafeInteger(body.money)) account.money = body.money;
      if (Number.isSafeInteger(body.gold)) account.gold = body.gold;
      store.changed();
      return [200, { ok: true, money: account.money, gold: account.gold }];
    },
    reset_lag() {
      lag.reset();
      return [200, { ok: true }];
    },
  };

  async function handle(req, res, path) {
    if (req.method === 'GET' && path === '/admin/state') return sendJson(res, 200, state());
    const action = path.slice('/admin/'.length);
    if (req.method !== 'POST' || !Object.hasOwn(actions, action)) return sendJson(res, 404, { error: 'unknown admin call' });
    const raw = await readBody(req, MAX_ADMIN_BODY);
    if (raw === null) return sendJson(res, 413, { error: 'too large' });
    let body;
    try {
      body = raw.length === 0 ? {} : JSON.parse(raw.toString('utf8'));
    } catch {
      return sendJson(res, 400, { error: 'body is not JSON' });
    }
    if (body === null || typeof body !== 'object') return sendJson(res, 400, { error: 'body is not an object' });
    const [status, answer] = actions[action](body);
    return sendJson(res, status, answer);
  }

  return { handle };
}

module.exports = { createAdmin };
