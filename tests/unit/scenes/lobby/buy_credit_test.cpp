// Buy credit headless, against scripted server answers: the card form's local refusals and its
// request, the server's answer to a top-up, the networks' drop-down, the rate table and the
// recharge history with its local dates, and the bottom-bar button by the permissions.

#include "unit/scenes/lobby/LobbyTestSupport.h"
#include "unit/scenes/lobby/PanelTestSupport.h"

#include "scenes/lobby/BuyCreditLayer.h"
#include "scenes/lobby/MenuOptionLayer.h"
#include "scenes/lobby/UserInfoLayer.h"

#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

namespace engine::testing {
namespace {

// Each test opens a headless lobby, feeds it this JSON as the lobby_info answer, then alternates
// taps, scripted answers and steps of the scene, reading back the panel's state, the toasts and
// the traced requests. Networks are picked by their index in the telco array, so its order is part
// of the tests: 2 is zing and 3 is mobifone. Config and Info hold global values, so a test that
// depends on one sets it before the lobby shows or compares it.
constexpr const char* kCards = R"({"payment_permission": true, "cashout_permission": true,
    "card": {"telco": ["viettel", "vinaphone", "zing", "mobifone", "hpcode"],
             "exchange_rate": [{"money_in_game": 1000}, {"money_in_game": 2000}, {"money_in_game": 3000},
                               {"money_in_game": 5000}, {"money_in_game": 10000}, {"money_in_game": 20000},
                               {"money_in_game": 30000}, {"money_in_game": 50000}, {"money_in_game": 100000}]}})";

class BuyCreditTest : public LobbyTest {
protected:
    // The order matters: the configuration flag and payment_permission both have to be true before
    // the button shows, so the tap comes after the answer. The 30 steps, half a second at 60 a
    // second, let the panel finish opening.
    BuyCreditLayer* openPanel()
    {
        Config::PAYMENT_PERMISION_CONFIG = true;
        openLobby();
        deliver("lobby_info", kCards);
        tap(lobby->getMenuLayer()->getBuyCreditButton());
        step(30);
        return lobby->getBuyCreditLayer();
    }
};

TEST_F(BuyCreditTest, TheButtonOpensTheFormOverTheShieldAndTheBackStripClosesBoth)
{
    BuyCreditLayer* panel = openPanel();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(lobby->getModalStack().getShield()->isVisible());
    EXPECT_TRUE(panel->getForm()->isVisible());
    EXPECT_FALSE(panel->getRates()->isVisible());
    EXPECT_FALSE(panel->getHistory()->isVisible());
    EXPECT_TRUE(panel->getTabs().isSelected(PanelTabs::kLeft));
    EXPECT_EQ(panel->getTabs().left->getTitleColor(), (Color3B{112, 55, 1}));
    EXPECT_EQ(panel->getTabs().right->getTitleColor(), Color3B::WHITE);

    // The form, the rates and the history exclude each other, so each switch checks both the page
    // that appears and the one that goes.
    tap(panel->getTabs().right);
    EXPECT_TRUE(panel->getRates()->isVisible());
    EXPECT_FALSE(panel->getForm()->isVisible());
    EXPECT_TRUE(panel->getTabs().isSelected(PanelTabs::kRight));
    EXPECT_FALSE(panel->getTabs().isSelected(PanelTabs::kLeft));
    EXPECT_EQ(panel->getTabs().left->getTitleColor(), Color3B::WHITE);

    tap(panel->getTabs().left);
    // Clearing here limits the later count of one transaction_log request to the tap on the
    // history button.
    clearTrace();
    tap(panel->getHistoryHolder()->getChildren().front());
    EXPECT_TRUE(panel->getHistory()->isVisible());
    EXPECT_FALSE(panel->getForm()->isVisible());
    EXPECT_EQ(sentTo("room.lobbyHandler.transaction_log").size(), 1u);

    tap(panel->getPanelFrame().backButton);
    step(30);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(lobby->getModalStack().getShield()->isVisible());
}

