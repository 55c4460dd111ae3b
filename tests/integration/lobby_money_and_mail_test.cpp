// The lobby's money and mail panels in the real client against the development server: a test
// card tops the account up and shows in the recharge history; a gift exchange takes its gems,
// shows in the exchange history and sends its card by mail; the mail is read once, and its card
// is offered to the game and tops the account up. The server's notices and pop-ups pushed to
// the player show over the lobby.

#include "integration/LobbyScriptedTest.h"

namespace engine::testing {
namespace {

using LobbyMoneyAndMailTest = LobbyScenesTest;

TEST_F(LobbyMoneyAndMailTest, ATestCardTopsTheAccountUpAndTheHistoryShowsIt)
{
    // The starting balance is the base of the sum checked at the end: 5000 before the card, 6000
    // after it.
    prepareGuest(5000, 0);
    // The first confirm comes before a network is picked, so the form answers with its own toast
    // and sends nothing. Only the second confirm, after viettel is chosen and both fields are
    // filled, reaches the server.
    ASSERT_EQ(play(script({
                  toLobby(),
                  tapNode("buy_credit"), settle(),
                  tapNode("recharge_confirm"), waitToast(text("NotTelco")),
                  tapNode("network"), settle(), tapNode("network_viettel"), settle(),
                  into("editCode", "111111111111"),
                  into("editSeri", "10000000001"),
                  tapNode("recharge_confirm"), recv("recharge_card", R"({"success": true})"), settle(),
                  tapNode("recharge_history"), recv("transaction_log"),
              })),
              0);
    const auto recharges = sent("room.lobbyHandler.recharge_card");
    ASSERT_EQ(recharges.size(), 1u) << "the form refused the first confirm itself";
    EXPECT_EQ(member(*recharges[0], "type"), "viettel");
    // What was typed into editSeri travels as card_code, so the two typed numbers must stay
    // different for this check to tell the fields apart.
    EXPECT_EQ(member(*recharges[0], "card_code"), "10000000001");
    const rapidjson::Value* answer = received("recharge_card");
    ASSERT_NE(answer, nullptr);
    // The history below lists the card as 10000, and the account gains a tenth of that, 1000.
    EXPECT_EQ((*answer)["money"].GetInt(), 5000 + 1000);
    // The whole list is compared, so order and count matter: first the form's refusal, then the
    // text the server sent with its answer, and no third toast.
    EXPECT_EQ(toasts(), (std::vector<std::string>{text("NotTelco"), member(*answer, "messsage")}));
    const rapidjson::Value* history = received("transaction_log");
    ASSERT_NE(history, nullptr);
    ASSERT_EQ((*history)["card_recharge"].Size(), 1u);
    EXPECT_EQ(member((*history)["card_recharge"][0], "des"), "viettel 10000");
}

TEST_F(LobbyMoneyAndMailTest, AGiftExchangeSendsItsCardByMailWhichIsReadOnceAndTheCardTopsTheAccountUp)
{
    prepareGuest(100000, 0);
    // The unread count marks the progress: 2 on arrival, 3 once the exchange has mailed its card,
    // 2 again after the personal mail is opened. Closing each confirmation dialog is what lets the
    // request go out, so the wait for the answer follows it. The same mail is then opened a second
    // time to reach its card, with no new count awaited.
    ASSERT_EQ(play(script({
                  toLobby(),
                  recv("unread_message", R"({"count": 2})"),
                  tapNode("gift_exchange"), recv("gift_info"), settle(),
                  tapNode("rules_ok"), settle(),
                  tapNode("gift_provider"), settle(), tapNode("provider_1"), settle(),
                  tapNode("exchange_confirm"), waitDialog(text("ConfirmExchange")), settle(),
                  tapDialogClose(),
                  recv("gift_exchange", R"({"success": true})"),
                  recv("unread_message", R"({"count": 3})"),
                  tapNode("gift_history"), recv("giftexchange_log"), settle(),
                  tapNode("back"), settle(),
                  tapNode("messages"), recv("get_system_message"), settle(),
                  tapNode("system_mail_0"), settle(), tapNode("mail_ok"), settle(),
                  tapNode("tab_personal_mail"), recv("get_user_message"), settle(),
                  tapNode("personal_mail_0"), recv("unread_message", R"({"count": 2})"), settle(),
                  tapNode("mail_ok"), settle(), tapNode("personal_mail_0"), settle(),
                  tapNode("payment_game"), waitDialog(text("ConfirmReCharge")), settle(),
                  tapDialogClose(),
                  recv("recharge_card", R"({"success": true})"),
              })),
              0);
    const rapidjson::Value* catalogue = received("gift_info");
    ASSERT_NE(catalogue, nullptr);
    const auto exchanges = sent("room.lobbyHandler.gift_exchange");
    ASSERT_EQ(exchanges.size(), 1u);
    // The second provider's first gift.
    const rapidjson::Value* chosen = nullptr;
    // The script tapped provider_1, so the expected gift is the first one in the catalogue's own
    // order under that provider. The pointer refers to an element inside the received answer, not
    // to a copy.
    for (const auto& gift : (*catalogue)["content"].GetArray()) {
        if (member(gift, "provider") == "Mobifone") {
            chosen = &gift;
            break;
        }
    }
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ((*exchanges[0])["id"].GetInt(), (*chosen)["id"].GetInt());
    const rapidjson::Value* exchanged = received("gift_exchange");
    EXPECT_EQ((*exchanged)["money"].GetInt(), 100000 - (*chosen)["fee"].GetInt());
    EXPECT_EQ(member((*received("giftexchange_log"))["array"][0], "des"), member(*chosen, "des"));

    const auto reads = sent("room.lobbyHandler.read_user_message");
    ASSERT_EQ(reads.size(), 1u) << "opened twice, reported read once";
    // The first letter in the answer is the one behind personal_mail_0, the row the script opened
    // twice.
    const rapidjson::Value& letter = (*received("get_user_message"))["content"][0];
    EXPECT_EQ((*reads[0])["id"].GetInt(), letter["id"].GetInt());
    const auto recharges = sent("room.lobbyHandler.recharge_card");
    ASSERT_EQ(recharges.size(), 1u);
    EXPECT_EQ(member(*recharges[0], "card_code"), member(letter["extras"], "card_code"));
    // The request carries the provider in lower case, while the catalogue spells it with a
    // capital.
    EXPECT_EQ(member(*recharges[0], "type"), "mobifone");
    // The mailed card tops the account up by a tenth of its value.
    const rapidjson::Value* recharged = received("recharge_card");
    // The sum starts from the balance after the fee was taken, not from 100000. A gift worth 10000
    // would add 1000.
    EXPECT_EQ((*recharged)["money"].GetInt(), (*exchanged)["money"].GetInt() + (*chosen)["money"].GetInt() / 10);
    // Only the last toast is compared, since earlier steps may have shown others.
    EXPECT_EQ(toasts().back(), member(*recharged, "messsage"));
}

TEST_F(LobbyMoneyAndMailTest, TheServersNoticeAndPopUpsShowOverTheLobby)
{
    const std::string name = prepareGuest(5000, 0);
    // Started rather than played to its end, because the test has to push messages while the
    // client is running.
    const std::unique_ptr<ClientProcess> running = start(script({
        toLobby(),
        // The test pushes the notice here, then the pop-ups.
        waitDialog("Máy chủ bảo trì lúc 2 giờ sáng"), settle(), tapDialogClose(),
        recv("popup"), waitDialog("Có phiên bản mới"), settle(),
        tapNode(DialogFactory::kNegativeButtonName), settle(),
        tapNode("btnpu1"), settle(),
        tapNode("back"), settle(),
    }));
    // The pushes are addressed to a user by name, so they wait until the client has had its lobby
    // data.
    ASSERT_TRUE(running->waitForTrace([](const rapidjson::Document& line) {
        return member(line, "event") == "recv" && member(line, "route") == "lobby_info";
    })) << readAll(logPath());
    // The body is spliced in as raw JSON and must be valid by itself; name and route are put
    // between quotes without escaping. The result is compared with 200 by the callers.
    const auto push = [&](const std::string& route, const std::string& body) {
        return server->admin("push", R"({"user": ")" + name + R"(", "route": ")" + route + R"(", "body": )" + body + "}");
    };
    ASSERT_EQ(push("notify_all", R"({"content": "Máy chủ bảo trì lúc 2 giờ sáng"})"), 200);
    // The pop-ups go out only after the notice is closed, which keeps the two dialogs apart and
    // their order fixed for the checks below.
    ASSERT_TRUE(running->waitForTrace([](const rapidjson::Document& line) { return member(line, "event") == "dialog_closed"; }))
        << readAll(logPath());
    // The three entries take two ways to the screen: the one of type 2 opens a dialog with its
    // content, while the two of type 0 do not.
    ASSERT_EQ(push("popup", R"({"content": [
                  {"id": 1, "title": "Sự kiện", "content": "Cá vàng nhân đôi.", "type": 0, "extras": {}},
                  {"id": 2, "title": "Giải đấu", "content": "Thách đấu nhận cúp.", "type": 0, "extras": {}},
                  {"id": 3, "title": "Cập nhật", "content": "Có phiên bản mới", "type": 2,
                   "extras": {"data": "https://reefa.example/update"}}]})"),
              200);
    ASSERT_EQ(finish(*running), 0);

    const auto dialogs = events("dialog");
    // One dialog for the notice and one for the third pop-up; a type 0 entry shown as a dialog
    // would raise the count.
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(member(*dialogs[0], "title"), text("SettingNotification"));
    EXPECT_EQ(member(*dialogs[1], "title"), text("SettingNotification"));
    EXPECT_EQ(events("dialog_closed").size(), 2u);
    // The script's last tap on back must close what lies over the lobby without leaving the scene
    // itself.
    EXPECT_EQ(scenes().back(), "lobbyscene");
}

} // namespace
} // namespace engine::testing
