/*
 * Gives the connection settings their starting values and spells out the route texts that tell the
 * server which handler a request is for. The settings are variables that may be replaced at run
 * time, while the routes are constants. The strings are built during static initialisation, whose
 * order between source files is not defined, so a static initialiser in another file must not read
 * them.
 */
#include "net/ConnectorConstant.h"

std::string ConnectorConstant::GATE_HOST;
int ConnectorConstant::GATE_PORT = 3014;
std::string ConnectorConstant::CONNECTOR_HOST;
int ConnectorConstant::CONNECTOR_PORT = 3010;
engine::SocketIOGeneration ConnectorConstant::SOCKETIO_GENERATION = engine::SocketIOGeneration::Auto;

const std::string ConnectorConstant::GATE_CONNECT = "gate.gateHandler.queryEntry";
const std::string ConnectorConstant::CONNECTOR_LOGIN = "connector.entryHandler.login";
const std::string ConnectorConstant::CONNECTOR_REGISTER = "connector.entryHandler.register";
// The trailing dot belongs to the prefix, since the command name is joined on directly:
// "quick_play" gives "room.lobbyHandler.quick_play". The frame holds a route's length in one byte,
// so after these 18 bytes a name has room for 237.
const std::string ConnectorConstant::LOBBY_REQUEST = "room.lobbyHandler.";
const std::string ConnectorConstant::ROOM_JOIN = "room.gameHandler.joinRoom";
const std::string ConnectorConstant::LEAVE_ROOM = "room.gameHandler.leaveRoom";
const std::string ConnectorConstant::GAME_REQUEST = "room.gameHandler.gameRequest";
const std::string ConnectorConstant::CHAT = "chat.chatHandler.send";

const std::vector<std::string> ConnectorConstant::routes = {
    "register",
    "login_error",
    "register_phone",
    "get_change_pass_info",
    "user_info",
    "get_user_statistic",
    "recharge_card",
    "recharge_sms",
    "recharge_code",
    "message_title",
    "sms_info",
    "get_user_message",
    "get_admin_message",
    "change_pass",
    "new_message",
    "exchange_gift",
    "get_transaction_log",
    "notify_all_server",
    "pop_up",
    "top_rich",
    "top_reset",
    "get_gift_info",
    "dialog",
    "first_enter",
    "change_nick",
    "bonus_first_play",
    "feed_back",
    "version_info",
    "game_view",
    "get_full_list_table",
    "ask_recharge",
    "quick_play",
    "game_invite",
    "table_info",
    "new_player",
    "update_state",
    "new_match",
    "deal_card",
    "player_role",
    "bet_turn",
    "player_bet",
    "new_round",
    "open_card",
    "finish_match",
    "finish_by_fold",
    "reset_match",
    "player_leave",
    "choose_seat",
    "player_seat",
    "card_hint",
    "request_exchange_money",
    "admin_message",
    "get_list_invite",
    "connection_lost",
    "update_host",
    "set_room_pass",
};