TEST_F(BuyCreditTest, ConfirmSaysWhatIsMissingInOrderAndOnlyThenAsksTheServer)
{
    BuyCreditLayer* panel = openPanel();
    // The rows depend on their order. A network of -1 means that none is chosen, and such rows
    // must come first because a choice stays for the rest of the loop. The rows with several gaps
    // fix the precedence: network before PIN, PIN before serial.
    const struct {
        int network;
        const char* pin;
        const char* serial;
        const std::string& refusal;
    } refused[] = {
        {-1, "111111111111", "10000000001", texts()->NotTelco},
        {-1, "", "", texts()->NotTelco},
        {0, "", "10000000001", texts()->TitlePayment},
        {0, "", "", texts()->TitlePayment},
        {0, "111111111111", "", texts()->NotEnterCode},
    };
    for (const auto& attempt : refused) {
        if (attempt.network >= 0) panel->chooseNetwork(attempt.network);
        panel->getPinBox()->setText(attempt.pin);
        panel->getSerialBox()->setText(attempt.serial);
        // Cleared after the boxes are filled, so the comparison with a one-element vector proves
        // that this tap gave exactly one toast.
        clearTrace();
        tap(panel->getConfirmButton());
        EXPECT_EQ(toasts(), std::vector<std::string>{text(attempt.refusal)}) << attempt.pin << "/" << attempt.serial;
        EXPECT_TRUE(sentTo("room.lobbyHandler.recharge_card").empty());
        // A refused attempt leaves the shield at its resting depth; only a request that really
        // goes out raises it.
        EXPECT_EQ(lobby->getModalStack().getShield()->getLocalZOrder(), LobbyScreen::kShieldZ);
    }

    tap(panel->getNetworkButton());
    // Child 3 is the fourth telco entry and replaces network 0 left by the loop. The request must
    // carry the server's own word "mobifone", not the title shown on the button.
    tap(panel->getNetworkList()->getChildren()[3]);
    panel->getPinBox()->setText("444444444444");
    panel->getSerialBox()->setText("30000000001");
    clearTrace();
    tap(panel->getConfirmButton());
    EXPECT_TRUE(toasts().empty());
    const auto sent = sentTo("room.lobbyHandler.recharge_card");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_STREQ(sent[0]["card_pin"].GetString(), "***") << "the trace hides the PIN";
    EXPECT_STREQ(sent[0]["card_code"].GetString(), "30000000001");
    EXPECT_STREQ(sent[0]["type"].GetString(), "mobifone");
    // The raised shield covers the panel until the recharge_card answer lowers it again.
    EXPECT_EQ(lobby->getModalStack().getShield()->getLocalZOrder(), LobbyScreen::kQuestionDialogZ) << "nothing is pressed twice";
}

TEST_F(BuyCreditTest, TheAnswerToastsAndOnlyASuccessChangesTheMoney)
{
    openPanel();
    Info::MONEY = 500;
    // Brings the money label in line with the 500 just set, so that the text saved below is a real
    // starting value.
    lobby->initParameter();
    // Puts the shield where a confirmed card would have left it, so the answers can be tested
    // without filling in the form.
    lobby->getModalStack().hold(LobbyScreen::kQuestionDialogZ);
    Label* money = lobby->getUserInfoLayer()->getMoneyLabel();
    const std::string before = money->getString();

    // The 99999 is there to be ignored: a failure must change neither Info::MONEY nor the label,
    // even when it carries an amount. The toast is taken from the key "messsage", spelled with
    // three s's.
    deliver("recharge_card", R"({"success": false, "messsage": "Thẻ không hợp lệ", "money": 99999})");
    EXPECT_EQ(Info::MONEY, 500);
    EXPECT_EQ(money->getString(), before);
    EXPECT_EQ(toasts().back(), "Thẻ không hợp lệ");
    EXPECT_EQ(lobby->getModalStack().getShield()->getLocalZOrder(), LobbyScreen::kShieldZ);

    // The amount is the new total, not an increment: 500 becomes 10500, where adding would give
    // 11000.
    deliver("recharge_card", R"({"success": true, "messsage": "Nạp thẻ thành công", "money": 10500})");
    EXPECT_EQ(Info::MONEY, 10500);
    EXPECT_EQ(money->getString(), "10500");
    EXPECT_EQ(toasts().back(), "Nạp thẻ thành công");
}

