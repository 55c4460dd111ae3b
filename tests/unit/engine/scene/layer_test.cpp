#include "support/EngineTest.h"

#include "support/RecordingRenderer.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Layer.h"

#include <vector>

using namespace engine;

class LayerColorTest : public engine::testing::EngineTest {};

// The fade transition's curtain is a LayerColor: it must cover its box in its colour, with the
// colour premultiplied by the displayed opacity like every other draw.
TEST_F(LayerColorTest, FillsItsBoxWithItsPremultipliedColour)
{
    LayerColor* layer = LayerColor::create(Color4B{200, 100, 0, 128}, 40, 30);
    layer->setPosition(10, 20);
    scene->addChild(layer);
    engine::testing::RecordingRenderer renderer;
    renderer.drawFrame(*scene);
    ASSERT_EQ(renderer.batches.size(), 1u);
    const auto& vertices = renderer.batches[0].vertices;
    ASSERT_EQ(vertices.size(), 4u);
    for (const Vertex& v : vertices) {
        EXPECT_EQ(v.color, (Color4B{100, 50, 0, 128}));
        EXPECT_TRUE(v.position.x == 10 || v.position.x == 50);
        EXPECT_TRUE(v.position.y == 20 || v.position.y == 50);
    }

    layer->setOpacity(0);
    engine::testing::RecordingRenderer hidden;
    hidden.drawFrame(*scene);
    EXPECT_TRUE(hidden.batches.empty());
}

namespace {

// A scene layer that hears its own keys, as a room hears the back key.
class KeyedLayer : public Layer {
public:
    static KeyedLayer* create() { return createAutoreleased<KeyedLayer>(); }
    void onKeyReleased(EventKeyboard::KeyCode keyCode, Event*) override { released.push_back(keyCode); }
    std::vector<EventKeyboard::KeyCode> released;
};

} // namespace

class LayerKeyboardTest : public engine::testing::EngineTest {
protected:
    void pressAndRelease(EventKeyboard::KeyCode key)
    {
        director->getEventDispatcher().handleKey(key, true);
        director->getEventDispatcher().handleKey(key, false);
    }
};

TEST_F(LayerKeyboardTest, EachReleaseReachesTheHandlerOnceAndOnlyWhileEnabled)
{
    using KeyCode = EventKeyboard::KeyCode;
    KeyedLayer* layer = KeyedLayer::create();
    scene->addChild(layer);
    pressAndRelease(KeyCode::KEY_BACK);
    EXPECT_TRUE(layer->released.empty()) << "off by default";

    layer->setKeyboardEnabled(true);
    layer->setKeyboardEnabled(true); // a second call must not add a second listener
    pressAndRelease(KeyCode::KEY_BACK);
    director->getEventDispatcher().handleKey(KeyCode::KEY_A, true); // a press alone is not a release
    ASSERT_EQ(layer->released.size(), 1u);
    EXPECT_EQ(static_cast<int>(layer->released[0]), 6);

    layer->setKeyboardEnabled(false);
    pressAndRelease(KeyCode::KEY_BACK);
    EXPECT_EQ(layer->released.size(), 1u);
}

TEST_F(LayerKeyboardTest, HeardOnlyOnTheStageAndAgainAfterComingBack)
{
    RefPtr<KeyedLayer> layer = KeyedLayer::create();
    layer->setKeyboardEnabled(true); // before it is on the stage
    pressAndRelease(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_TRUE(layer->released.empty());

    scene->addChild(layer);
    pressAndRelease(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(layer->released.size(), 1u);

    // Removal with cleanup drops the node's listeners; the enabled layer takes its own back.
    layer->removeFromParent();
    pressAndRelease(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(layer->released.size(), 1u);
    scene->addChild(layer);
    pressAndRelease(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(layer->released.size(), 2u);
    EXPECT_TRUE(layer->isKeyboardEnabled());
}
