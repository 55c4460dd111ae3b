// The gift exchange headless, against scripted server answers: the catalogue by provider, the
// drop-downs, the rate table of the chosen provider, the exchange and the server's answer, and
// the history with its backgrounds by state.

#include "unit/scenes/lobby/LobbyTestSupport.h"
#include "unit/scenes/lobby/PanelTestSupport.h"

#include "support/HttpPeer.h"

#include "scenes/lobby/MenuOptionLayer.h"
#include "scenes/lobby/MoneyExchangeNode.h"
#include "scenes/lobby/UserInfoLayer.h"
#include "ui/DialogFactory.h"

#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace engine::testing {
namespace {

// Gifts are written as JSON text, wrapped into a catalogue and delivered as the gift_info answer,
// after which the tests tap their way through providers, cards and pages. The chosen provider
// decides the cards, the cost and the rate table, and an exchange runs from the confirming dialog
// to the request and then to the server's answer. Provider and description are pasted in without
// escaping, so they must hold no quotes or backslashes. The lobby must have its permissions before
// the node is opened, and the money lives in the global Info, which the test sets first.
std::string gift(int id, const std::string& provider, const std::string& des, int fee)
{
    return R"({"id": )" + std::to_string(id) + R"(, "type": 1, "fee": )" + std::to_string(fee) + R"(, "code": "c", "des": ")" +
           des + R"(", "is_active": 1, "gift_oder": 1, "money": 10000, "provider": ")" + provider + R"("})";
}

// Puts a comma before every gift but the first. An empty vector still gives a successful answer
// with an empty content array, which is a different case from the "{}" used further down.
std::string catalogue(const std::vector<std::string>& gifts)
{
    std::string list;
    for (const std::string& g : gifts) list += (list.empty() ? "" : ",") + g;
    return R"({"success": true, "content": [)" + list + "]}";
}

class GiftExchangeTest : public LobbyTest {
protected:
    // Leaves the node on its form. The trace is cleared after lobby_info and before the tap, so a
    // test can count the gift_info request made by the button alone. The node opens on its rules,
    // so OK is tapped last, once the half second of opening has passed.
    MoneyExchangeNode* openNode(const std::string& answer)
    {
        Config::PAYMENT_PERMISION_CONFIG = true;
        openLobby();
        deliver("lobby_info", R"({"payment_permission": true, "cashout_permission": true})");
        clearTrace();
        tap(lobby->getMenuLayer()->getGiftExchangeButton());
        deliver("gift_info", answer);
        step(30);
        MoneyExchangeNode* node = lobby->getMoneyExchangeNode();
        tap(node->getRulesOk());
        return node;
    }
};

// The lobby builds the exchange before the server's news arrives, so the rules are asked for
// again from the address the news names.
TEST_F(GiftExchangeTest, TheRulesComeFromTheAddressTheLobbysNewsNames)
{
    // Lives to the end of the test, so it can still answer while the scene is being stepped.
    HttpPeer peer;
    openLobby();
    // Announced before the delivery, because it is the lobby_info answer that sets off the
    // request.
    expectHttp(1);
    deliver("lobby_info", R"({"rule_cashout": ")" + peer.url("/config/rule_doithuong.txt") + R"("})");
    MoneyExchangeNode* node = lobby->getMoneyExchangeNode();
    // The rules arrive some steps later and the text node is null until then. The assertion stops
    // the test before the next line would use a null pointer.
    ASSERT_TRUE(stepUntil([node] { return node->getRulesText() != nullptr; }));
    EXPECT_EQ(node->getRulesText()->getString(), "this is not a picture");
}

