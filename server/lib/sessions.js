'use strict';
// Connected players of the connector. Messages leave as the text of one JSON object, sent as
// the socket's message: replies {"id", "body"} and pushes {"route", "body"}.

function sendReply(socket, id, body) {
  socket.send(JSON.stringify({ id, body }));
}

function sendPush(socket, route, body) {
  socket.send(JSON.stringify({ route, body }));
}

function createSessions() {
  const byName = new Map();

  // One session per connector socket; it gains an account at login.
  function open(socket) {
    return { socket, account: null, secretKey: '', player: null };
  }

  function attach(session, account) {
    session.account = account;
    byName.set(account.name.toLowerCase(), session);
  }

  function detach(session) {
    if (session.account && byName.get(session.account.name.toLowerCase()) === session) {
      byName.delete(session.account.name.toLowerCase());
    }
  }

  const find = (name) => (typeof name === 'string' ? byName.get(name.toLowerCase()) || null : null);
  const all = () => [...byName.values()];
  const push = (session, route, body) => sendPush(session.socket, route, body);

  return { open, attach, detach, find, all, push };
}

module.exports = { createSessions, sendReply, sendPush };
