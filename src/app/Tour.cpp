/*
 * Builds the tour as one JSON script: small helpers each write one step object as text, a fixed
 * table lists the steps that lead to each screen, and the constructor joins them, adding a
 * screenshot step after each screen's way. The finished text goes through parseScript into _steps.
 * Beside it grows a count of steps per screen, which becomes the index that screenOf() uses to get
 * from a step back to its screen.
 */
#include "app/Tour.h"

#include "ui/DialogFactory.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <utility>

namespace {

// Long enough for the loading bar, a slow configuration service and a real server's answers.
constexpr int kSceneTimeoutMs = 60000;
constexpr int kAnswerTimeoutMs = 20000;
// Panels and dialogs open over a fraction of a second, rows grow in: a picture waits for them.
constexpr int kSettleMs = 1000;

// The node name goes into the JSON unescaped, so it must hold no quote or backslash.
// tapNode("exit") gives {"tap_node": "exit", "timeout_ms": 20000}.
std::string tapNode(const std::string& node)
{
    return R"({"tap_node": ")" + node + R"(", "timeout_ms": )" + std::to_string(kAnswerTimeoutMs) + "}";
}

std::string waitMs(int ms) { return R"({"wait": )" + std::to_string(ms) + "}"; }

std::string waitScene(const std::string& scene)
{
    return R"({"wait_for": {"event": "scene", "name": ")" + scene + R"("}, "timeout_ms": )"
         + std::to_string(kSceneTimeoutMs) + "}";
}

// The server's push of `route` to this client.
std::string received(const std::string& route)
{
    return R"({"wait_for": {"event": "recv", "route": ")" + route + R"("}, "timeout_ms": )"
         + std::to_string(kAnswerTimeoutMs) + "}";
}

std::string settle() { return waitMs(kSettleMs); }

// `text` as a JSON string, quotes and all.
std::string quoted(const std::string& text)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    // The explicit length lets a zero byte inside the text be escaped instead of ending the string
    // early.
    writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
    return buffer.GetString();
}

// One screen: what its picture is called, and the way to it from the screen before (the steps
// that close the screen before come first).
struct Screen {
    // Points at a string literal of the table, so it stays valid after the vector is gone.
    const char* name;
    std::vector<std::string> way;
};