TEST_F(BuyCreditTest, TheDropDownNamesEachNetworkAndTheChosenOneIsKept)
{
    BuyCreditLayer* panel = openPanel();
    ui::ScrollView* list = panel->getNetworkList();
    // Titles keep the order of the telco array. zing gets an empty title but still holds its
    // place, so a child's index remains the network's index.
    EXPECT_EQ(buttonTitles(list->getChildren()),
              (std::vector<std::string>{text(texts()->ViettelCredit), text(texts()->VinaCredit), "",
                                        text(texts()->MobiCredit), "HpCode"}));
    EXPECT_EQ(panel->getSelectedNetwork(), -1);
    EXPECT_FALSE(panel->isNetworkListOpen());
    // A closed drop-down is squashed to zero height rather than taken out of the scene, so its
    // buttons can be read while it is closed.
    EXPECT_EQ(panel->getNetworkDropDown()->getScaleY(), 0);

    tap(panel->getNetworkButton());
    EXPECT_TRUE(panel->isNetworkListOpen());
    EXPECT_EQ(panel->getNetworkDropDown()->getScaleY(), 1);
    tap(list->getChildren()[2]);
    EXPECT_FALSE(panel->isNetworkListOpen());
    EXPECT_EQ(panel->getSelectedNetwork(), 2) << "a network without a title can still be chosen";
    EXPECT_EQ(panel->getNetworkButton()->getTitleText(), "");

    tap(panel->getNetworkButton());
    tap(list->getChildren()[1]);
    EXPECT_EQ(panel->getNetworkButton()->getTitleText(), text(texts()->VinaCredit));
    tap(panel->getPanelFrame().backButton);
    step(30);
    tap(lobby->getMenuLayer()->getBuyCreditButton());
    // The same panel is shown again after closing, so the choice of index 1 outlives the back
    // button.
    EXPECT_EQ(panel->getSelectedNetwork(), 1);
}

TEST_F(BuyCreditTest, NineRatesFillTheTableFromTheTopAndFewerStartThere)
{
    BuyCreditLayer* panel = openPanel();
    ui::ScrollView* rates = panel->getRateList();
    ASSERT_EQ(rates->getChildrenCount(), 9u);
    // Nine rows of 80 make 720. A row sits half its height below its top edge, so row 0 is at 720
    // - 40 = 680 and row 8 at 680 - 640 = 40.
    EXPECT_EQ(rates->getInnerContainerSize().height, 720);
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(rates->getChildren()[i]->getPosition(), (Vec2{256, 680 - 80.f * static_cast<float>(i)})) << i;
    }
    // The middle column is ten times the money in the game, shortened: 1000 gives 10K, 100000
    // gives 1M, and 2500 further down gives 25K.
    EXPECT_EQ(rowTexts(rates->getChildren()[0]), (std::vector<std::string>{"1", "10K", "1000"}));
    EXPECT_EQ(rowTexts(rates->getChildren()[8]), (std::vector<std::string>{"9", "1M", "100000"}));

    // A second lobby_info replaces both the rates and the networks. Two rows need only 160, yet
    // the first stands at 520, which is 560 - 40: the content does not shrink to its rows, so a
    // short table hangs from the top.
    deliver("lobby_info", R"({"card": {"telco": ["viettel"], "exchange_rate": [{"money_in_game": 1500}, {"money_in_game": 2500}]}})");
    ASSERT_EQ(rates->getChildrenCount(), 2u);
    EXPECT_EQ(rowTexts(rates->getChildren()[1]), (std::vector<std::string>{"2", "25K", "2500"}));
    EXPECT_EQ(rates->getChildren()[0]->getPosition(), (Vec2{256, 520})) << "the first row at the top of the list";
    EXPECT_EQ(buttonTitles(panel->getNetworkList()->getChildren()), std::vector<std::string>{text(texts()->ViettelCredit)});
}