TEST_F(GiftExchangeTest, TheButtonAsksForTheCatalogueAndOpensOnTheRulesOverABackdrop)
{
    MoneyExchangeNode* node = openNode(catalogue({gift(1, "A", "Thẻ 10.000 A", 1200)}));
    EXPECT_EQ(sentTo("room.lobbyHandler.gift_info").size(), 1u);
    EXPECT_TRUE(node->isVisible());
    EXPECT_TRUE(node->getBackdrop()->isVisible());
    // The node brings its own backdrop, which must swallow touches so that the lobby beneath
    // cannot be pressed.
    EXPECT_TRUE(node->getBackdrop()->isSwallowTouches());
    EXPECT_EQ(node->getLocalZOrder(), LobbyScreen::kShieldZ);
    EXPECT_TRUE(node->getForm()->isVisible()) << "OK on the rules shows the form";
    EXPECT_FALSE(node->getRules()->isVisible());

    // From here each of the four pages is opened in turn; the page left behind must hide,
    // whichever button was used.
    tap(node->getRulesHolder()->getChildren().front());
    EXPECT_TRUE(node->getRules()->isVisible());
    EXPECT_FALSE(node->getForm()->isVisible());
    tap(node->getTabs().right);
    EXPECT_TRUE(node->getRates()->isVisible());
    EXPECT_FALSE(node->getRules()->isVisible());
    clearTrace();
    tap(node->getHistoryHolder()->getChildren().front());
    EXPECT_TRUE(node->getHistory()->isVisible());
    EXPECT_FALSE(node->getRates()->isVisible());
    EXPECT_EQ(sentTo("room.lobbyHandler.giftexchange_log").size(), 1u);
    tap(node->getTabs().left);
    EXPECT_TRUE(node->getForm()->isVisible());

    node->showRules("THỂ LỆ\n1. Mỗi ngày 5 thẻ.");
    ASSERT_NE(node->getRulesText(), nullptr);
    EXPECT_EQ(node->getRulesText()->getString(), "THỂ LỆ\n1. Mỗi ngày 5 thẻ.");
    // The page is 20 narrower than its group, which leaves 10 on either side.
    EXPECT_EQ(node->getRulesPage()->getContentSize().width, node->getRules()->getContentSize().width - 20);
    const Label* rulesText = node->getRulesText();
    // Local y grows upwards, so a node's top is at its height. Both points are turned into world
    // coordinates before they are compared, so the nodes in between and any scrolling are taken
    // into account.
    const Vec2 textTop = rulesText->convertToWorldSpace({0, rulesText->getContentSize().height});
    const Vec2 boxTop = node->getRules()->convertToWorldSpace({10, node->getRules()->getContentSize().height - 15});
    EXPECT_NEAR(textTop.x, boxTop.x, 0.01f);
    EXPECT_NEAR(textTop.y, boxTop.y, 0.01f) << "the text starts 15 under the group's top, 10 from its left";
    std::string rules;
    // Sixty lines are enough to make the content more than twice 585, that is over 1170, so the
    // box has to scroll.
    for (int i = 1; i <= 60; ++i) rules += std::to_string(i) + ". Mỗi tài khoản được đổi tối đa 5 thẻ mỗi ngày.\n";
    node->showRules(rules);
    EXPECT_GT(node->getRulesPage()->getInnerContainerSize().height, 2 * 585) << "long rules scroll in their box";
    // showRules has been called twice by now with different texts; a count of two proves that the
    // new page replaces the old one instead of piling up on it.
    EXPECT_EQ(node->getRules()->getChildrenCount(), 2u) << "the OK button and one page of rules";

    tap(node->getPanelFrame().backButton);
    step(30);
    EXPECT_FALSE(node->isVisible());
}

