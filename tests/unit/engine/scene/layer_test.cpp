#include "support/EngineTest.h"

#include "RecordingRenderer.h"
#include "engine/scene/Layer.h"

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
