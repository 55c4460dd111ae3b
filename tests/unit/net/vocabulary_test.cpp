/*
 * Pins the words shared with the server, so that an edit to a constant fails here before it breaks
 * a message. The tables pair a constant's identifier with its value, and one helper holds them to
 * a lower-case rule plus a short list of exceptions. Routes and ports follow no such rule and are
 * compared directly. The last test covers a function instead of constants: how a newly named host
 * is combined with the scheme of the current connection.
 */
#include "net/Command.h"
#include "net/ConnectorConstant.h"
#include "net/ParamsKey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Table = std::vector<std::pair<std::string, std::string>>; // {name, value}

// Every protocol word is its constant's name in lower case, except the few the server spells
// otherwise; a typo in either table would silently break one message.
void expectLowerCaseNamesExcept(const Table& table, const std::map<std::string, std::string>& exceptions)
{
    // A word shared by two constants of one table could not be told apart on arrival. The set is
    // local to the call, so a command and a key may share a word, as notify_all does.
    std::set<std::string> values;
    for (const auto& [name, value] : table) {
        std::string lower = name;
        // The lambda takes unsigned char because std::tolower is undefined for negative values
        // other than EOF, and a plain char can be negative.
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        const auto exception = exceptions.find(name);
        // An exception replaces the rule for its name and does not add a second accepted spelling:
        // CL_BET must be bet_money, and cl_bet would fail. An exception whose name is not in the
        // table is never looked up.
        EXPECT_EQ(value, exception == exceptions.end() ? lower : exception->second) << name;
        EXPECT_TRUE(values.insert(value).second) << "two constants share " << value;
    }
}

TEST(VocabularyTest, CommandsAreTheirNamesSaveTheProtocolsOwnSpellings)
{
// #name gives the identifier as text and Command::name its value, so both halves of a row come
// from one word. The list is written by hand: a new constant is checked only once it is added
// here. E is undefined after the table because the next test defines it again for ParamsKey.
#define E(name) {#name, Command::name}
    const Table table = {
    E(BULLET_OUT_OF_GAME), E(CHALLENGE_FIND_ROOM), E(CHALLENGE_LIST_ROOM), E(CHALLENGE_QUICK_SELECT_ROOM),
    E(CHANGE_GUN), E(CHANGE_ITEM_STATE), E(CL_BET), E(CL_BET_MONEY), E(CL_FINISH_MATCH), E(CL_UPDATE_POINT),
    E(COMEBACK), E(CONFIRM_INVITE_CODE), E(CONFIRM_ITEM_TIME_OUT), E(CONNET_LOST), E(DISCONNECT),
    E(ENTER_GAME), E(FIRE), E(FIRE_HIT), E(FIRE_HIT_ITEM), E(FISH_DEAD), E(FISH_DEAD_ITEM), E(FISH_INFO),
    E(FL_TOTAL_RESULT), E(FREEPLAY), E(GAME), E(GET_SYSTEM_MESSAGE), E(GET_USER_MESSAGE),
    E(GET_USER_STATISTIC), E(GIFTEXCHANGE_LOG), E(GIFT_EXCHANGE), E(GIFT_INFO), E(ITEM_TIME_OUT),
    E(JOIN_ROOM), E(LEAVE_ROOM), E(LEVEL_UP), E(LOBBY), E(LOBBY_INFO), E(NEW_FISH_ENTER), E(NEW_PLAYER_ENTER),
    E(NOTIFY_ALL), E(ONCHAT), E(PICK_UP_ITEM), E(PING), E(PLAYER_FIRE), E(PLAYER_JOIN), E(PLAYER_LEAVE),
    E(PONG), E(POPUP), E(PREPARE_NEW_MATCH), E(QL_TOTAL_RESULT), E(QUICKPLAY), E(READ_USER_MESSAGE),
    E(RECHARGE_CARD), E(REGISTER), E(STAND_UP), E(START), E(TABLE_INFO), E(TOP_RICH), E(TRANSACTION_LOG),
    E(UNREAD_MESSAGE), E(UPDATE_INFO), E(UPDATE_USER_MONEY), E(USER_INFO), E(USE_ITEM),
    };
#undef E
    // The comparison is exact, so the trailing dots of LOBBY and GAME and the capital in onChat
    // count.
    expectLowerCaseNamesExcept(table, {{"LOBBY", "lobby."}, {"GAME", "game."}, {"BULLET_OUT_OF_GAME", "fire_out_of_game"},
                                       {"CL_BET", "bet_money"}, {"CONNET_LOST", "connection_lost"}, {"ONCHAT", "onChat"}});
}

