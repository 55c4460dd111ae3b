/*
 * Holds the names that requests are addressed with and that incoming pushes are matched against,
 * each as one shared string. The members are only declared here and get their values in a source
 * file, so the initializer of a global in another source file must not read them: it may run
 * before they are constructed.
 */
#pragma once

#include <string>

// Command names: what a request asks for and what a push announces. LOBBY and GAME are the
// prefixes that Connector::send routes by ("lobby." + name, "game." + name). Some names carry
// the protocol's own misspellings (CONNET_LOST) and are used letter for letter.
class Command {
public:
    static const std::string BULLET_OUT_OF_GAME;
    static const std::string CHALLENGE_FIND_ROOM;
    static const std::string CHALLENGE_LIST_ROOM;
    static const std::string CHALLENGE_QUICK_SELECT_ROOM;
    static const std::string CHANGE_GUN;
    static const std::string CHANGE_ITEM_STATE;
    static const std::string CL_BET;
    static const std::string CL_BET_MONEY;
    static const std::string CL_FINISH_MATCH;
    static const std::string CL_UPDATE_POINT;
    static const std::string COMEBACK;
    static const std::string CONFIRM_INVITE_CODE;
    static const std::string CONFIRM_ITEM_TIME_OUT;
    // Also raised by the client itself: Connector::onConnectionLost() puts it in the response
    // queue, with its text under "message".
    static const std::string CONNET_LOST;
    static const std::string DISCONNECT;
    static const std::string ENTER_GAME;
    static const std::string FIRE;
    static const std::string FIRE_HIT;
    static const std::string FIRE_HIT_ITEM;
    static const std::string FISH_DEAD;
    static const std::string FISH_DEAD_ITEM;
    static const std::string FISH_INFO;
    static const std::string FL_TOTAL_RESULT;
    static const std::string FREEPLAY;
    // Must end in the dot, because routeCommand() compares it with the first part plus ".". For
    // "game.x" the route becomes GAME_REQUEST and "x" travels in the params under "_cmd_".
    static const std::string GAME;
    static const std::string GET_SYSTEM_MESSAGE;
    static const std::string GET_USER_MESSAGE;
    static const std::string GET_USER_STATISTIC;
    static const std::string GIFTEXCHANGE_LOG;
    static const std::string GIFT_EXCHANGE;
    static const std::string GIFT_INFO;
    static const std::string ITEM_TIME_OUT;
    static const std::string JOIN_ROOM;
    static const std::string LEAVE_ROOM;
    static const std::string LEVEL_UP;
    // Ends in the dot like GAME, but here the second part joins the route: "lobby.x" goes to
    // LOBBY_REQUEST followed by "x".
    static const std::string LOBBY;
    static const std::string LOBBY_INFO;
    static const std::string NEW_FISH_ENTER;
    static const std::string NEW_PLAYER_ENTER;
    static const std::string NOTIFY_ALL;
    static const std::string ONCHAT;
    static const std::string PICK_UP_ITEM;
    static const std::string PING;
    static const std::string PLAYER_FIRE;
    static const std::string PLAYER_JOIN;
    static const std::string PLAYER_LEAVE;
    static const std::string PONG;
    static const std::string POPUP;
    static const std::string PREPARE_NEW_MATCH;
    // On the list in passesBackgroundFilter(); a push that is not on it is dropped while
    // Config::DISPATCH_ROUTER is false.
    static const std::string QL_TOTAL_RESULT;
    static const std::string QUICKPLAY;
    static const std::string READ_USER_MESSAGE;
    static const std::string RECHARGE_CARD;
    static const std::string REGISTER;
    static const std::string STAND_UP;
    static const std::string START;
    static const std::string TABLE_INFO;
    static const std::string TOP_RICH;
    static const std::string TRANSACTION_LOG;
    static const std::string UNREAD_MESSAGE;
    static const std::string UPDATE_INFO;
    static const std::string UPDATE_USER_MONEY;
    static const std::string USER_INFO;
    static const std::string USE_ITEM;
};
