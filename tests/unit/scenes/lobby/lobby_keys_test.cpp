// The lobby's keys headless, as a desktop player presses them: the back key closes the topmost
// of what is open and only that one (what is open inside a panel before the panel), asks to
// leave once when nothing is open, and waits while the lobby waits for the server; the forms
// go through their boxes with Tab, paste with Ctrl+V and send once with Enter.

#include "unit/scenes/lobby/LobbyTestSupport.h"

#include "scenes/lobby/BuyCreditLayer.h"
#include "scenes/lobby/ChoiceRoomLayer.h"
#include "scenes/lobby/InviteCodeLayer.h"
#include "scenes/lobby/MenuOptionLayer.h"
#include "scenes/lobby/MessageLayer.h"
#include "scenes/lobby/MoneyExchangeNode.h"
#include "scenes/lobby/SettingLayer.h"
#include "scenes/lobby/UserStatisticNode.h"

#include "engine/platform/Clipboard.h"
#include "engine/platform/SystemBrowser.h"
#include "engine/platform/TextInput.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

using KeyCode = EventKeyboard::KeyCode;

// Delivering this body opens the player's card without a tap, because the answer itself opens the
// card. Tests step 30 frames after it, before they touch anything on the card.
constexpr const char* kStatistics = R"({"id": 42, "title": "Minh", "money": 100, "level": 2})";
// The order of "telco" matters: choosing network 0 in the card form test must send "viettel".
constexpr const char* kNews = R"({"payment_permission": true, "cashout_permission": true,
    "card": {"telco": ["viettel", "vinaphone"], "exchange_rate": [{"money_in_game": 1000}]}})";
constexpr const char* kCatalogue = R"({"success": true, "content": [
    {"provider": "Viettel", "des": "Thẻ 10.000", "fee": 120, "money": 10000, "id": 7},
    {"provider": "Mobi", "des": "Thẻ 20.000", "fee": 240, "money": 20000, "id": 8}]})";

// The fixture keeps no state of its own. It acts through the lobby and the finger of LobbyTest, so
// the helpers need openLobby() or openFullLobby() to have run first.
class LobbyKeysTest : public LobbyTest {
protected:
    // A lobby where every bottom-bar button shows.
    void openFullLobby()
    {
        // The configuration flag is set before the lobby is built, while the permissions in the
        // news can only arrive once a lobby exists to receive them.
        Config::PAYMENT_PERMISION_CONFIG = true;
        openLobby();
        deliver("lobby_info", kNews);
    }

    // Escape pressed and released, then the frames of any closing.
    void back(int frames = 30)
    {
        // The default of 30 frames is half a second at 60 frames a second. Checks made right after
        // back() therefore see the state after the closing, not the middle of it.
        finger.pressKey(KeyCode::KEY_BACK);
        step(frames);
    }

    // Runs a single frame, which is enough for focus, pasting and sending. Use back() where a
    // layer has to finish closing.
    void press(KeyCode key, unsigned modifiers = 0)
    {
        finger.pressKey(key, modifiers);
        step();
    }

    // Asks the modal stack and not the node's visibility. Tests that care about both check
    // isVisible() as well, since a panel could leave the stack and still be drawn.
    bool isOpen(const Node* node) { return lobby->getModalStack().isOpen(node); }
};

// The traces add up over the whole test, so the counts of "dialog" read 0, 1, 1 and 2: nothing
// asked while layers close, one question, the same question answered, then a new one.
TEST_F(LobbyKeysTest, EscapeClosesThePlayersCardLayerByLayerThenAsksToLeaveOnceAndAnswersNo)
{
    openLobby();
    deliver("get_user_statistic", kStatistics);
    step(30);
    UserStatisticNode* card = lobby->getStatisticNode();
    ASSERT_TRUE(isOpen(card));
    // The name plate opens the change of name as a second layer over the card, which gives Escape
    // two layers to close one after the other.
    tap(card->getCard().namePlate);
    step(30);
    ASSERT_TRUE(isOpen(card->getChangeNameLayer()));

    back();
    EXPECT_FALSE(isOpen(card->getChangeNameLayer()));
    EXPECT_TRUE(isOpen(card)) << "one layer a key";
    back();
    EXPECT_FALSE(isOpen(card));
    EXPECT_FALSE(card->isVisible());
    EXPECT_TRUE(traced("dialog").empty()) << "nothing was asked while something was open";

    back();
    auto dialogs = traced("dialog");
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]["content"].GetString(), texts()->getString(texts()->ConfirmLeaveRoom));
    // This press goes to the open question. It must add a "dialog_closed" and no second "dialog",
    // and the director must still be running.
    back();
    EXPECT_EQ(traced("dialog").size(), 1u) << "the second Escape answers the question, it asks no other";
    EXPECT_EQ(traced("dialog_closed").size(), 1u);
    EXPECT_FALSE(director->isEnded()) << "as No does";

    back();
    EXPECT_EQ(traced("dialog").size(), 2u) << "with nothing open it asks again";
}

