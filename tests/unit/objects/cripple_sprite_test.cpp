/*
 * Tests a picture drawn on a grid of cells whose vertices carry water heights. A touch sinks the
 * vertices near it, each step of the water spreads those heights and bends the texture
 * coordinates, and a draw sends the grid as one mesh clipped to the picture. Heights are read
 * straight from the surface, while drawing is observed through a renderer that records commands
 * instead of drawing them. Timing is checked against a twin stepped by hand, so the tests need no
 * wave formula of their own.
 */
#include "objects/CrippleSprite.h"

#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <utility>

using engine::testing::EngineTest;
using ens::CrippleSprite;
using ens::Cv2;

namespace {

constexpr const char* kLobbyPicture = "res/cross/n_main_menu_bg.png";
constexpr float kStep = 8;

// Keeps the mesh command and the clipping a draw sends.
class MeshCapture : public engine::Renderer {
public:
    std::vector<engine::MeshCommand> meshes;
    std::vector<engine::Rect> scissors; // the clipping in force at each mesh

protected:
    void applyDepthTest(DepthTest) override {}
    void submitBatch(const Batch&) override {}
    void submitMesh(const engine::MeshCommand& mesh, float) override
    {
        meshes.push_back(mesh);
        // Pushed together with the mesh, so scissors[i] belongs to meshes[i]. The value is the
        // last one applyScissor received, with an empty Rect standing for no clipping.
        scissors.push_back(_scissor);
    }
    void applyStencilState(const StencilState&) override {}
    void applyScissor(const engine::Rect* world) override { _scissor = world ? *world : engine::Rect{}; }

private:
    engine::Rect _scissor;
};

class CrippleSpriteTest : public EngineTest {
protected:
    // The lobby's background: its picture on a grid of 8, centred in the 720 x 1280 design area.
    CrippleSprite* lobbyRipple()
    {
        // Each call adds a new ripple with flat water to the scene. Tests that loop remove theirs
        // at the end of a round, so that old ones do not pile up there.
        CrippleSprite* ripple = CrippleSprite::create(kLobbyPicture, kStep);
        EXPECT_NE(ripple, nullptr);
        ripple->setPosition(360, 640);
        scene->addChild(ripple);
        return ripple;
    }

    // Every vertex whose height is not 0, with its height.
    static std::map<std::pair<int, int>, float> disturbed(const CrippleSprite& ripple)
    {
        // Rows and columns count cells, so vertices run up to and including both numbers. The
        // comparison with 0 is exact: even the faintest wave counts as disturbed.
        std::map<std::pair<int, int>, float> heights;
        for (int i = 0; i <= ripple.getRows(); ++i)
            for (int j = 0; j <= ripple.getColumns(); ++j)
                if (ripple.getSurface().at(i, j) != 0) heights[{i, j}] = ripple.getSurface().at(i, j);
        return heights;
    }

