'use strict';
// Timed matches of a challenge room. States as the client knows them:
// 0 waiting for players, 3 preparing, 1 playing, 2 finished (results on screen).
// Each player pays the table fee into the pot at the start; the best catch takes it.

const WAITING = 0;
const PLAYING = 1;
const FINISHED = 2;
const PREPARING = 3;
// Seat states: watching a match one is not in (the next one is theirs), playing, the next
// match coming (results on screen or the countdown), no match yet.
const SEAT_WAITING = 0;
const SEAT_PLAYING = 1;
const SEAT_PREPARING = 2;
const SEAT_IDLE = 3;
const OUT_OF_BULLETS_GRACE_MS = 2000; // bullets still flying may yet hit

function createMatch(room) {
  const { options, store } = room.ctx;
  let state = WAITING;
  let timer = null;
  let endsAt = 0;
  let pot = 0;

  const inMatch = () => room.players().filter((p) => p.inMatch);

  function after(ms, step) {
    clearTimeout(timer);
    timer = setTimeout(step, ms);
  }

  function prepare() {
    state = PREPARING;
    room.broadcast('prepare_new_match', { time: options.prepareSeconds * 1000 });
    after(options.prepareSeconds * 1000, start);
  }

  function start() {
    const players = room.entered().filter((p) => p.account.money >= room.tableFee);
    if (players.length < options.challengeMinPlayers) {
      state = WAITING;
      return;
    }
    pot = 0;
    for (const p of players) {
      p.account.money -= room.tableFee;
      pot += room.tableFee;
      p.inMatch = true;
      p.clMoney = 0;
      p.clBullets = options.challengeBullets;
    }
    store.changed();
    state = PLAYING;
    endsAt = Date.now() + options.matchSeconds * 1000;
    room.broadcast('start', { time: options.matchSeconds * 1000 });
    room.startWaves();
    after(options.matchSeconds * 1000, finish);
  }

  function finish() {
    const players = inMatch().sort((a, b) => b.clMoney - a.clMoney || a.seat - b.seat);
    state = FINISHED;
    room.stopWaves();
    room.fishery.clear();
    const best = players.length > 0 ? players[0].clMoney : 0;
    const winners = players.filter((p) => p.clMoney === best);
    const share = winners.length > 0 ? Math.floor(pot / winners.length) : 0;
    for (const p of players) {
      const stats = p.account.stats;
      if (winners.includes(p)) {
        p.account.money += share;
        stats.challenge_win += 1;
        stats.challenge_money_win += Math.max(0, share - room.tableFee);
      } else {
        stats.challenge_lost += 1;
        stats.challenge_money_lost += room.tableFee;
      }
      p.inMatch = false;
    }
    pot = 0;
    store.changed();
    room.broadcast('cl_finish_match', {
      time: options.resultSeconds * 1000,
      rank: players.map((p, i) => ({ name: p.name, seat: p.seat, index: i + 1, cl_money: p.clMoney })),
      delta_money: winners.map((p) => ({ name: p.name, seat: p.seat, money_change: share })),
      players: players.map((p) => ({ name: p.name, seat: p.seat, money: p.account.money })),
    });
    after(options.resultSeconds * 1000, () => {
      state = WAITING;
      playersChanged();
    });
  }

  // Called after a player entered or left (leaver: the player who left).
  function playersChanged(leaver = null) {
    if (leaver && leaver.inMatch) {
      leaver.inMatch = false;
      leaver.account.stats.challenge_lost += 1;
      leaver.account.stats.challenge_money_lost += room.tableFee;
    }
    const present = room.entered().length;
    if (state === WAITING && present >= options.challengeMinPlayers) prepare();
    else if (state === PREPARING && present < options.challengeMinPlayers) {
      clearTimeout(timer);
      state = WAITING;
    } else if (state === PLAYING && inMatch().length === 0) finish();
  }

  function shotFired() {
    if (inMatch().every((p) => p.clBullets <= 0)) after(OUT_OF_BULLETS_GRACE_MS, finish);
  }

  return {
    get state() { return state; },
    // What a seat of this room shows the player in it, as the client's seat states go.
    seatState(player) {
      if (state === PLAYING) return player.inMatch ? SEAT_PLAYING : SEAT_WAITING;
      return state === WAITING ? SEAT_IDLE : SEAT_PREPARING;
    },
    canFire: (player) => state === PLAYING && player.inMatch,
    msLeft: () => Math.max(0, endsAt - Date.now()),
    playersChanged,
    shotFired,
    close: () => clearTimeout(timer),
  };
}

module.exports = { createMatch };