// Two independent panels are stacked here, unlike a panel and its own inner layer. The first press
// may only touch the card, and the settings must stay both on the stack and visible.
TEST_F(LobbyKeysTest, EscapeClosesTheTopmostPanelOnly)
{
    openFullLobby();
    tap(lobby->getMenuLayer()->getSettingsButton());
    step(30);
    // The settings' account button asks for the statistics, whose answer opens the card over them.
    deliver("get_user_statistic", kStatistics);
    step(30);
    ASSERT_TRUE(isOpen(lobby->getSettingLayer()));
    ASSERT_TRUE(isOpen(lobby->getStatisticNode()));

    back();
    EXPECT_FALSE(isOpen(lobby->getStatisticNode()));
    EXPECT_TRUE(isOpen(lobby->getSettingLayer()));
    EXPECT_TRUE(lobby->getSettingLayer()->isVisible());
    back();
    EXPECT_TRUE(lobby->getModalStack().empty());
    EXPECT_FALSE(lobby->getSettingLayer()->isVisible());
    // The shield is checked apart from the stack: with the last panel closed, nothing may be left
    // covering the menu.
    EXPECT_FALSE(lobby->getModalStack().getShield()->isVisible());
    EXPECT_TRUE(traced("dialog").empty());
}

TEST_F(LobbyKeysTest, EscapeClosesWhatIsOpenInsideAPanelBeforeThePanel)
{
    openFullLobby();
    deliver("get_system_message", R"({"content": [{"title": "Bảo trì", "content": "Lúc 2 giờ", "gen_date": 0}]})");
    // The news of openFullLobby() carries no table fees, so one is set by hand and the list
    // rebuilt from it. This gives the fee board an entry besides its fixed first one.
    Config::table_fee = {"1000"};
    lobby->getChoiceRoomLayer()->rebuildTableFees();
    BuyCreditLayer* credit = lobby->getBuyCreditLayer();
    MoneyExchangeNode* gifts = lobby->getMoneyExchangeNode();
    MessageLayer* mail = lobby->getMessageLayer();
    ChoiceRoomLayer* rooms = lobby->getChoiceRoomLayer();
    // Shared by three cases. The tap opens the gift exchange and the catalogue answers it, so the
    // drop-downs have providers and cards to list.
    const auto openGifts = [&] {
        tap(lobby->getMenuLayer()->getGiftExchangeButton());
        deliver("gift_info", kCatalogue);
    };

    // The cases run in this order in one lobby, and each must leave its panel closed for the next.
    // The two drop-down cases also start with openGifts but expect just two presses to close
    // everything, so the rules must not be in the way there.
    const struct {
        const char* inside;
        LobbyPanel* panel;
        // Opens the panel and, in it, what the back key closes first.
        std::function<void()> open;
        // A function rather than a stored value, because the loop asks it twice: before the key,
        // when it must be true, and after, when it must be false.
        std::function<bool()> insideOpen;
    } cases[] = {
        {"the networks' drop-down", credit,
         [&] {
             tap(lobby->getMenuLayer()->getBuyCreditButton());
             credit->toggleNetworkList();
         },
         [&] { return credit->isNetworkListOpen(); }},
        {"the gift rules it opens on", gifts, openGifts, [&] { return gifts->getRules()->isVisible(); }},
        {"the providers' drop-down", gifts,
         [&] {
             openGifts();
             gifts->toggleProviderList();
         },
         [&] { return gifts->isProviderListOpen(); }},
        {"the cards' drop-down", gifts,
         [&] {
             openGifts();
             gifts->toggleCardList();
         },
         [&] { return gifts->isCardListOpen(); }},
        {"an open letter", mail,
         [&] {
             tap(lobby->getMenuLayer()->getMessagesButton());
             mail->openSystemMessage(0);
         },
         [&] { return mail->getDetail() != nullptr; }},
        {"the fee list", rooms,
         [&] {
             // The room choice is opened by the server's answer instead of a tap, and an empty
             // room list is enough for that.
             deliver("challenge_list_room", R"({"content": []})");
             rooms->toggleFeeBoard();
         },
         [&] { return rooms->isFeeBoardOpen(); }},
    };
    for (const auto& c : cases) {
        c.open();
        step(30);
        ASSERT_TRUE(isOpen(c.panel)) << c.inside;
        // The preconditions are ASSERTs, so a case that failed to open ends the test here instead
        // of passing the later "is closed" checks for nothing.
        ASSERT_TRUE(c.insideOpen()) << c.inside;
        back();
        EXPECT_FALSE(c.insideOpen()) << c.inside;
        EXPECT_TRUE(isOpen(c.panel)) << c.inside << ": the panel stays";
        back();
        EXPECT_FALSE(isOpen(c.panel)) << c.inside;
        EXPECT_FALSE(c.panel->isVisible()) << c.inside;
    }
    // The gift panel itself is hidden by now. The form still reports visible because isVisible()
    // tells a node's own flag, not whether its parents show.
    EXPECT_TRUE(gifts->getForm()->isVisible()) << "the rules gave way to the form, as their OK does";
    EXPECT_TRUE(traced("dialog").empty());
}

