// The lobby's panels built alone against a stub host, without a lobby: which server messages
// each one owns, how it asks to be opened and what it asks for as it opens; that the back the
// panel hands its host (what the back key will do) is what its back strip does; and that a
// panel which asks the server something has its host wait for the answer.

#include "unit/scenes/lobby/LobbyTestSupport.h"
#include "unit/scenes/lobby/PanelTestSupport.h"
#include "unit/scenes/lobby/StubLobbyHost.h"

#include "scenes/lobby/BuyCreditLayer.h"
#include "scenes/lobby/ChoiceRoomLayer.h"
#include "scenes/lobby/EventBoard.h"
#include "scenes/lobby/HelpLayer.h"
#include "scenes/lobby/InviteCodeLayer.h"
#include "scenes/lobby/ItemInfoLayer.h"
#include "scenes/lobby/MessageLayer.h"
#include "scenes/lobby/MoneyExchangeNode.h"
#include "scenes/lobby/SettingLayer.h"
#include "scenes/lobby/TopRichLayer.h"
#include "scenes/lobby/UserStatisticNode.h"

#include "ui/PlayerCard.h"

#include "engine/base/RefPtr.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

using Backdrop = ModalStack::Backdrop;

// A server message's body.
ParamObject* body(const std::string& json)
{
    rapidjson::Document document;
    document.Parse(json.c_str());
    ParamObject* params = ParamObject::create();
    params->setDocumentNew(document);
    return params;
}

// The one page of an event board.
std::vector<PopupItem> boardPages()
{
    PopupItem page;
    page.title = "Sự kiện";
    page.content = "Nội dung";
    return {page};
}

class PanelsAloneTest : public LobbyTest {
protected:
    // `panel` in the running scene, as the lobby would hold it.
    template <typename Panel>
    Panel* place(Panel* panel)
    {
        scene->addChild(panel);
        return panel;
    }

    StubLobbyHost host;
};

TEST_F(PanelsAloneTest, EachPanelOwnsItsMessagesAndOpensOverItsBackdropAskingForWhatItShows)
{
    const auto noAction = [] {};
    const struct {
        const char* panel;
        std::function<LobbyPanel*(LobbyHost&)> build;
        Backdrop backdrop;
        std::vector<std::string> owns;
        // What it asks the server for as it opens; none when empty.
        std::string asks;
    } cases[] = {
        {"settings", [&](LobbyHost& h) { return SettingLayer::create(h, noAction); }, Backdrop::kShield, {}, ""},
        {"item information", [](LobbyHost& h) { return ItemInfoLayer::create(h); }, Backdrop::kShield, {}, ""},
        {"help", [](LobbyHost& h) { return HelpLayer::create(h); }, Backdrop::kShield, {"fish_info"}, "fish_info"},
        {"invitation", [](LobbyHost& h) { return InviteCodeLayer::create(h); }, Backdrop::kShield, {}, ""},
        {"ranking", [](LobbyHost& h) { return TopRichLayer::create(h); }, Backdrop::kShield, {"top_rich"}, "top_rich"},
        {"mailbox", [](LobbyHost& h) { return MessageLayer::create(h, [](int) {}); }, Backdrop::kShield,
         {"unread_message", "get_system_message", "get_user_message"}, "get_system_message"},
        {"buy credit", [](LobbyHost& h) { return BuyCreditLayer::create(h); }, Backdrop::kShield, {"transaction_log"}, ""},
        {"room choice", [&](LobbyHost& h) { return ChoiceRoomLayer::create(h, noAction, noAction); }, Backdrop::kShield,
         {}, ""},
        {"gift exchange", [](LobbyHost& h) { return MoneyExchangeNode::createME(h); }, Backdrop::kOwn,
         {"gift_info", "giftexchange_log"}, "gift_info"},
        {"player's card", [](LobbyHost& h) { return UserStatisticNode::create(h); }, Backdrop::kOwn,
         {"get_user_statistic"}, ""},
        {"event board", [](LobbyHost& h) { return EventBoard::create(h, boardPages()); },
         Backdrop::kOwn, {}, ""},
    };
    for (const auto& c : cases) {
        StubLobbyHost alone;
        LobbyPanel* panel = place(c.build(alone));
        ASSERT_NE(panel, nullptr) << c.panel;
        EXPECT_EQ(alone.commands, c.owns) << c.panel;

        clearTrace();
        panel->open();
        ASSERT_EQ(alone.opened.size(), 1u) << c.panel;
        EXPECT_EQ(alone.opened[0].panel, panel) << c.panel;
        EXPECT_EQ(alone.opened[0].backdrop, c.backdrop) << c.panel;
        const auto requests = traced("send");
        ASSERT_EQ(requests.size(), c.asks.empty() ? 0u : 1u) << c.panel;
        if (!c.asks.empty()) {
            EXPECT_EQ(requests[0]["route"].GetString(), "room.lobbyHandler." + c.asks) << c.panel;
        }

        alone.opened[0].back();
        EXPECT_EQ(alone.closed, std::vector<Node*>{panel}) << c.panel << ": the back key closes it";
        panel->removeFromParent();
    }
}