TEST_F(BuyCreditTest, TheHistoryShowsEachRechargeWithItsLocalDate)
{
    // Must stay alive while the dates are formatted, since the expected hours are in Vietnam's
    // time, UTC+7.
    VietnamTime zone;
    BuyCreditLayer* panel = openPanel();
    deliver("transaction_log", R"({"card_recharge": [
        {"des": "viettel 10000", "time": 1766570400000},
        {"des": "mobifone 100000", "time": 0},
        {"time": 4102444800000},
        {"des": "hpcode 500000", "time": 9223372036854775807}]})");
    ui::ScrollView* history = panel->getHistoryList();
    ASSERT_EQ(history->getChildrenCount(), 4u);
    // The time is in milliseconds: 1766570400000 is 10:00 UTC on 24 December 2025, so 17:00 local.
    // Minutes are not padded, hence "17:0", and the year is cut to two digits without padding, so
    // 2100 reads as "0".
    EXPECT_EQ(rowTexts(history->getChildren()[0]), (std::vector<std::string>{"1", "viettel 10000", "24/12/25 17:0"}));
    EXPECT_EQ(rowTexts(history->getChildren()[1]), (std::vector<std::string>{"2", "mobifone 100000", "1/1/70 7:0"}))
        << "the epoch, in Vietnam";
    EXPECT_EQ(rowTexts(history->getChildren()[2]), (std::vector<std::string>{"3", "", "1/1/0 7:0"})) << "the year 2100";
    // The time is the largest signed 64-bit value. Only the row number is compared, because no
    // particular date text is promised for it.
    EXPECT_EQ(rowTexts(history->getChildren()[3])[0], "4") << "a date past any calendar is no crash";
    EXPECT_EQ(history->getChildren()[0]->getPosition(), (Vec2{256, 520}));

    std::string many = R"({"card_recharge": [)";
    for (int i = 0; i < 400; ++i) many += std::string(i ? "," : "") + R"({"des": "viettel 10000", "time": 1766570400000})";
    deliver("transaction_log", many + "]}");
    ASSERT_EQ(history->getChildrenCount(), 400u);
    EXPECT_EQ(history->getInnerContainerSize().height, 400 * 80);
    // The content is 400 * 80 = 32000 high, and the last row still ends half a row above the
    // bottom, at 40.
    EXPECT_EQ(history->getChildren()[399]->getPosition(), (Vec2{256, 40}));
    // An answer without the array empties the history instead of keeping the old rows.
    deliver("transaction_log", "{}");
    EXPECT_EQ(history->getChildrenCount(), 0u);
}

TEST_F(BuyCreditTest, ThePaymentButtonsFollowTheConfigurationAndTheLobbysPermissions)
{
    // The two results are independent: buying credit needs configured and payment, the cashout
    // button needs configured and cashout. The first row shows that the configuration overrules
    // both permissions.
    const struct {
        bool configured, payment, cashout;
        bool buyCredit, cashoutButtons;
    } cases[] = {
        {false, true, true, false, false},
        {true, true, true, true, true},
        {true, true, false, true, false},
        {true, false, true, false, true},
    };
    for (const auto& c : cases) {
        Config::PAYMENT_PERMISION_CONFIG = c.configured;
        // Each case gets a lobby of its own, built after the flag is set and removed at the end of
        // the pass, so no visibility carries over from the case before.
        openLobby();
        deliver("lobby_info", std::string(R"({"payment_permission": )") + (c.payment ? "true" : "false") +
                                  R"(, "cashout_permission": )" + (c.cashout ? "true" : "false") + "}");
        MenuOptionLayer* menu = lobby->getMenuLayer();
        EXPECT_EQ(menu->getBuyCreditButton()->isVisible(), c.buyCredit) << c.configured << c.payment << c.cashout;
        EXPECT_EQ(menu->getGiftExchangeButton()->isVisible(), c.cashoutButtons) << c.configured << c.payment << c.cashout;
        lobby->removeFromParent();
    }
}

} // namespace
} // namespace engine::testing