TEST(VocabularyTest, KeysAreTheirNamesSaveTheProtocolsOwnSpellings)
{
#define E(name) {#name, ParamsKey::name}
    const Table table = {
    E(ARRAY), E(AVATAR), E(BANNER_LINK), E(BANNER_TEXT), E(BET_MONEY), E(BUILD_ID), E(BULLET_ID),
    E(CAN_CONFIRM_INVITE_CODE), E(CARD), E(CARD_AMOUNT), E(CARD_PIN), E(CARD_RECHARGE), E(CARD_SERIAL),
    E(CASHOUT_PERMISSION), E(CHALLENGE_LOST), E(CHALLENGE_MONEY_LOST), E(CHALLENGE_MONEY_WIN),
    E(CHALLENGE_WIN), E(CL_AMOUNT_BULLET), E(CL_MONEY), E(CL_TABLE_FEE), E(CODE), E(COIN), E(CONTENT),
    E(COUNT), E(DELTA_GOLD), E(DELTA_MONEY), E(DES), E(DEVICE_ID), E(DEVICE_NAME), E(EXCHANGE_RATE),
    E(EXTRAS), E(FEE), E(FIELD), E(FISD_DEAD), E(FISH_ID), E(FISH_LIST), E(FROM), E(GEN_DATE),
    E(GIFT_EXCHANGE), E(GIFT_INFO), E(GIFT_ODER), E(GOLD), E(GOLD_BULLET), E(GOLD_CHANGE), E(GOLD_FISH),
    E(GUN), E(GUN_ID), E(ID), E(INDEX), E(INFO_FOR_BOT), E(INVITE_CODE), E(IS_ACTIVE), E(IS_HOST), E(ITEM),
    E(ITEM_ID), E(ITEM_STATE), E(ITEM_TIME_EFFECT), E(ITEM_TYPE), E(KIND), E(LASER_CANNON), E(LEVEL),
    E(LOCK_TARGET), E(LOGIN_TYPE), E(MAX_PLAYER), E(MESSAGE), E(MESSAGE_CONTENT), E(MESSAGE_TITLE),
    E(MIN_JOIN_ROOM), E(MODE_PLAY), E(MONEY), E(MONEY_BULLET), E(MONEY_CHANGE), E(MONEY_FISH),
    E(MONEY_IN_GAM), E(NAME), E(NOTIFY_ALL), E(NUMBER_PLAYERS), E(OFFSET_TIME), E(OFFSET_X), E(OFFSET_Y),
    E(ORBIT), E(PARTNER), E(PASSWORD), E(PAYMENT_METHOD), E(PAYMENT_PERMISSION), E(PHONE), E(PLATFORM),
    E(PLAYER), E(PLAYERS), E(PLAYER_BONUS_COIN), E(POINT_INDEX), E(POSITION), E(PROVIDER),
    E(QUICKPLAY_MONEY_LOST), E(QUICKPLAY_MONEY_WIN), E(RANK), E(REASON), E(ROOM), E(ROOMID), E(RULE_CASHOUT),
    E(SCOPE), E(SEAT), E(SECRET_KEY), E(SHOW_USER_MONEY_INFO), E(SIGN), E(SPEED), E(START), E(START_DIRECT),
    E(STATE), E(STATE_PLAYER), E(STATE_ROOM), E(SUCCESS), E(TABLE_FEE), E(TABLE_INFO), E(TELCO), E(TIME),
    E(TIMESTAMP), E(TIME_LIFE), E(TITLE), E(TYPE), E(UID), E(USERID), E(USER_SENT_NAME), E(VALUE), E(VERSION),
    E(VX), E(VY), E(X), E(Y),
    };
#undef E
    // Values are held to these spellings letter for letter, including messsage with its three s in
    // a row. With FISD_DEAD it is the other way round: the name is odd and the value is plain
    // fish_dead.
    expectLowerCaseNamesExcept(table, {{"CARD_SERIAL", "card_code"}, {"FISD_DEAD", "fish_dead"}, {"MESSAGE", "messsage"},
                                       {"MONEY_IN_GAM", "money_in_game"}, {"ROOMID", "roomId"}, {"USERID", "userId"},
                                       {"STATE_PLAYER", "player_state"}, {"STATE_ROOM", "room_state"},
                                       {"CAN_CONFIRM_INVITE_CODE", "c_c_i_c"}});
}