TEST_F(GiftExchangeTest, ProvidersComeInOrderOfFirstAppearanceAndEachShowsOnlyItsCards)
{
    // Provider A comes on both sides of B, so the test shows that a repeated provider is not
    // listed twice and that its cards are gathered although they are not adjacent.
    MoneyExchangeNode* node = openNode(catalogue({gift(11, "A", "Thẻ 10.000 A", 1200), gift(21, "B", "Thẻ 20.000 B", 2400),
                                                  gift(12, "A", "Thẻ 50.000 A", 6000)}));
    EXPECT_EQ(node->getProviders(), (std::vector<std::string>{"A", "B"}));
    ASSERT_EQ(node->getCatalogue().size(), 3u);
    // The catalogue itself keeps the server's order, so the second card of A is entry 2 here but
    // entry 1 in A's card list.
    EXPECT_EQ(node->getCatalogue()[2].id, 12);
    EXPECT_EQ(buttonTitles(node->getProviderList()->getChildren()), (std::vector<std::string>{"A", "B"}));
    // Nothing has been chosen yet: a new catalogue selects the first provider and that provider's
    // first card.
    EXPECT_EQ(node->getProviderButton()->getTitleText(), "A");
    EXPECT_EQ(node->getCardButton()->getTitleText(), "Thẻ 10.000 A");
    EXPECT_EQ(node->getCostButton()->getTitleText(), "1200");
    EXPECT_EQ(node->getCostButton()->getTitleColor(), (Color3B{248, 248, 36}));
    EXPECT_EQ(buttonTitles(node->getCardList()->getChildren()), (std::vector<std::string>{"Thẻ 10.000 A", "Thẻ 50.000 A"}));
    ui::ScrollView* rates = node->getRateList();
    ASSERT_EQ(rates->getChildrenCount(), 2u);
    // The amount comes from the description: "Thẻ 10.000 A" gives "10.000". It cannot come from
    // the money field, which gift() sets to 10000 for every card, the 50.000 one included.
    EXPECT_EQ(rowTexts(rates->getChildren()[0]), (std::vector<std::string>{"1", "10.000", "1200"}));
    EXPECT_EQ(rowTexts(rates->getChildren()[1]), (std::vector<std::string>{"2", "50.000", "6000"}));
    EXPECT_EQ(rates->getChildren()[0]->getPosition(), (Vec2{256, 520}));

    tap(node->getProviderButton());
    EXPECT_TRUE(node->isProviderListOpen());
    EXPECT_EQ(node->getProviderDropDown()->getScaleY(), 1);
    tap(node->getProviderList()->getChildren()[1]);
    EXPECT_FALSE(node->isProviderListOpen());
    EXPECT_EQ(node->getProviderDropDown()->getScaleY(), 0);
    EXPECT_EQ(node->getProviderButton()->getTitleText(), "B");
    // Changing the provider also moves the selection to that provider's first card, so the cost
    // and the exchange never refer to a card of the provider left behind.
    ASSERT_TRUE(node->getSelectedGift());
    EXPECT_EQ(node->getSelectedGift()->id, 21);
    EXPECT_EQ(buttonTitles(node->getCardList()->getChildren()), std::vector<std::string>{"Thẻ 20.000 B"});
    ASSERT_EQ(rates->getChildrenCount(), 1u);
    EXPECT_EQ(rowTexts(rates->getChildren()[0]), (std::vector<std::string>{"1", "20.000", "2400"}));

    clearTrace();
    tap(node->getExchangeButton());
    const auto asked = traced("dialog");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["title"].GetString(), text(texts()->Confirm));
    EXPECT_EQ(asked[0]["content"].GetString(), text(texts()->ConfirmExchange));
    // The button only asks; the request waits for the positive answer in the dialog.
    EXPECT_TRUE(sentTo("room.lobbyHandler.gift_exchange").empty());
    tap(findVisible(lobby, DialogFactory::kPositiveButtonName));
    const auto sent = sentTo("room.lobbyHandler.gift_exchange");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["id"].GetInt(), 21);

    // Another card of A, chosen from the card list, is the one exchanged; "No" sends nothing.
    node->selectProvider(0);
    tap(node->getCardButton());
    EXPECT_TRUE(node->isCardListOpen());
    // The index counts within A's own cards, so 1 means the gift with id 12.
    tap(node->getCardList()->getChildren()[1]);
    EXPECT_FALSE(node->isCardListOpen());
    EXPECT_EQ(node->getCardButton()->getTitleText(), "Thẻ 50.000 A");
    EXPECT_EQ(node->getCostButton()->getTitleText(), "6000");
    // Gives the dialog just answered half a second to go, so that the search by button name finds
    // the next one.
    step(30);
    clearTrace();
    tap(node->getExchangeButton());
    tap(findVisible(lobby, DialogFactory::kNegativeButtonName));
    EXPECT_TRUE(sentTo("room.lobbyHandler.gift_exchange").empty());
    step(30);
    tap(node->getExchangeButton());
    tap(findVisible(lobby, DialogFactory::kPositiveButtonName));
    // The trace was last cleared before the "No", so a count of one covers both dialogs: nothing
    // from the refusal, one request from the consent.
    ASSERT_EQ(sentTo("room.lobbyHandler.gift_exchange").size(), 1u);
    EXPECT_EQ(sentTo("room.lobbyHandler.gift_exchange")[0]["id"].GetInt(), 12);
}