TEST_F(LobbyKeysTest, EscapeClosesTheServersPopUpsWithoutFollowingTheirLinks)
{
    std::vector<std::string> opened;
    // The opener records addresses instead of starting a browser. It holds a reference to the
    // local `opened`, so it is replaced by an empty one at the end of the test.
    SystemBrowser::setOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    openLobby();
    deliver("popup", R"({"content": [{"id": 1, "type": 0, "title": "Sự kiện", "content": "Quà"},
                                     {"id": 2, "type": 1, "title": "Tin", "extras": {"data": "https://example.com"}}]})");
    step(30);
    ASSERT_EQ(traced("dialog").size(), 1u);
    back();
    EXPECT_EQ(traced("dialog_closed").size(), 1u) << "the notice closes without following its link";
    EXPECT_TRUE(opened.empty());
    ASSERT_FALSE(lobby->getModalStack().empty()) << "the event board under it";
    back();
    EXPECT_TRUE(lobby->getModalStack().empty());
    EXPECT_EQ(traced("dialog").size(), 1u);
    SystemBrowser::setOpener({});
}

TEST_F(LobbyKeysTest, TheCardFormTabsBetweenPinAndSerialPastesAndSendsOnceOnEnter)
{
    openFullLobby();
    tap(lobby->getMenuLayer()->getBuyCreditButton());
    step(30);
    BuyCreditLayer* credit = lobby->getBuyCreditLayer();
    // Picks the first network of the news, which the sent form must name as "viettel".
    credit->chooseNetwork(0);

    press(KeyCode::KEY_TAB);
    EXPECT_TRUE(credit->getPinBox()->isEditing()) << "from no box, Tab goes to the first";
    // Typed text goes to the box being edited, so the Tab before this line decides that the digits
    // land in the pin box.
    TextInput::deliver("111122223333");
    press(KeyCode::KEY_TAB);
    EXPECT_TRUE(credit->getSerialBox()->isEditing());
    Clipboard::setText("10000000001");
    press(KeyCode::KEY_V, EventKeyboard::CTRL);
    press(KeyCode::KEY_TAB, EventKeyboard::SHIFT);
    EXPECT_TRUE(credit->getPinBox()->isEditing()) << "Shift+Tab goes back";
    // Both boxes are read after the round trip: Tab, paste and Shift+Tab must not have added to or
    // cleared either text.
    EXPECT_EQ(credit->getPinBox()->getText(), "111122223333");
    EXPECT_EQ(credit->getSerialBox()->getText(), "10000000001") << "the serial is pasted";

    press(KeyCode::KEY_ENTER);
    const auto sent = sentTo("room.lobbyHandler.recharge_card");
    ASSERT_EQ(sent.size(), 1u) << "Enter in a box sends the form once";
    EXPECT_STREQ(sent[0]["card_code"].GetString(), "10000000001");
    EXPECT_STREQ(sent[0]["type"].GetString(), "viettel");
    EXPECT_FALSE(credit->getPinBox()->isEditing());

    // While the server answers, keys wait as fingers do.
    press(KeyCode::KEY_ENTER);
    // Escape is swallowed during the wait, so the form stays open. After the refusal below ends
    // the wait, the same key closes it.
    back();
    EXPECT_EQ(sentTo("room.lobbyHandler.recharge_card").size(), 1u);
    EXPECT_TRUE(isOpen(credit));
    deliver("recharge_card", R"({"success": false, "messsage": "Thẻ sai"})");
    back();
    EXPECT_FALSE(isOpen(credit));
}

