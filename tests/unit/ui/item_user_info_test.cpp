/*
 * Builds rows with a title, a line and, depending on the kind, a value and an icon, then checks
 * their texts, positions and child counts. The title and value texts stay the same across the
 * table, so the kind decides which parts exist. Icons are compared by frame name, which is why the
 * fixture loads the sprite sheet before a row is made. A second test gives a value far too long
 * for the row.
 */
#include "ui/ItemUserInfo.h"

#include "support/EngineTest.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <string>

using engine::Vec2;

class ItemUserInfoTest : public engine::testing::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no row is checked without
        // its icon frames.
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("res/hd/sprites.plist"));
    }
};

TEST_F(ItemUserInfoTest, EachKindPlacesItsValueAndIcon)
{
    const struct {
        int kind;
        const char* icon; // nullptr: none
        bool value;
    } cases[] = {{0, nullptr, true}, {1, "bgem.png", true}, {2, "bcoin.png", true}, {7, nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        ItemUserInfo* row = ItemUserInfo::createInfo("Tổng tiền", "1.5K", c.kind);
        EXPECT_EQ(row->getContentSize(), (engine::Size{512, 80}));
        EXPECT_EQ(row->getAnchorPoint(), (Vec2{0, 0.5f}));
        EXPECT_EQ(row->getTitleLabel()->getString(), "Tổng tiền");
        EXPECT_EQ(row->getTitleLabel()->getPosition(), (Vec2{40, 40}));
        EXPECT_EQ(row->getTitleLabel()->getAnchorPoint(), (Vec2{0, 0.5f}));
        // The two conditions add 0 or 1 each: kind 1 gives 2 + 1 + 1 = 4 children, kind 7 only 2.
        EXPECT_EQ(row->getChildrenCount(), 2u + (c.icon != nullptr) + c.value) << "title, line, icon, value";

        // Stops on a mismatch, because the icon is dereferenced below whenever the table names
        // one.
        ASSERT_EQ(row->getIcon() != nullptr, c.icon != nullptr);
        // Without an icon the value ends at 512 - 40 = 472. An icon moves that end left by its own
        // width plus 5, so one 30 wide would give 437.
        float valueRight = 512 - 40;
        if (c.icon) {
            EXPECT_TRUE(row->getIcon()->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(c.icon)));
            EXPECT_EQ(row->getIcon()->getPosition(), (Vec2{472, 40}));
            valueRight = 472 - row->getIcon()->getContentSize().width - 5;
        }
        ASSERT_EQ(row->getValueLabel() != nullptr, c.value);
        if (c.value) {
            EXPECT_EQ(row->getValueLabel()->getString(), "1.5K");
            EXPECT_EQ(row->getValueLabel()->getTextColor(), (engine::Color4B{77, 229, 246, 255}));
            EXPECT_EQ(row->getValueLabel()->getAnchorPoint(), (Vec2{1, 0.5f}));
            EXPECT_EQ(row->getValueLabel()->getPosition(), (Vec2{valueRight, 40}));
        }
    }
}

TEST_F(ItemUserInfoTest, AValueTooLongForTheRowIsCutBeforeItReachesTheTitle)
{
    // Kind 1 leaves the value less room than kind 0, as its icon takes part of the row.
    for (int kind : {0, 1}) {
        ItemUserInfo* row = ItemUserInfo::createInfo("Tiền thách đấu", std::string(300, '9'), kind);
        const engine::Label* title = row->getTitleLabel();
        const engine::Label* value = row->getValueLabel();
        EXPECT_TRUE(value->getString().ends_with("...")) << value->getString();
        // The title is anchored at its left edge and the value at its right, so this compares the
        // title's right end with the value's left end.
        EXPECT_LT(title->getPositionX() + title->getContentSize().width,
                  value->getPositionX() - value->getContentSize().width);
    }
}