TEST_F(GiftExchangeTest, TheDropDownsOpenOneAtATimeAndTheCardListKeepsItsHeights)
{
    std::vector<std::string> gifts;
    // Every provider gets a single card, so the different list heights checked below cannot come
    // from the number of cards.
    for (const char* provider : {"A", "B", "C", "D", "E"}) gifts.push_back(gift(1, provider, std::string("Thẻ 1 ") + provider, 1));
    MoneyExchangeNode* node = openNode(catalogue(gifts));
    tap(node->getCardButton());
    EXPECT_TRUE(node->isCardListOpen());
    tap(node->getProviderButton());
    EXPECT_TRUE(node->isProviderListOpen());
    EXPECT_FALSE(node->isCardListOpen()) << "opening one closes the other";
    EXPECT_EQ(node->getCardDropDown()->getScaleY(), 0);
    // A second tap on the same button closes its list.
    tap(node->getProviderButton());
    EXPECT_FALSE(node->isProviderListOpen());
    // Would fail if the card list were only hidden and still counted as open: the first tap would
    // then merely close it.
    tap(node->getCardButton());
    EXPECT_TRUE(node->isCardListOpen()) << "one tap opens the list the other closed";

    // The height goes by the provider's index: 395 for the first three, 632 for the fourth and
    // fifth.
    const float heights[] = {395, 395, 395, 632, 632};
    for (std::size_t index = 0; index < 5; ++index) {
        node->selectProvider(index);
        EXPECT_EQ(node->getCardList()->getInnerContainerSize().height, heights[index]) << index;
    }
}

TEST_F(GiftExchangeTest, SixCardsOfAProviderMakeTheRateTableScrollFiveDoNot)
{
    std::vector<std::string> gifts;
    // Five cards for A and six for B stand on either side of the limit: the table takes touches
    // only when it has more than five rows.
    for (int i = 1; i <= 5; ++i) gifts.push_back(gift(i, "A", "Thẻ " + std::to_string(i) + "0.000 A", i * 100));
    for (int i = 1; i <= 6; ++i) gifts.push_back(gift(10 + i, "B", "Thẻ " + std::to_string(i) + "0.000 B", i * 100));
    MoneyExchangeNode* node = openNode(catalogue(gifts));
    EXPECT_EQ(node->getRateList()->getChildrenCount(), 5u);
    EXPECT_FALSE(node->getRateList()->isTouchEnabled());
    node->selectProvider(1);
    EXPECT_EQ(node->getRateList()->getChildrenCount(), 6u);
    EXPECT_TRUE(node->getRateList()->isTouchEnabled());
    // Going back to five rows must switch scrolling off again, so the setting has to be made anew
    // for each provider.
    node->selectProvider(0);
    EXPECT_FALSE(node->getRateList()->isTouchEnabled());
}

TEST_F(GiftExchangeTest, AnEmptyOrMissingCatalogueLeavesTheFormAsItWas)
{
    MoneyExchangeNode* node = openNode(catalogue({}));
    // With no gifts the buttons keep their "..." placeholder and no gift is selected, which is why
    // the exchange button opens no dialog.
    EXPECT_EQ(node->getProviderButton()->getTitleText(), "...");
    EXPECT_EQ(node->getCardButton()->getTitleText(), "...");
    EXPECT_FALSE(node->getSelectedGift());
    clearTrace();
    tap(node->getExchangeButton());
    EXPECT_TRUE(traced("dialog").empty()) << "there is nothing to exchange";

    deliver("gift_info", catalogue({gift(7, "A", "Thẻ 10.000 A", 1200)}));
    // An answer without content is ignored and the catalogue before it stays, unlike the
    // histories, where a new answer replaces the rows.
    deliver("gift_info", "{}");
    EXPECT_EQ(node->getProviderButton()->getTitleText(), "A");
    EXPECT_EQ(node->getCatalogue().size(), 1u);
    deliver("gift_info", catalogue({gift(8, "C", "Thẻ", 5)}));
    EXPECT_EQ(node->getProviders(), std::vector<std::string>{"C"}) << "each catalogue replaces the last";
    // The description "Thẻ" has no amount in it, so the middle column is empty while the row and
    // its fee remain.
    EXPECT_EQ(rowTexts(node->getRateList()->getChildren()[0]), (std::vector<std::string>{"1", "", "5"}));
}