TEST(VocabularyTest, RoutesAndTheGate)
{
    EXPECT_EQ(ConnectorConstant::GATE_PORT, 3014);
    EXPECT_EQ(ConnectorConstant::CONNECTOR_HOST, "");
    EXPECT_EQ(ConnectorConstant::CONNECTOR_PORT, 3010);
    EXPECT_EQ(ConnectorConstant::GATE_CONNECT, "gate.gateHandler.queryEntry");
    EXPECT_EQ(ConnectorConstant::CONNECTOR_LOGIN, "connector.entryHandler.login");
    EXPECT_EQ(ConnectorConstant::CONNECTOR_REGISTER, "connector.entryHandler.register");
    EXPECT_EQ(ConnectorConstant::LOBBY_REQUEST, "room.lobbyHandler.");
    EXPECT_EQ(ConnectorConstant::ROOM_JOIN, "room.gameHandler.joinRoom");
    EXPECT_EQ(ConnectorConstant::LEAVE_ROOM, "room.gameHandler.leaveRoom");
    EXPECT_EQ(ConnectorConstant::GAME_REQUEST, "room.gameHandler.gameRequest");
    EXPECT_EQ(ConnectorConstant::CHAT, "chat.chatHandler.send");
    // Fatal, because front() and back() are undefined on an empty container. A route added to or
    // taken from the list needs a new count here.
    ASSERT_EQ(ConnectorConstant::routes.size(), 56u);
    EXPECT_EQ(ConnectorConstant::routes.front(), "register");
    EXPECT_EQ(ConnectorConstant::routes.back(), "set_room_pass");
}

} // namespace

// What the gate or the configuration names may move a connection to another host, never off TLS.
TEST(VocabularyTest, AHostNamedAfterATlsConnectionKeepsTls)
{
    // When the current host uses wss or https, WSS counting as wss, a bare name takes the current
    // scheme, a named ws or http is raised to wss, and a named wss or https stands as written.
    // When it does not, the named host comes back unchanged, whether that means moving up to wss
    // or staying on ws.
    const struct {
        const char* current;
        const char* named;
        const char* host;
    } cases[] = {
        {"wss://127.0.0.1", "game.example", "wss://game.example"},
        {"wss://127.0.0.1", "ws://game.example", "wss://game.example"},
        {"WSS://127.0.0.1", "http://game.example", "wss://game.example"},
        {"https://gate.example", "10.0.0.7", "https://10.0.0.7"},
        {"wss://127.0.0.1", "wss://game.example", "wss://game.example"},
        {"wss://127.0.0.1", "https://game.example", "https://game.example"},
        // Plain connections take what is named, as it is named.
        {"127.0.0.1", "game.example", "game.example"},
        {"ws://127.0.0.1", "wss://game.example", "wss://game.example"},
        {"127.0.0.1", "ws://game.example", "ws://game.example"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConnectorConstant::hostKeepingTls(c.current, c.named), c.host) << c.current << " then " << c.named;
}