TEST_F(PanelsAloneTest, TheBackAPanelHandsItsHostIsWhatItsBackStripDoes)
{
    // The room choice tells the lobby it has closed and leaves the challenge-only start.
    int closings = 0;
    ChoiceRoomLayer* rooms = place(ChoiceRoomLayer::create(host, [&] { ++closings; }, [] {}));
    for (const bool byKey : {false, true}) {
        Config::GAME_TYPE = 1;
        rooms->open();
        if (byKey) {
            host.opened.back().back();
        } else {
            tap(rooms->getBackButton());
        }
        EXPECT_EQ(host.closed.back(), rooms);
        EXPECT_EQ(Config::GAME_TYPE, 0) << byKey;
    }
    EXPECT_EQ(closings, 2);

    // The change-name layer closes over the card and lowers the card's backdrop again.
    UserStatisticNode* card = place(UserStatisticNode::create(host));
    host.routes.deliver("get_user_statistic", body(R"({"id": 42, "title": "Minh", "money": 100, "level": 2})"));
    ASSERT_EQ(host.opened.back().panel, card) << "the statistics open the card";
    for (const bool byKey : {false, true}) {
        tap(card->getCard().namePlate);
        ASSERT_EQ(host.opened.back().panel, card->getChangeNameLayer());
        EXPECT_EQ(host.opened.back().backdrop, Backdrop::kOwn);
        EXPECT_EQ(card->getBackdrop()->getLocalZOrder(), UserStatisticNode::kBackdropOverCardZ);
        if (byKey) {
            host.opened.back().back();
        } else {
            tap(findVisible(card->getChangeNameLayer(), "change_name_back"));
        }
        EXPECT_EQ(host.closed.back(), card->getChangeNameLayer()) << byKey;
        EXPECT_EQ(card->getBackdrop()->getLocalZOrder(), 0) << byKey;
    }

    // The event board goes once it has closed (kept here to be looked at after).
    const RefPtr<EventBoard> board = place(EventBoard::create(host, boardPages()));
    board->open();
    host.opened.back().back();
    EXPECT_EQ(host.closed.back(), board.get());
    step(30);
    EXPECT_EQ(board->getParent(), nullptr);
}

TEST_F(PanelsAloneTest, TheInformationStripClosesTheSettingsBeforeTheItemsOpen)
{
    std::vector<Node*> closedFirst;
    SettingLayer* settings = place(SettingLayer::create(host, [&] { closedFirst = host.closed; }));
    settings->open();
    tap(settings->getInfoButton());
    EXPECT_EQ(closedFirst, std::vector<Node*>{settings});
}

TEST_F(PanelsAloneTest, APanelThatAsksTheServerHasItsHostWaitForTheAnswer)
{
    // Buy credit: only a full form asks, and waits.
    Config::cardType = {"viettel"};
    BuyCreditLayer* credit = place(BuyCreditLayer::create(host));
    credit->confirm();
    EXPECT_EQ(host.waits, 0) << "nothing asked, nothing to wait for";
    credit->chooseNetwork(0);
    credit->getPinBox()->setText("111111111111");
    credit->getSerialBox()->setText("10000000001");
    credit->confirm();
    EXPECT_EQ(host.waits, 1);
    EXPECT_EQ(sentTo("room.lobbyHandler.recharge_card").size(), 1u);

    // The mailbox: a won card is spent only on the question's "Yes", which waits.
    MessageLayer* mail = place(MessageLayer::create(host, [](int) {}));
    host.routes.deliver("get_user_message", body(R"({"success": true, "content": [{"id": 9, "message_title": "Thẻ",
        "message_content": "Thẻ cào", "extras": {"type": "viettel", "card_code": "2", "card_pin": "3"}, "state": 1}]})"));
    mail->showPersonalTab();
    mail->openPersonalMessage(0);
    tap(mail->getPaymentButton());
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.waits, 1);
    host.questions[0].onYes();
    EXPECT_EQ(host.waits, 2);
    EXPECT_EQ(sentTo("room.lobbyHandler.recharge_card").size(), 2u);

    // The invitation code: OK asks, and waits.
    Info::CCIC = true;
    InviteCodeLayer* invite = place(InviteCodeLayer::create(host));
    invite->fillCodePage(false);
    tap(invite->getOkButton());
    EXPECT_EQ(host.waits, 3);
    EXPECT_EQ(sentTo("room.lobbyHandler.confirm_invite_code").size(), 1u);
}

} // namespace
} // namespace engine::testing
