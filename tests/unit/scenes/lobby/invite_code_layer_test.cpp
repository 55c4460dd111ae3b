// The invitation page in a headless lobby: its four states from user_info (a code or none, a
// friend's code still allowed or not), the tabs between the code and the help page, OK sending
// what was typed (also nothing) with the shield over the panel, and the server's answer toasted
// either way with the shield back in its place and the page as it was.

#include "unit/scenes/lobby/LobbyTestSupport.h"

#include "scenes/lobby/InviteCodeLayer.h"
#include "scenes/lobby/SideStrip.h"

#include "utils/Utils.h"

#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Text.h"

namespace engine::testing {
namespace {

// Every text the page shows, in order.
std::vector<std::string> shownTexts(Node* page)
{
    // Looks only at direct children and at two kinds of node. For anything else, such as the edit
    // box or a button, both casts give null and the child is skipped, so the lists compared below
    // hold just the page's wording.
    std::vector<std::string> shown;
    for (Node* child : page->getChildren()) {
        if (auto* text = dynamic_cast<ui::Text*>(child)) shown.push_back(text->getString());
        else if (auto* label = dynamic_cast<Label*>(child)) shown.push_back(label->getString());
    }
    return shown;
}

class InviteCodeLayerTest : public LobbyTest {
protected:
    // Opens the page as a player does, through the first child of the side strip's holder, and
    // steps for half a second so that the panel is in place before anything on it is tapped.
    InviteCodeLayer* openInvite()
    {
        openLobby();
        tap(lobby->getSideStrip().inviteHolder->getChildren().front());
        step(30);
        return lobby->getInviteCodeLayer();
    }
};

TEST_F(InviteCodeLayerTest, TheCodePageShowsWhatUserInfoSaysInItsFourStates)
{
    // entry tells whether the page should offer the box and the OK button; the two are expected
    // together or not at all.
    struct Case {
        const char* body;
        std::vector<std::string> texts;
        bool entry;
    };
    // Spaced by the same helper the expected texts rely on, so the test requires a spaced code
    // without fixing how the spacing looks.
    const std::string spaced = Utils::iterlaceOfString("AB12CD");
    // Two independent choices give the four states. With an invite_code the page shows TitleInput1
    // and the code, without one TitleInput3; c_c_i_c then picks TitleInput2 with the entry, or
    // TitleInput4 without it.
    const Case cases[] = {
        {R"({"invite_code": "AB12CD", "c_c_i_c": true})", {text(texts()->TitleInput1), spaced, text(texts()->TitleInput2)}, true},
        {R"({"invite_code": "AB12CD", "c_c_i_c": false})", {text(texts()->TitleInput1), spaced, text(texts()->TitleInput4)}, false},
        {R"({"c_c_i_c": true})", {text(texts()->TitleInput3), text(texts()->TitleInput2)}, true},
        {R"({"c_c_i_c": false})", {text(texts()->TitleInput3), text(texts()->TitleInput4)}, false},
    };
    // One panel serves all the cases, so each user_info must rebuild the page: the box goes in the
    // second case, returns in the third and goes again in the fourth.
    InviteCodeLayer* invite = openInvite();
    for (const Case& c : cases) {
        deliver("user_info", c.body);
        EXPECT_EQ(shownTexts(invite->getCodePage()), c.texts) << c.body;
        EXPECT_EQ(invite->getCodeBox() != nullptr, c.entry) << c.body;
        EXPECT_EQ(invite->getOkButton() != nullptr, c.entry) << c.body;
    }
}

TEST_F(InviteCodeLayerTest, TheTabsSwitchPagesAndTheHeading)
{
    InviteCodeLayer* invite = openInvite();
    EXPECT_TRUE(invite->getCodePage()->isVisible());
    EXPECT_FALSE(invite->getHelpPage()->isVisible());
    EXPECT_EQ(invite->getHeading()->getString(), text(texts()->InputCode1));
    EXPECT_EQ(invite->getHelpPage()->getChildrenCount(), static_cast<std::size_t>(InviteCodeLayer::kHelpTexts));

    tap(invite->getHelpTab());
    EXPECT_FALSE(invite->getCodePage()->isVisible());
    EXPECT_TRUE(invite->getHelpPage()->isVisible());
    EXPECT_EQ(invite->getHeading()->getString(), text(texts()->InputCode4));
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    // Compares frame pointers, which works because the cache hands out the same object for the
    // same name.
    EXPECT_EQ(invite->getHelpTab()->getRendererNormal()->getSpriteFrame(), frames->getSpriteFrameByName("tabtrogiup_on.png"));
    EXPECT_EQ(invite->getCodeTab()->getRendererNormal()->getSpriteFrame(), frames->getSpriteFrameByName("tabnhapcode_off.png"));

    tap(invite->getCodeTab());
    EXPECT_TRUE(invite->getCodePage()->isVisible());
    EXPECT_EQ(invite->getHeading()->getString(), text(texts()->InputCode1));
    EXPECT_EQ(invite->getCodeTab()->getRendererNormal()->getSpriteFrame(), frames->getSpriteFrameByName("tabnhapcode_on.png"));
}

TEST_F(InviteCodeLayerTest, OkSendsWhatWasTypedAndTheAnswerIsToastedEitherWayWithThePageKept)
{
    InviteCodeLayer* invite = openInvite();
    deliver("user_info", R"({"c_c_i_c": true})");
    // The page has just been rebuilt by user_info, so the scene runs a few steps before its new OK
    // button is tapped.
    step(10);
    tap(invite->getOkButton());
    auto sent = sentTo("room.lobbyHandler.confirm_invite_code");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_STREQ(sent[0]["invite_code"].GetString(), "") << "an empty box is sent too";
    EXPECT_EQ(lobby->getModalStack().getShield()->getLocalZOrder(), 23) << "over the panel while the server checks";
    // Tapped again before any answer has come. The count stays at one because the shield now lies
    // above the button.
    tap(invite->getOkButton());
    EXPECT_EQ(sentTo("room.lobbyHandler.confirm_invite_code").size(), 1u) << "the shield takes the finger";
    // A refusal must lower the shield as well, or the second attempt below could never reach the
    // button.
    deliver("confirm_invite_code", R"({"success": false, "messsage": "Mã mời không tồn tại"})");
    EXPECT_EQ(lobby->getModalStack().getShield()->getLocalZOrder(), LobbyScreen::kShieldZ);

    // Spaces and accented letters show that the text is neither trimmed nor converted on its way
    // into the request.
    invite->getCodeBox()->setText("bạn tốt 7");
    tap(invite->getOkButton());
    sent = sentTo("room.lobbyHandler.confirm_invite_code");
    // The trace is never cleared in this test, so the counts add up and the new request is the
    // second entry.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_STREQ(sent[1]["invite_code"].GetString(), "bạn tốt 7") << "as typed";
    deliver("confirm_invite_code", R"({"success": true, "messsage": "Nhập mã thành công"})");
    EXPECT_EQ(lobby->getModalStack().getShield()->getLocalZOrder(), LobbyScreen::kShieldZ);
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Mã mời không tồn tại", "Nhập mã thành công"}));
    // Even a success leaves the box and its text in place.
    ASSERT_NE(invite->getCodeBox(), nullptr) << "the next user_info says what changed";
    EXPECT_EQ(invite->getCodeBox()->getText(), "bạn tốt 7");
}

} // namespace
} // namespace engine::testing
