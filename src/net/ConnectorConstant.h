#pragma once

#include "engine/network/SocketIOGeneration.h"

#include <string>
#include <vector>

// Server routes and the gate's address.
class ConnectorConstant {
public:
    // The gate: set at start from the build settings (and the command line); the remote
    // configuration's "server_primary_host" replaces the host later.
    static std::string GATE_HOST;
    static int GATE_PORT;
    // The connector the gate named; empty and 3010 until the gate has answered.
    static std::string CONNECTOR_HOST;
    static int CONNECTOR_PORT;
    // The Socket.IO generation the gate and the connector speak: the build's setting (and the
    // command line); Auto finds it from the servers' answers.
    static engine::SocketIOGeneration SOCKETIO_GENERATION;

    static const std::string GATE_CONNECT;
    static const std::string CONNECTOR_LOGIN;
    static const std::string CONNECTOR_REGISTER;
    // Prefix of every lobby route: LOBBY_REQUEST + command name.
    static const std::string LOBBY_REQUEST;
    static const std::string ROOM_JOIN;
    static const std::string LEAVE_ROOM;
    // The one route of every in-game request; the command travels in "_cmd_".
    static const std::string GAME_REQUEST;
    static const std::string CHAT;

    // Push names the server may announce. Kept for reference: which pushes are handled is
    // decided by each scene's handler, so nothing looks routes up here.
    static const std::vector<std::string> routes;
};
