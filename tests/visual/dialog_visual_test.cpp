// The two dialogs every scene shows, offscreen at 360 x 640 over the lobby's sea once their
// opening has played, compared with their reference pictures: a question with "Có" and
// "Không", and a message with "Đóng", both with the game's Vietnamese texts.

#include "support/Screenshot.h"

#include "ui/DialogFactory.h"

#include "texts/ConstString.h"

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine::testing {
namespace {

class DialogVisualTest : public OffscreenTest {
protected:
    DialogVisualTest() : OffscreenTest(Size{360, 640}, Size{720, 1280}) {}

    void SetUp() override
    {
        OffscreenTest::SetUp();
        if (!window) return;
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("res/hd/sprites.plist");
        ConstString::getInstance()->loadConfig();
        Sprite* sea = Sprite::create("res/cross/n_main_menu_bg.png");
        sea->setPosition(360, 640);
        scene->addChild(sea);
    }

    void open(const std::string& titleKey, const std::string& contentKey, int buttonKind)
    {
        ConstString* texts = ConstString::getInstance();
        auto* dialog = new DialogFactory(scene, 23, texts->getString(titleKey), texts->getString(contentKey), "", 3, 1,
                                         1, buttonKind, nullptr, nullptr);
        dialog->show();
    }
};

TEST_F(DialogVisualTest, QuestionWithYesAndNoMatchesItsReference)
{
    open(ConstString::getInstance()->Confirm, ConstString::getInstance()->ConfirmLeaveRoom, 1);
    EXPECT_TRUE(matchesReference(*capture(60), "dialog_question"));
}

TEST_F(DialogVisualTest, MessageWithACloseButtonMatchesItsReference)
{
    open(ConstString::getInstance()->SettingNotification, ConstString::getInstance()->NetworkError, 2);
    EXPECT_TRUE(matchesReference(*capture(60), "dialog_message"));
}

} // namespace
} // namespace engine::testing