    static float highestWave(const CrippleSprite& ripple)
    {
        float highest = 0;
        for (int i = 0; i <= ripple.getRows(); ++i)
            for (int j = 0; j <= ripple.getColumns(); ++j)
                highest = std::max(highest, std::abs(ripple.getSurface().at(i, j)));
        return highest;
    }
};

TEST_F(CrippleSpriteTest, TheLobbyPictureGetsAGridOfEightPointCellsWithinSixteenBitIndices)
{
    CrippleSprite* ripple = lobbyRipple();
    ASSERT_EQ(ripple->getContentSize(), (engine::Size{720, 1280}));
    // 1280 / 8 = 160 rows and 720 / 8 = 90 columns would cover the picture, but the grid has one
    // more of each. That makes 162 x 92 = 14904 vertices, the last row and column lying 8 points
    // outside the picture.
    EXPECT_EQ(ripple->getRows(), 161);
    EXPECT_EQ(ripple->getColumns(), 91);
    const ens::Cmesh& mesh = ripple->getMesh();
    ASSERT_EQ(mesh.positions.size(), 162u * 92u);
    EXPECT_LE(mesh.positions.size(), 65536u);
    EXPECT_EQ(mesh.texCoords.size(), mesh.positions.size());
    EXPECT_EQ(mesh.colors.size(), mesh.positions.size());
    EXPECT_EQ(mesh.triangles.size(), 161u * 91u * 2u);

    // Row i from the top, column j from the left: vertex i x 92 + j.
    const struct {
        int index;
        Cv2 position, texCoord;
    } vertices[] = {
        {0, {0, 1280}, {0, 0}},
        {91, {728, 1280}, {728.0f / 720, 0}},
        {92, {0, 1272}, {0, 8.0f / 1280}},
        {80 * 92 + 45, {360, 640}, {0.5f, 0.5f}},
        {161 * 92 + 91, {728, -8}, {728.0f / 720, 1 + 8.0f / 1280}}, // past the picture's corner
    };
    // Vertex 80 x 92 + 45 is row 80, column 45: x = 45 x 8 = 360 and y = 1280 - 80 x 8 = 640, the
    // middle of the picture. Position y falls from row to row while texture y grows.
    for (const auto& v : vertices) {
        SCOPED_TRACE(v.index);
        EXPECT_EQ(mesh.positions[v.index], v.position);
        EXPECT_NEAR(mesh.texCoords[v.index].x, v.texCoord.x, 1e-6);
        EXPECT_NEAR(mesh.texCoords[v.index].y, v.texCoord.y, 1e-6);
    }
    for (const auto& color : mesh.colors) EXPECT_EQ(color, (std::array<float, 4>{1, 1, 1, 1}));
    // Each cell: its top-left, bottom-left, bottom-right corners, then top-left, bottom-right, top-right.
    EXPECT_EQ(mesh.triangles[0].vID, (std::array<std::uint16_t, 3>{0, 92, 93}));
    EXPECT_EQ(mesh.triangles[1].vID, (std::array<std::uint16_t, 3>{0, 93, 1}));
    EXPECT_EQ(mesh.triangles.back().vID, (std::array<std::uint16_t, 3>{160 * 92 + 90, 161 * 92 + 91, 160 * 92 + 91}));
}

TEST_F(CrippleSpriteTest, AStepOrGridThatCannotBeBuiltMakesNoSprite)
{
    // NaN needs its own case because it compares false with everything: a guard written as step <=
    // 0 would let it through.
    for (float step : {0.0f, -8.0f, std::nanf("")}) EXPECT_EQ(CrippleSprite::create(kLobbyPicture, step), nullptr) << step;
    // 1281 x 721 vertices overflow 16-bit indices; 2-point cells still fit.
    EXPECT_EQ(CrippleSprite::create(kLobbyPicture, 1), nullptr);
    // A step of 4 gives 321 x 181 cells and so 322 x 182 = 58604 vertices, still under the 65536
    // that 16-bit indices can reach.
    EXPECT_NE(CrippleSprite::create(kLobbyPicture, 4), nullptr);
}

TEST_F(CrippleSpriteTest, AMissingPictureGivesStillEmptyWater)
{
    CrippleSprite* ripple = CrippleSprite::create("res/cross/no_such_picture.png", kStep);
    ASSERT_NE(ripple, nullptr);
    scene->addChild(ripple);
    EXPECT_EQ(ripple->getRows(), 0);
    EXPECT_TRUE(ripple->getMesh().positions.empty());
    // Without vertices there is nothing to index, so touching, stepping by hand and stepping by
    // schedule must all do nothing, and the draw below must send no mesh.
    ripple->doTouch({0, 0}, 512, 20);
    ripple->updateOnce();
    ripple->scheduleUpdate();
    step(3);
    MeshCapture renderer;
    renderer.beginFrame();
    scene->visit(renderer, engine::AffineTransform::IDENTITY);
    renderer.endFrame();
    EXPECT_TRUE(renderer.meshes.empty());
}

// Every interior vertex closer than the radius sinks by the cosine profile; rows and columns 0
// and the last ones never move, whether the finger is in the middle, at an edge or past it.
TEST_F(CrippleSpriteTest, ATouchSinksTheInteriorVerticesWithinItsRadiusOnly)
{
    const float radius = 20, depth = 512;
    // The last point is the farthest from an interior vertex: the nearest to (728, 1288) is row 1,
    // column 90, at (720, 1272), and sqrt(64 + 256) = 17.9 is still under the radius of 20.
    const engine::Vec2 points[] = {
        {360, 640}, {361.5f, 643.2f},                 // middle, on and off the grid
        {0, 0}, {720, 0}, {0, 1280}, {720, 1280},     // corners
        {360, 0}, {0, 640}, {720, 640}, {360, 1280},  // edges
        {-6, 700}, {726, -7}, {728, 1288},            // a little past them
    };
    for (const engine::Vec2& point : points) {
        SCOPED_TRACE(::testing::Message() << "touch at " << point.x << ", " << point.y);
        CrippleSprite* ripple = lobbyRipple();
        ripple->doTouch(point, depth, radius);

        std::map<std::pair<int, int>, float> expected;
        for (int i = 1; i < ripple->getRows(); ++i) {
            for (int j = 1; j < ripple->getColumns(); ++j) {
                // Rows are counted down from the top edge and touch points up from the bottom,
                // hence 1280 - point.y.
                const double d = std::hypot(point.x - kStep * j, (1280 - point.y) - kStep * i);
                // The profile sinks a vertex by the full 512 at distance 0, by 256 at 10 and by
                // nothing at 20, so the dent meets the still water without a step.
                if (d < radius) expected[{i, j}] = float(-depth * (0.5 * std::cos(d * std::numbers::pi / radius) + 0.5));
            }
        }
        const auto actual = disturbed(*ripple);
        // Equal sizes, together with each expected vertex being found below, mean that no other
        // vertex moved.
        ASSERT_EQ(actual.size(), expected.size());
        EXPECT_FALSE(actual.empty()) << "every point here is within 20 of some interior vertex";
        for (const auto& [vertex, height] : expected) {
            ASSERT_TRUE(actual.count(vertex)) << "row " << vertex.first << " column " << vertex.second;
            EXPECT_NEAR(actual.at(vertex), height, 1e-3);
        }
        ripple->removeFromParent();
    }
}

TEST_F(CrippleSpriteTest, ARadiusUnderHalfTheStepMayReachNoVertex)
{
    const engine::Vec2 onVertex{8 * 45, 1280 - 8 * 80};
    const engine::Vec2 betweenFour = onVertex + engine::Vec2{4, 4}; // 5.66 from each
    // The four vertices around the second point are sqrt(32) = 5.66 away, so a radius of 5.6
    // misses them and 6 takes all four. The distance must be strictly below the radius: 0 moves
    // nothing even when the touch is on a vertex.
    const struct {
        engine::Vec2 point;
        float radius;
        std::size_t vertices;
    } cases[] = {
        {betweenFour, 3, 0},
        {betweenFour, 5.6f, 0},
        {betweenFour, 6, 4},
        {onVertex, 3, 1},
        {onVertex, 0, 0},
        {onVertex, -5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "radius " << c.radius);
        CrippleSprite* ripple = lobbyRipple();
        ripple->doTouch(c.point, 512, c.radius);
        EXPECT_EQ(disturbed(*ripple).size(), c.vertices);
        ripple->removeFromParent();
    }
}

TEST_F(CrippleSpriteTest, TouchPointsAreInTheParentsCoordinates)
{
    // The lobby scales its background by window height / 1280; here half size, moved.
    CrippleSprite* ripple = lobbyRipple();
    ripple->setScale(0.5f);
    ripple->setPosition(100, 300);
    // Vertex (row 10, column 20) sits at (160, 1200) in the picture, 0.5 x that from its corner.
    const engine::Vec2 corner{100 - 180, 300 - 320};
    // The corner is at (-80, -20) and half of (160, 1200) is (80, 600), so the touch is at (0,
    // 580) in the parent. Only the point is converted: a radius scaled along with it would be 12
    // and would also sink the neighbours 8 away.
    ripple->doTouch(corner + engine::Vec2{160, 1200} * 0.5f, 512, 6);
    const auto heights = disturbed(*ripple);
    ASSERT_EQ(heights.size(), 1u);
    EXPECT_EQ(heights.begin()->first, (std::pair<int, int>{10, 20}));
    EXPECT_FLOAT_EQ(heights.begin()->second, -512);
}

TEST_F(CrippleSpriteTest, StillWaterLeavesThePictureAsItIs)
{
    CrippleSprite* ripple = lobbyRipple();
    ripple->scheduleUpdate();
    step(120);
    for (int i = 0; i < 50; ++i) ripple->updateOnce();
    // Exact equality: with heights of 0 a step has to give back the source coordinates without any
    // rounding drift.
    EXPECT_EQ(ripple->getMesh().texCoords, ripple->getSourceTexCoords());
    EXPECT_TRUE(disturbed(*ripple).empty());
}

// The scheduled update steps the water when 1/45 s has gathered since the last step (the rest
// is dropped), and never twice in one frame: compared with a twin stepped by hand.
TEST_F(CrippleSpriteTest, TheWaterStepsEveryFortyFifthOfASecondAndAtMostOncePerFrame)
{
    // The first row shows that the rest is dropped: 6 frames of 1/60 s make 0.1 s, enough for 4
    // steps of 1/45 s if remainders were carried over, yet only 3 happen. A frame of 0.25 s would
    // hold 11 steps and gives 1.
    const struct {
        float dt;
        int frames;
        int steps;
    } cases[] = {
        {1.0f / 60, 6, 3},  // every second frame at 60 fps
        {1.0f / 45, 5, 5},
        {0.01f, 6, 2},      // 0.03 s gathered at the third frame
        {0.25f, 4, 4},      // a long frame still steps once
        {0.02f, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "dt " << c.dt);
        // Both ripples are on the scene and get the same touch, but only one is scheduled, so
        // stepping frames moves that one alone.
        CrippleSprite* scheduled = lobbyRipple();
        CrippleSprite* byHand = lobbyRipple();
        for (CrippleSprite* ripple : {scheduled, byHand}) ripple->doTouch({300, 500}, 512, 20);
        scheduled->scheduleUpdate();
        step(c.frames, c.dt);
        for (int i = 0; i < c.steps; ++i) byHand->updateOnce();
        EXPECT_EQ(disturbed(*scheduled), disturbed(*byHand));
        EXPECT_EQ(scheduled->getMesh().texCoords, byHand->getMesh().texCoords);
        // This tests the comparison itself: if the water had come to rest, or had never moved,
        // equal states would say nothing about the number of steps.
        byHand->updateOnce();
        EXPECT_NE(disturbed(*scheduled), disturbed(*byHand)) << "one step more must show";
        scheduled->removeFromParent();
        byHand->removeFromParent();
    }
}

TEST_F(CrippleSpriteTest, ADentSpreadsAsRingsAndFadesAway)
{
    CrippleSprite* ripple = lobbyRipple();
    ripple->doTouch({360, 640}, 512, 20);
    const std::size_t dented = disturbed(*ripple).size();
    for (int i = 0; i < 10; ++i) ripple->updateOnce();
    EXPECT_GT(disturbed(*ripple).size(), dented * 4) << "the rings spread";
    EXPECT_NE(ripple->getMesh().texCoords, ripple->getSourceTexCoords()) << "and bend the picture";

    // The counter runs on from loop to loop, so the checks come after 10, 45 and 225 steps in all;
    // at 45 steps a second the last two are 1 s and 5 s.
    for (int i = 10; i < 45; ++i) ripple->updateOnce();
    EXPECT_LT(highestWave(*ripple), 512 * 0.01f) << "a second later";
    for (int i = 45; i < 225; ++i) ripple->updateOnce();
    EXPECT_LT(highestWave(*ripple), 1e-3f) << "five seconds later";
    const auto& texCoords = ripple->getMesh().texCoords;
    // Compared with a tolerance, unlike water that was never touched, because the heights are only
    // known to be small by now and need not be exactly 0.
    for (std::size_t v = 0; v < texCoords.size(); ++v) {
        ASSERT_NEAR(texCoords[v].x, ripple->getSourceTexCoords()[v].x, 1e-6) << v;
        ASSERT_NEAR(texCoords[v].y, ripple->getSourceTexCoords()[v].y, 1e-6) << v;
    }
}

TEST_F(CrippleSpriteTest, DrawsOneMeshOfTheWholeGridClippedToThePicture)
{
    CrippleSprite* ripple = lobbyRipple();
    ripple->setScale(0.5f);
    ripple->doTouch({360, 640}, 512, 20);
    ripple->updateOnce();

    MeshCapture renderer;
    renderer.beginFrame();
    scene->visit(renderer, engine::AffineTransform::IDENTITY);
    renderer.endFrame();
    ASSERT_EQ(renderer.meshes.size(), 1u);
    EXPECT_EQ(renderer.getDrawCallsLastFrame(), 1);
    const engine::MeshCommand& mesh = renderer.meshes[0];
    EXPECT_EQ(mesh.program.get(), engine::ShaderProgram::positionTextureColor());
    EXPECT_EQ(mesh.texture.get(), ripple->getTexture());
    EXPECT_EQ(mesh.vertexCount, 162u * 92u);
    EXPECT_EQ(mesh.indexCount, 161u * 91u * 6u);
    // Half of 720 x 1280 centred on (360, 640) is 360 x 640 starting at (180, 320). The clip
    // follows the picture and so cuts off the extra row and column of the grid.
    EXPECT_EQ(renderer.scissors[0], (engine::Rect{180, 320, 360, 640}));

    // The streams the command points at carry the grid and the stepped texture coordinates.
    ASSERT_EQ(mesh.attributes.size(), 3u);
    std::map<std::string, engine::MeshCommand::Attribute> attributes;
    for (const auto& attribute : mesh.attributes) attributes.emplace(attribute.name, attribute);
    // A stream may interleave several attributes: vertex times floatsPerVertex finds the vertex,
    // and the offset, counted in floats, finds the attribute within it. The lookup by name keeps
    // the test independent of how attributes are shared out among streams.
    auto read = [&](const char* name, std::size_t vertex, int component) {
        const engine::MeshCommand::Attribute& a = attributes.at(name);
        const engine::MeshCommand::Stream& stream = mesh.streams[static_cast<std::size_t>(a.stream)];
        return stream.floats[vertex * static_cast<std::size_t>(stream.floatsPerVertex) + static_cast<std::size_t>(a.offset + component)];
    };
    const ens::Cmesh& grid = ripple->getMesh();
    for (std::size_t v = 0; v < mesh.vertexCount; ++v) {
        ASSERT_EQ(read("a_position", v, 0), grid.positions[v].x) << v;
        ASSERT_EQ(read("a_position", v, 1), grid.positions[v].y) << v;
        ASSERT_EQ(read("a_texCoord", v, 0), grid.texCoords[v].x) << v;
        ASSERT_EQ(read("a_texCoord", v, 1), grid.texCoords[v].y) << v;
        ASSERT_EQ(read("a_color", v, 3), 1.0f) << v;
    }
    const ens::CIDTriangle& last = grid.triangles.back();
    EXPECT_EQ(mesh.indices[mesh.indexCount - 1], last.vID[2]);

    // The GPU keeps the streams: a step sends the texture coordinates again, in a stream of
    // their own, and neither the positions and colours nor the indices.
    ASSERT_TRUE(mesh.buffers);
    const int texCoords = attributes.at("a_texCoord").stream;
    EXPECT_NE(attributes.at("a_position").stream, texCoords);
    EXPECT_NE(attributes.at("a_color").stream, texCoords);
    std::vector<unsigned> revisions;
    // The revisions are noted before the step and compared after it with no draw in between, so
    // updateOnce itself has to mark the texture coordinates as changed.
    for (int i = 0; i < static_cast<int>(mesh.streams.size()); ++i) revisions.push_back(mesh.buffers->getStreamRevision(i));
    const unsigned indexRevision = mesh.buffers->getIndexRevision();
    ripple->updateOnce();
    for (int i = 0; i < static_cast<int>(mesh.streams.size()); ++i) {
        SCOPED_TRACE(i);
        if (i == texCoords) EXPECT_NE(mesh.buffers->getStreamRevision(i), revisions[static_cast<std::size_t>(i)]);
        else EXPECT_EQ(mesh.buffers->getStreamRevision(i), revisions[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(mesh.buffers->getIndexRevision(), indexRevision);
}

} // namespace
