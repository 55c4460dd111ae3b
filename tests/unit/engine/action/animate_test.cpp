/*
 * Checks frame animation on a sprite: which frame shows at which time, what is left when the
 * action ends or is stopped, and how animations are shared by name. A test builds numbered frames,
 * wraps them in an Animation, runs it through an Animate action and moves the scene on with
 * step(), which counts frames of 1/60 s. After stepping it asks the sprite which frame of the list
 * is displayed. Objects needed beyond the life of an action must go through keep(), because
 * finished actions let go of theirs.
 */
#include "support/EngineTest.h"

#include "engine/action/Actions.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Sprite.h"

#include <string>
#include <vector>

using namespace engine;

class AnimateTest : public engine::testing::EngineTest {
protected:
    // The held objects and the cache are released before the base fixture takes down its own part,
    // so nothing of this test outlives it.
    void TearDown() override
    {
        kept.clear();
        AnimationCache::destroyInstance();
        EngineTest::TearDown();
    }

    // Holds an object for the whole test: a finished action releases its animation and frames,
    // but the test still compares against them or runs them again.
    template <typename T>
    T* keep(T* object)
    {
        kept.emplace_back(object);
        return object;
    }

    // Frames "name0", "name1", ... each 40 x 30 points, trimmed from a 48 x 36 picture.
    std::vector<SpriteFrame*> frames(const std::string& name, int count)
    {
        // The frames lie side by side, 40 points apart: frame 2 starts at x = 80. Both name and
        // rectangle therefore differ between any two frames of a list.
        std::vector<SpriteFrame*> list;
        for (int i = 0; i < count; ++i)
            list.push_back(keep(SpriteFrame::create(name + std::to_string(i) + ".png", Rect(float(i) * 40, 0, 40, 30),
                                                    false, Vec2{1, -1}, Size{48, 36})));
        return list;
    }

    std::vector<RefPtr<Ref>> kept;

    // The index of the displayed frame among `list`, or -1.
    static int shown(const Sprite* sprite, const std::vector<SpriteFrame*>& list)
    {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (sprite->isFrameDisplayed(list[i])) return int(i);
        return -1;
    }
};

TEST_F(AnimateTest, SpriteTakesItsFramesUntrimmedSizeAndRecognisesTheSamePicture)
{
    std::vector<SpriteFrame*> list = frames("fish", 2);
    Sprite* sprite = Sprite::createWithSpriteFrame(list[0]);
    // The size is that of the untrimmed 48 x 36 picture, not of the 40 x 30 cut, so trimming does
    // not change a sprite's layout.
    EXPECT_EQ(sprite->getContentSize(), (Size{48, 36}));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    // A new frame object with the same picture and rectangle counts as displayed, although it was
    // made without the trimming data. The comparison is thus by picture, not by pointer.
    EXPECT_TRUE(sprite->isFrameDisplayed(SpriteFrame::create("fish0.png", Rect(0, 0, 40, 30))));
    EXPECT_FALSE(sprite->isFrameDisplayed(list[1]));
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(SpriteFrame::create("a.png", Rect(0, 0, 5, 7))->getOriginalSize(), (Size{5, 7}));
}

TEST_F(AnimateTest, FramesFollowTheirDelayUnitsAcrossLoops)
{
    // Three frames of 1, 2 and 1 units of 0.05 s (3, 6 and 3 frames at 60 fps), played twice.
    std::vector<SpriteFrame*> list = frames("swim", 3);
    Animation* animation = Animation::create({{list[0], 1}, {list[1], 2}, {list[2], 1}}, 0.05f, 2);
    Sprite* sprite = Sprite::create();
    scene->addChild(sprite);
    auto* animate = Animate::create(animation);
    // Four units of 0.05 s make 0.2 s a loop, and two loops make 0.4 s, or 24 steps.
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.4f);
    sprite->runAction(animate);

    std::vector<int> seen;
    for (int frame = 1; frame <= 24; ++frame) {
        step();
        seen.push_back(shown(sprite, list));
    }
    // Step n shows the picture for time n/60, and a frame gives way exactly when its time is up.
    // Step 3 is at 0.05 s and already shows frame 1, so the first run has two entries, not three.
    // Step 12 begins the second loop; step 24 is the end, where the last frame stays instead of
    // wrapping round to 0.
    const std::vector<int> expected{0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, RestoresTheOriginalFrameWhenAskedAlsoWhenStoppedEarly)
{
    std::vector<SpriteFrame*> list = frames("net", 4);
    SpriteFrame* bullet = keep(SpriteFrame::create("bullet.png", Rect(0, 0, 10, 10)));
    Sprite* sprite = Sprite::createWithSpriteFrame(bullet);
    scene->addChild(sprite);

    Animation* keeps = Animation::createWithSpriteFrames(list, 0.1f);
    sprite->runAction(Animate::create(keeps));
    step(30);
    EXPECT_EQ(shown(sprite, list), 3) << "without restoring, the last frame stays";

    // The frame to restore is the one showing when the action starts, so the bullet has to be put
    // back first.
    sprite->setSpriteFrame(bullet);
    // Kept because two actions use it, and the first has finished before the second is made.
    Animation* restores = keep(Animation::createWithSpriteFrames(list, 0.1f));
    restores->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(restores));
    step(30);
    EXPECT_EQ(sprite->getSpriteFrame(), bullet);
    sprite->runAction(RepeatForever::create(Animate::create(restores)));
    // Seven steps are about 0.117 s, past the first frame's 0.1 s, so the stop below comes in the
    // middle of a run.
    step(7);
    EXPECT_EQ(shown(sprite, list), 1);
    sprite->stopAllActions();
    EXPECT_EQ(sprite->getSpriteFrame(), bullet);
}

TEST_F(AnimateTest, ReversePlaysTheFramesBackwards)
{
    std::vector<SpriteFrame*> list = frames("drill", 3);
    Sprite* sprite = Sprite::create();
    scene->addChild(sprite);
    sprite->runAction(Animate::create(Animation::createWithSpriteFrames(list, 0.1f))->reverse());
    std::vector<int> seen;
    for (int frame = 0; frame < 3; ++frame) {
        // The samples fall at steps 1, 7 and 13, one step past each change of frame, which keeps
        // rounding at the borders out of the result.
        step(frame == 0 ? 1 : 6);
        seen.push_back(shown(sprite, list));
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 1, 0}));
}

TEST_F(AnimateTest, CacheSharesAnimationsByNameUntilRemoved)
{
    AnimationCache* cache = AnimationCache::getInstance();
    EXPECT_EQ(cache->getAnimation("fish_1"), nullptr);
    // The frames are held by the fixture but the animation is not, so its survival below depends
    // on the cache.
    Animation* first = Animation::createWithSpriteFrames(frames("fish_1_", 16), 0.05f);
    cache->addAnimation(first, "fish_1");
    step(); // the pool drains: the cache alone keeps the animation
    EXPECT_EQ(cache->getAnimation("fish_1"), first);
    EXPECT_EQ(first->getFrames().size(), 16u);

    Animation* second = Animation::createWithSpriteFrames(frames("fish_1_", 2), 0.1f);
    // Adding under a name already taken replaces the earlier animation; the cache may have held
    // its last reference, so first is not used from here on.
    cache->addAnimation(second, "fish_1");
    EXPECT_EQ(cache->getAnimation("fish_1"), second);
    cache->removeAnimation("fish_1");
    EXPECT_EQ(cache->getAnimation("fish_1"), nullptr);
}