// Every screen the tour visits, in order. A screen to add is one line here.
std::vector<Screen> screens()
{
    const std::string negative = DialogFactory::kNegativeButtonName;
    // The ways form a chain, so moving or removing an entry means mending the one after it:
    // login-form starts by tapping privacy_back, which is only of use while privacy-policy is the
    // screen before it.
    return {
        {"loading", {waitMs(400)}},
        {"login-menu", {waitScene("loginscene"), settle()}},
        {"privacy-policy", {tapNode("privacy_open"), settle()}},
        {"login-form", {tapNode("privacy_back"), waitMs(500), tapNode("menu_login"), settle()}},
        {"register-form", {tapNode("login_cancel"), waitMs(500), tapNode("menu_register"), settle()}},
        {"lobby", {tapNode("register_cancel"), waitMs(500), tapNode("quick_play"), waitScene("lobbyscene"),
                   received("lobby_info"), waitMs(2000)}},
        {"question-dialog", {tapNode("exit"), settle()}},
        {"player-card", {tapNode(negative), waitMs(500), tapNode("player_avatar"), received("get_user_statistic"), settle()}},
        {"change-name", {tapNode("change_name"), settle()}},
        {"ranking", {tapNode("change_name_back"), waitMs(500), tapNode("statistic_back"), waitMs(500), tapNode("top_rich"),
                     received("top_rich"), settle()}},
        {"ranking-next-page", {tapNode("page_next"), settle()}},
        {"settings", {tapNode("top_rich_back"), waitMs(500), tapNode("settings"), settle()}},
        {"item-information", {tapNode("settings_info"), settle()}},
        {"help", {tapNode("items_back"), waitMs(500), tapNode("help"), received("fish_info"), waitMs(1500)}},
        {"invite-code", {tapNode("help_back"), waitMs(500), tapNode("invite"), settle()}},
        {"invite-help", {tapNode("tab_help"), settle()}},
        {"buy-credit", {tapNode("invite_back"), waitMs(500), tapNode("buy_credit"), settle()}},
        {"buy-credit-networks", {tapNode("network"), settle()}},
        {"buy-credit-rates", {tapNode("network_viettel"), waitMs(500), tapNode("tab_rates"), settle()}},
        {"buy-credit-history", {tapNode("tab_card"), waitMs(500), tapNode("recharge_history"), received("transaction_log"),
                                settle()}},
        {"gift-exchange-rules", {tapNode("back"), waitMs(500), tapNode("gift_exchange"), received("gift_info"), waitMs(1500)}},
        {"gift-exchange", {tapNode("rules_ok"), settle()}},
        {"gift-exchange-rates", {tapNode("tab_gift_rates"), settle()}},
        {"gift-exchange-history", {tapNode("tab_exchange"), waitMs(500), tapNode("gift_history"), received("giftexchange_log"),
                                   settle()}},
        {"mail-system", {tapNode("back"), waitMs(500), tapNode("messages"), received("get_system_message"), settle()}},
        {"mail-letter", {tapNode("system_mail_0"), settle()}},
        {"mail-personal", {tapNode("mail_ok"), waitMs(500), tapNode("tab_personal_mail"), received("get_user_message"),
                           settle()}},
        {"challenge-rooms", {tapNode("back"), waitMs(500), tapNode("play_challenge"), received("challenge_list_room"),
                             settle()}},
        {"challenge-fee-filter", {tapNode("fee_filter"), settle()}},
        {"quick-play-room", {tapNode("fee_all"), received("challenge_list_room"), waitMs(500), tapNode("back"), waitMs(500),
                             tapNode("play_quick"), waitScene("gamescene"), waitMs(3000)}},
        {"room-gun-fan", {tapNode("room_my_avatar"), settle()}},
        {"room-chat", {tapNode("room_my_avatar"), waitMs(800), tapNode("room_chat"), settle()}},
        {"room-leave-question", {tapNode("room_chat"), waitMs(800), R"({"back": true})", settle()}},
        {"room-result-card", {tapNode(DialogFactory::kPositiveButtonName), received("ql_total_result"), settle()}},
        {"lobby-after-the-room", {tapNode(DialogFactory::kPositiveButtonName), waitScene("lobbyscene"), waitMs(2000)}},
    };
}

} // namespace

Tour::Tour(const std::string& dir)
{
    // "out" becomes "out/" and "out/" stays as it is. An empty dir stays empty too, which keeps
    // the picture paths relative; adding a slash would point them at the root folder.
    const std::string folder = dir.empty() || dir.back() == '/' ? dir : dir + "/";
    std::string text = "[";
    std::vector<std::size_t> stepsPerScreen;
    for (const Screen& screen : screens()) {
        char number[8];
        // The name joins _screens only at the end of the pass, so size() + 1 counts from 1 and the
        // first picture is "01-loading".
        std::snprintf(number, sizeof number, "%02zu", _screens.size() + 1);
        const std::string name = std::string(number) + "-" + screen.name;
        // A text of one character is just the opening bracket, so the very first step gets no
        // comma before it.
        for (const std::string& step : screen.way) text += (text.size() > 1 ? ",\n" : "\n") + step;
        // The leading comma is unconditional, so the first screen needs at least one step in its
        // way. Only the path is escaped, because dir comes from the caller; the names come from
        // the table and must be plain.
        text += R"(,
{"note": ")" + name + R"(", "screenshot": )" + quoted(folder + name + ".png") + "}";
        // One more than the way, for the screenshot step just added.
        stepsPerScreen.push_back(screen.way.size() + 1);
        _screens.push_back(name);
    }
    text += "\n]";
    std::string error;
    // The text is ours: a failure here is a fault of this file, caught by its test.
    parseScript(text, _steps, error);
    // Relies on parseScript making one ScriptStep per JSON object, in order. loading has one step
    // and its picture, login-menu two and its picture, so the index starts 0, 0, 1, 1, 1.
    for (std::size_t screen = 0; screen < stepsPerScreen.size(); ++screen)
        _screenOfStep.insert(_screenOfStep.end(), stepsPerScreen[screen], screen);
}