TEST_F(GiftExchangeTest, TheAnswerToastsFreesTheLobbyAndOnlyASuccessChangesTheMoney)
{
    openNode(catalogue({gift(1, "A", "Thẻ 10.000 A", 1200)}));
    Info::MONEY = 5000;
    lobby->initParameter();
    // These two calls recreate the wait for an answer, with the shield raised and the busy
    // indicator on, without going through the dialog.
    lobby->getModalStack().hold(LobbyScreen::kQuestionDialogZ);
    lobby->showBusy(true);
    deliver("gift_exchange", R"({"success": false, "messsage": "Bạn không đủ kim cương", "money": 1})");
    EXPECT_EQ(Info::MONEY, 5000);
    EXPECT_EQ(lobby->getUserInfoLayer()->getMoneyLabel()->getString(), "5000");
    EXPECT_EQ(toasts().back(), "Bạn không đủ kim cương");
    // The shield is hidden as well as lowered, even with the node open, since the node has a
    // backdrop of its own. A failure frees the lobby too, otherwise the player would stay locked
    // out.
    EXPECT_FALSE(lobby->getModalStack().getShield()->isVisible());
    EXPECT_EQ(lobby->getModalStack().getShield()->getLocalZOrder(), LobbyScreen::kShieldZ);
    EXPECT_FALSE(lobby->getBusyIndicator()->isVisible());

    // The total is taken as it stands: 5000 - 1200 is already 3800, and applying money_change to
    // it once more would give 2600.
    deliver("gift_exchange", R"({"success": true, "messsage": "Đổi thành công", "money_change": -1200, "money": 3800})");
    EXPECT_EQ(Info::MONEY, 3800);
    EXPECT_EQ(lobby->getUserInfoLayer()->getMoneyLabel()->getString(), "3800");
}

TEST_F(GiftExchangeTest, TheHistoryShowsEachExchangeOnTheBackgroundOfItsState)
{
    // Keeps the zone at UTC+7 for the dates compared below.
    VietnamTime zone;
    MoneyExchangeNode* node = openNode(catalogue({}));
    deliver("giftexchange_log", R"({"array": [
        {"id": 1042, "des": "Thẻ 50.000 Mobifone", "state": 0, "gen_date": 1766570400000},
        {"id": 1038, "des": "Thẻ 20.000 Viettel", "state": 4, "gen_date": 0},
        {"id": 1021, "des": "Thẻ 10.000 Viettel", "state": 2, "gen_date": 1765000000000},
        {"id": 7}]})");
    ui::ScrollView* history = node->getHistoryList();
    ASSERT_EQ(history->getChildrenCount(), 4u);
    // State 0 has onemessage.png, 4 has user_shadow.png and 2 has no picture. The last row has no
    // state and is treated like 0.
    const char* backgrounds[] = {"onemessage.png", "user_shadow.png", "", "onemessage.png"};
    for (std::size_t i = 0; i < 4; ++i) {
        auto* row = static_cast<ui::Layout*>(history->getChildren()[i]);
        EXPECT_EQ(row->getBackGroundImageFile(), backgrounds[i]) << i;
        EXPECT_EQ(row->getPosition(), (Vec2{256, 520 - 80.f * static_cast<float>(i)})) << i;
    }
    // The first column is the exchange's own id, not a running number.
    EXPECT_EQ(rowTexts(history->getChildren()[0]), (std::vector<std::string>{"1042", "Thẻ 50.000 Mobifone", "24/12/25 17:0"}));
    EXPECT_EQ(rowTexts(history->getChildren()[1])[2], "1/1/70 7:0");
    EXPECT_EQ(rowTexts(history->getChildren()[3]), (std::vector<std::string>{"7", "", "1/1/70 7:0"}))
        << "a missing state reads as waiting, a missing date as the epoch";

    std::string many = R"({"array": [)";
    // The comma is left out only before the first entry, which keeps the array valid JSON. Three
    // hundred rows of 80 make the content 24000 high.
    for (int i = 0; i < 300; ++i) many += std::string(i ? "," : "") + R"({"id": 1, "des": "x", "state": 4, "gen_date": 1})";
    deliver("giftexchange_log", many + "]}");
    EXPECT_EQ(history->getChildrenCount(), 300u);
    EXPECT_EQ(history->getInnerContainerSize().height, 300 * 80);
}

} // namespace
} // namespace engine::testing
