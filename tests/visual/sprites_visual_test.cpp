// One scene of sprites drawn offscreen at 360 x 640 and compared with its reference picture:
// frames of the fixture sheet (rotated and trimmed, flipped, tinted) and of the game's own
// sheet, a half-transparent sprite, a stencil clip to a disc, a scissored region and a frame
// animation part-way through.

#include "support/Screenshot.h"

#include "engine/action/Animate.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <cmath>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

const std::string kFixtures = std::string(REEFA_SOURCE_ROOT) + "/tests/visual/fixtures/";

// Shows its children only where its stencil sprite has alpha above the threshold.
class StencilClip : public Node {
public:
    RefPtr<Node> stencil;
    float threshold = 0.05f;

    void visit(Renderer& renderer, const AffineTransform& parentTransform) override
    {
        const AffineTransform transform = parentTransform.concat(getNodeToParentTransform());
        renderer.beginStencilWrite(threshold, false);
        stencil->visit(renderer, transform);
        renderer.applyStencil();
        for (Node* child : getChildren()) child->visit(renderer, transform);
        renderer.endStencil();
    }
};

// Shows its children only inside its own box, as a world rectangle.
class ScissorClip : public Node {
public:
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override
    {
        const AffineTransform transform = parentTransform.concat(getNodeToParentTransform());
        renderer.pushScissor(transform.apply(Rect{Vec2::ZERO, getContentSize()}));
        for (Node* child : getChildren()) child->visit(renderer, transform);
        renderer.popScissor();
    }
};

Texture2D* checkerTexture()
{
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool light = (x + y) % 2 == 0;
            rgba.insert(rgba.end(), {std::uint8_t(light ? 250 : 40), std::uint8_t(light ? 200 : 40),
                                     std::uint8_t(light ? 60 : 160), 255});
        }
    Texture2D* texture = Texture2D::createWithRGBA(rgba.data(), 8, 8);
    texture->setAntiAlias(false);
    return texture;
}

Texture2D* discTexture()
{
    const int size = 64;
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - size / 2.f, y + 0.5f - size / 2.f);
            rgba.insert(rgba.end(), {255, 255, 255, std::uint8_t(d < size / 2.f - 1 ? 255 : 0)});
        }
    return Texture2D::createWithRGBA(rgba.data(), size, size);
}

Texture2D* whiteTexture()
{
    const std::uint8_t white[] = {255, 255, 255, 255};
    return Texture2D::createWithRGBA(white, 1, 1);
}

class SpritesVisualTest : public OffscreenTest {
protected:
    SpritesVisualTest() : OffscreenTest(Size{360, 640}, Size{720, 1280}) {}

    Sprite* add(Sprite* sprite, float x, float y, float scale = 1)
    {
        sprite->setPosition(x, y);
        sprite->setScale(scale);
        scene->addChild(sprite);
        return sprite;
    }

    Sprite* block(float x, float y, float w, float h, Color3B color)
    {
        Sprite* sprite = add(Sprite::createWithTexture(whiteTexture()), x, y);
        sprite->setScale(w, h);
        sprite->setColor(color);
        return sprite;
    }
};

TEST_F(SpritesVisualTest, SceneOfSpritesMatchesItsReference)
{
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames->addSpriteFramesWithFile(kFixtures + "sheet_format2.plist"));
    ASSERT_TRUE(frames->addSpriteFramesWithFile(kFixtures + "sheet_format3.plist"));
    ASSERT_TRUE(frames->addSpriteFramesWithFile("res/hd/sprites.plist"));

    block(360, 640, 720, 1280, Color3B{20, 40, 80});

    // Fixture frames, enlarged: rotated and trimmed, the same flipped, format 3 trimmed, tinted.
    add(Sprite::createWithSpriteFrameName("quad_rot.png"), 110, 1130, 6);
    add(Sprite::createWithSpriteFrameName("quad_rot.png"), 270, 1130, 6)->setFlippedX(true);
    add(Sprite::createWithSpriteFrameName("hero.png"), 450, 1130, 8);
    add(Sprite::createWithSpriteFrameName("plain.png"), 630, 1130, 14)->setColor(Color3B{255, 140, 0});

    // The game's sheet: a rotated frame beside an unrotated one of the same kind, twice.
    add(Sprite::createWithSpriteFrameName("fish-animation_0.png"), 180, 900);
    add(Sprite::createWithSpriteFrameName("fish-animation_1.png"), 540, 900);
    add(Sprite::createWithSpriteFrameName("button3_normal.png"), 180, 740);
    add(Sprite::createWithSpriteFrameName("button4_normal.png"), 540, 740);

    // Half-transparent white over a red block: pink where they overlap.
    block(130, 500, 160, 160, Color3B::RED);
    block(210, 460, 160, 160, Color3B::WHITE)->setOpacity(128);

    // A checker clipped to a disc by a stencil.
    auto* clip = createAutoreleased<StencilClip>();
    clip->setPosition(540, 480);
    Sprite* disc = Sprite::createWithTexture(discTexture());
    disc->setScale(3.5f);
    clip->stencil = disc;
    Sprite* checker = Sprite::createWithTexture(checkerTexture());
    checker->setScale(36);
    clip->addChild(checker);
    scene->addChild(clip);

    // A checker scissored to a 240 x 140 window.
    auto* window = createAutoreleased<ScissorClip>();
    window->setPosition(60, 160);
    window->setContentSize(Size{240, 140});
    Sprite* big = Sprite::createWithTexture(checkerTexture());
    big->setScale(40);
    big->setRotation(20);
    big->setPosition(120, 70);
    window->addChild(big);
    scene->addChild(window);

    // The loading fish animation, 0.1 s a frame, captured at its fifth frame.
    std::vector<SpriteFrame*> swim;
    for (int i = 0; i < 10; ++i) swim.push_back(frames->getSpriteFrameByName("fish-animation_" + std::to_string(i) + ".png"));
    Sprite* fish = add(Sprite::createWithSpriteFrame(swim[0]), 540, 230);
    fish->runAction(Animate::create(Animation::createWithSpriteFrames(swim, 0.1f)));

    RefPtr<Image> frame = capture(27);
    EXPECT_TRUE(fish->isFrameDisplayed(swim[4]));
    EXPECT_TRUE(matchesReference(*frame, "sprites"));
}

} // namespace
} // namespace engine::testing
