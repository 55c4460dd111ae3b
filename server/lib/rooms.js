'use strict';
// All rooms: the fixed challenge rooms and the quick-play and free-play rooms made
// as players arrive. A player is found a room by mode and then joins it by name.

const { Room } = require('./room');
const { TABLE_FEES, CHALLENGE_ROOMS_PER_FEE, SEATS } = require('./catalog');
const { QUICK, CHALLENGE, FREE } = require('./modes');

const PREFIX = { [QUICK]: 'ql', [CHALLENGE]: 'cl', [FREE]: 'fl' };

function createRooms(ctx) {
  const rooms = new Map();
  const counts = { [QUICK]: 0, [CHALLENGE]: 0, [FREE]: 0 };

  function add(mode, tableFee) {
    counts[mode] += 1;
    const index = counts[mode];
    const room = new Room(ctx, { mode, name: `${PREFIX[mode]}_${index}`, index, tableFee });
    rooms.set(room.name, room);
    return room;
  }

  for (const fee of TABLE_FEES) for (let i = 0; i < CHALLENGE_ROOMS_PER_FEE; i += 1) add(CHALLENGE, fee);

  const byMode = (mode) => [...rooms.values()].filter((r) => r.mode === mode);

  // The fullest room of the mode that still has a seat, or a new one; the seat is promised to
  // `session`.
  function roomFor(mode, session) {
    const open = byMode(mode).filter((r) => r.freeSeats() > 0).sort((a, b) => a.freeSeats() - b.freeSeats());
    const room = open[0] || add(mode, 0);
    room.promise(session);
    return room;
  }

  function challengeList(fee) {
    return byMode(CHALLENGE)
      .filter((r) => fee === undefined || r.tableFee === fee)
      .map((r) => ({
        index: r.index, name: r.name, table_fee: r.tableFee, min_join_room: r.tableFee, password: false,
        max_player: SEATS, number_players: SEATS - r.freeSeats(),
      }));
  }

  // A challenge room the player can pay for: one with players waiting first. Its seat is
  // promised to `session`.
  function findChallenge(money, session) {
    const open = byMode(CHALLENGE).filter((r) => r.freeSeats() > 0 && r.tableFee <= money);
    open.sort((a, b) => a.freeSeats() - b.freeSeats() || a.tableFee - b.tableFee);
    const room = open.find((r) => r.freeSeats() < SEATS) || open[0] || null;
    if (room) room.promise(session);
    return room;
  }

  return {
    find: (name) => (typeof name === 'string' ? rooms.get(name) || null : null),
    all: () => [...rooms.values()],
    roomFor,
    challengeList,
    findChallenge,
    close: () => rooms.forEach((r) => r.close()),
  };
}

module.exports = { createRooms };
