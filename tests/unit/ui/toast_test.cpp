/*
 * Runs the shared toast through text sizing, timing and a scene change by stepping the engine's
 * frames. Its layer, button and label are statics, so the tests all look at the same toast.
 * initToast attaches it to a scene, and toast() then sets the text, fits the box and starts the
 * show from the beginning. After a scene change, initToast has to be called again.
 */
#include "ui/Toast.h"

#include "engine/ui/Button.h"

#include "utils/Utils.h"

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

using engine::testing::EngineTest;

class ToastTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Toast::getInstance()->initToast(scene, 20);
    }
};

TEST_F(ToastTest, BoxFitsTheTextAndWrapsLongOnes)
{
    Toast* toast = Toast::getInstance();
    const std::string shortText = "Không đủ tiền";
    const engine::Size line = Utils::sizeWithFont(shortText, Toast::kFont, Toast::kFontSize);
    // A width of 0 would also keep the loop below from ending, since the text would never measure
    // 1500.
    ASSERT_GT(line.width, 0) << "the toast font must load";

    std::string longText;
    while (Utils::sizeWithFont(longText, Toast::kFont, Toast::kFontSize).width < 1500) longText += "Mất kết nối mạng ";
    const engine::Size longLine = Utils::sizeWithFont(longText, Toast::kFont, Toast::kFontSize);

    const struct {
        std::string text;
        engine::Size label;
    } cases[] = {
        {shortText, line},
        {longText, {600, (longLine.width / 600 + 1) * longLine.height}},
    };
    for (const auto& c : cases) {
        toast->toast(c.text);
        const engine::Size label = Toast::labelToast->getContentSize();
        EXPECT_FLOAT_EQ(label.width, c.label.width);
        EXPECT_FLOAT_EQ(label.height, c.label.height);
        EXPECT_FLOAT_EQ(Toast::buttonToast->getContentSize().width, label.width + 20);
        EXPECT_FLOAT_EQ(Toast::buttonToast->getContentSize().height, label.height + 10);
        EXPECT_EQ(Toast::labelToast->getString(), c.text);
    }
    EXPECT_FLOAT_EQ(Toast::buttonToast->getPositionX(), scene->getContentSize().width / 2);
}

TEST_F(ToastTest, ANewMessageRestartsTheFullShow)
{
    Toast* toast = Toast::getInstance();
    EXPECT_FALSE(Toast::buttonToast->isVisible()) << "hidden at rest";
    toast->toast("first");
    step(200); // 3.3 s: the first is fading out
    EXPECT_TRUE(Toast::buttonToast->isVisible());
    toast->toast("second");
    step(1);
    EXPECT_TRUE(Toast::buttonToast->isVisible());
    // With the step before, this makes 19 frames, about 0.32 s at 60 frames per second, just past
    // the fade-in.
    step(18);
    EXPECT_EQ(Toast::buttonToast->getOpacity(), 255) << "faded in over 0.3 s";
    // Now 199 frames after the second message but 399 after the first, so a show that had not
    // restarted would be over.
    step(180); // 3.3 s after the second began: still on screen
    EXPECT_TRUE(Toast::buttonToast->isVisible());
    EXPECT_EQ(Toast::labelToast->getString(), "second");
    // 219 frames make 3.65 s.
    step(20); // past 3.6 s
    EXPECT_FALSE(Toast::buttonToast->isVisible());
}

TEST_F(ToastTest, ASceneChangeDropsTheToastUntilTheNextInit)
{
    director->replaceScene(engine::Scene::create());
    // The layer pointer is checked after two frames, when the replaced scene and the toast's nodes
    // in it are gone.
    step(2);
    EXPECT_EQ(Toast::layerToast, nullptr);
    Toast::getInstance()->toast("nobody sees this"); // must not touch the old scene's nodes
    Toast::getInstance()->initToast(director->getRunningScene(), 20);
    EXPECT_NE(Toast::layerToast, nullptr);
}
