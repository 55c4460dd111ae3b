'use strict';
// The connector: login and registration replies, then lobby, room and chat requests
// of the logged-in player, routed by the frame's route.

const { createSocketServer } = require('./socket_server');
const { sendReply } = require('./sessions');
const { createLogin } = require('./login');
const { createLobby } = require('./lobby');
const { CHALLENGE } = require('./modes');
const read = require('./read');

const LOGIN = 'connector.entryHandler.login';
const REGISTER = 'connector.entryHandler.register';
const LOBBY_PREFIX = 'room.lobbyHandler.';
const GAME_REQUEST = 'room.gameHandler.gameRequest';
const JOIN_ROOM = 'room.gameHandler.joinRoom';
const CHAT = 'chat.chatHandler.send';
const MAX_CHAT_CHARS = 200;
const REASON_ELSEWHERE = 4;

function createConnector(ctx) {
  const { sessions, rooms, log } = ctx;
  const bySocket = new Map();
  const login = createLogin(ctx);
  const lobby = createLobby(ctx);

  // Ends a player's connection from the server side (admin drop, login elsewhere).
  ctx.dropSession = (session, why) => {
    if (session.player) {
      sessions.push(session, 'leave_room', { success: true, messsage: `Bạn bị mời ra khỏi phòng: ${why}`, reason: REASON_ELSEWHERE });
      session.player.room.leave(session.player);
    }
    sessions.detach(session);
    session.account = null;
    session.socket.disconnect(true);
  };

  function joinRoom(session, frame) {
    const answer = (success, messsage) => {
      sendReply(session.socket, frame.id, success ? { code: 200 } : { code: 500, message: messsage });
      sessions.push(session, 'join_room', { success, messsage });
    };
    const room = rooms.find(read.text(frame.body, 'roomName', 64));
    if (!room) return answer(false, 'Phòng không tồn tại');
    if (session.player && session.player.room === room) return answer(true, '');
    if (room.freeSeats(session) === 0) return answer(false, 'Phòng đã đầy');
    if (room.mode === CHALLENGE && session.account.money < room.tableFee) return answer(false, 'Bạn không đủ tiền để vào phòng này');
    if (session.player) session.player.room.leave(session.player);
    session.player = room.reserve(session);
    return answer(true, '');
  }

  function game(session, body) {
    const command = read.text(body, '_cmd_', 64);
    if (command === undefined) {
      log.warn(`${session.account.name}: game request without a command`);
      return;
    }
    if (!session.player) {
      if (command === 'leave_room') sessions.push(session, 'leave_room', { success: true, messsage: '', reason: 0 });
      else log.info(`${session.account.name}: game command ${command} outside a room ignored`);
      return;
    }
    session.player.room.handle(command, session.player, body);
  }

  function chat(session, body) {
    const content = read.text(body, 'content', MAX_CHAT_CHARS);
    if (!session.player || content === undefined) {
      log.info(`${session.account.name}: chat ignored`);
      return;
    }
    session.player.room.broadcast('onChat', {
      userId: session.account.name, content, scope: read.int(body, 'scope') ?? 2, kind: read.int(body, 'kind') ?? 1,
      from: session.account.name,
    });
  }

  function onFrame(socket, frame) {
    const session = bySocket.get(socket.id);
    const { route, body } = frame;
    if (route === LOGIN) return sendReply(socket, frame.id, login.login(session, body));
    if (route === REGISTER) return sendReply(socket, frame.id, login.register(session, body));
    if (!session.account) {
      log.warn(`connector: ${route} before login ignored`);
      return undefined;
    }
    if (route.startsWith(LOBBY_PREFIX)) {
      const command = route.slice(LOBBY_PREFIX.length);
      if (!Object.hasOwn(lobby, command)) {
        log.warn(`connector: unknown lobby command ${command}`);
        return undefined;
      }
      return lobby[command](session, body);
    }
    if (route === GAME_REQUEST) return game(session, body);
    if (route === JOIN_ROOM) return joinRoom(session, frame);
    if (route === CHAT) return chat(session, body);
    log.warn(`connector: unknown route ${route}`);
    return undefined;
  }

  return createSocketServer({
    name: 'connector',
    log,
    tls: ctx.tls,
    generation: ctx.options.socketio,
    onConnect: (socket) => bySocket.set(socket.id, sessions.open(socket)),
    onFrame,
    onDisconnect(socket) {
      const session = bySocket.get(socket.id);
      bySocket.delete(socket.id);
      if (!session) return;
      if (session.player) session.player.room.leave(session.player);
      sessions.detach(session);
    },
  });
}

module.exports = { createConnector };