// Three forms are tried in one lobby, and each part closes what it opened before the next begins,
// so that Enter has a single form to act on.
TEST_F(LobbyKeysTest, EnterIsTheMainButtonOfEachLobbyForm)
{
    openFullLobby();

    // The change of name: Enter sends the name and closes the layer.
    deliver("get_user_statistic", kStatistics);
    step(30);
    UserStatisticNode* card = lobby->getStatisticNode();
    tap(card->getCard().namePlate);
    step(30);
    press(KeyCode::KEY_TAB);
    ASSERT_TRUE(card->getNameBox()->isEditing());
    TextInput::deliver("Cá Mập");
    press(KeyCode::KEY_ENTER);
    const auto names = sentTo("room.lobbyHandler.update_info");
    ASSERT_EQ(names.size(), 1u);
    EXPECT_STREQ(names[0]["array"]["title"].GetString(), "Cá Mập");
    EXPECT_FALSE(isOpen(card->getChangeNameLayer()));
    back();

    // The friend's code: Enter while typing sends it once.
    Info::CCIC = true;
    // Handling user_info rewrites Info::CCIC, and a body without "c_c_i_c" sets it to false. The
    // body therefore repeats the value set above.
    deliver("user_info", R"({"title": "Minh", "c_c_i_c": true})");
    lobby->getInviteCodeLayer()->open();
    step(30);
    tap(lobby->getInviteCodeLayer()->getCodeBox());
    TextInput::deliver("BAN123");
    press(KeyCode::KEY_ENTER);
    const auto codes = sentTo("room.lobbyHandler.confirm_invite_code");
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_STREQ(codes[0]["invite_code"].GetString(), "BAN123");
    deliver("confirm_invite_code", R"({"success": true, "messsage": "Xong"})");
    back();

    // The gift exchange: Enter on the form asks whether to exchange the chosen card.
    tap(lobby->getMenuLayer()->getGiftExchangeButton());
    deliver("gift_info", kCatalogue);
    step(30);
    // The exchange opens on its rules, so this Enter must do nothing. Only after the rules' OK
    // does the same key ask the question.
    press(KeyCode::KEY_ENTER);
    EXPECT_TRUE(traced("dialog").empty()) << "the rules are not the form";
    tap(lobby->getMoneyExchangeNode()->getRulesOk());
    press(KeyCode::KEY_ENTER);
    const auto questions = traced("dialog");
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0]["content"].GetString(), texts()->getString(texts()->ConfirmExchange));
}

TEST_F(LobbyKeysTest, APanelClosedWhileItsBoxIsTypedInTakesNoMoreTyping)
{
    openFullLobby();
    tap(lobby->getMenuLayer()->getBuyCreditButton());
    step(30);
    BuyCreditLayer* credit = lobby->getBuyCreditLayer();
    tap(credit->getPinBox());
    TextInput::deliver("1111");
    // One press is enough, since no drop-down is open in the panel; an active text box does not
    // count as something to close first.
    back();
    ASSERT_FALSE(isOpen(credit));
    EXPECT_FALSE(credit->getPinBox()->isEditing());
    TextInput::deliver("2222");
    // Had the box kept the focus after closing, it would now read "11112222".
    EXPECT_EQ(credit->getPinBox()->getText(), "1111");
}

TEST_F(LobbyKeysTest, WhileARoomIsAskedForEscapeAsksNothing)
{
    openLobby();
    tap(lobby->getMenuLayer()->getModeButton(MenuOptionLayer::MODE_QUICK));
    ASSERT_TRUE(lobby->getBusyIndicator()->isVisible());
    back();
    EXPECT_TRUE(traced("dialog").empty());
    // A refused quick play ends the wait and leaves the player in the lobby, so the next Escape
    // can ask to leave. The count of 1 also shows that the earlier press was dropped, not kept for
    // later.
    deliver("quickplay", R"({"success": false, "messsage": "Hết phòng"})");
    back();
    EXPECT_EQ(traced("dialog").size(), 1u) << "the wait is over";
}

} // namespace
} // namespace engine::testing
