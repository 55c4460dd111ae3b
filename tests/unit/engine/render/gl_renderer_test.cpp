// The GL backend drawing for real into a 64 x 64 offscreen window that shows a 64 x 64 design
// area, so one design point is one pixel and places can be checked exactly.

#include "support/Screenshot.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"

#include <GLES2/gl2.h>

#include <functional>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

// A node whose drawing is the test's lambda.
class DrawHook : public Node {
public:
    // Called without a check for empty, so it has to be set before the first frame is drawn.
    std::function<void(Renderer&)> onDraw;
    // The transform is ignored: the bodies give their coordinates directly in design points.
    void draw(Renderer& renderer, const AffineTransform&) override { onDraw(renderer); }
};

// Channels are ints and not bytes, so they print as numbers and can go straight into EXPECT_NEAR.
struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

// Lets a failed comparison print the colour it got.
std::ostream& operator<<(std::ostream& out, const Rgba& c)
{
    return out << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

// y runs up while v runs down the texture, so the top corners take v0. For {16, 16, 32, 32} the
// top left corner is (16, 48) and the bottom right one (48, 16).
Quad quadOf(const Rect& r, Color4B color, float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1)
{
    Quad q;
    q.tl = {{r.getMinX(), r.getMaxY()}, color, u0, v0};
    q.bl = {{r.getMinX(), r.getMinY()}, color, u0, v1};
    q.tr = {{r.getMaxX(), r.getMaxY()}, color, u1, v0};
    q.br = {{r.getMaxX(), r.getMinY()}, color, u1, v1};
    return q;
}

const Rect kScreen{0, 0, 64, 64};
const Color4B kRed{255, 0, 0, 255};
const Color4B kGreen{0, 255, 0, 255};

// Filled by keepLog while that is the sink, and cleared by the test before each of its cases.
std::vector<std::string> s_logged;
void keepLog(LogLevel, const std::string& line) { s_logged.push_back(line); }

class GLRendererTest : public OffscreenTest {
protected:
    GLRendererTest() : OffscreenTest(Size{64, 64}, Size{64, 64}) {}

    void SetUp() override
    {
        OffscreenTest::SetUp();
        // The hook field is a plain pointer; being a child of the scene is what keeps the node
        // alive from frame to frame.
        hook = createAutoreleased<DrawHook>();
        scene->addChild(hook);
    }

    void TearDown() override
    {
        // As a member the picture would otherwise live on until the fixture is destroyed, which is
        // after the base class has torn down.
        frame = nullptr;
        OffscreenTest::TearDown();
    }

    // Colour at design point (x, y), y up.
    Rgba at(int x, int y) const
    {
        const Bytes& p = frame->getData();
        // Rows are stored from the top, four bytes a pixel: (10, 50) is in row 13, so it starts at
        // (13 * 64 + 10) * 4 = 3368. Both coordinates must lie in 0..63, and a frame must have
        // been captured.
        const std::size_t i = (static_cast<std::size_t>(63 - y) * 64 + x) * 4;
        return {p[i], p[i + 1], p[i + 2], p[i + 3]};
    }

    // The body stays in the hook after the capture, so a later frame runs it again. Whatever it
    // captured by reference must still be alive then, or onDraw must be replaced first.
    void draw(std::function<void(Renderer&)> body)
    {
        hook->onDraw = std::move(body);
        frame = capture();
    }

    // Without a texture the area is plain colour. The blend takes premultiplied colours, so white
    // at half opacity is {128, 128, 128, 128}.
    void fill(Renderer& r, const Rect& area, Color4B color, Texture2D* texture = nullptr)
    {
        const Quad q = quadOf(area, color);
        r.drawQuads(texture, nullptr, BlendFunc::ALPHA_PREMULTIPLIED, &q, 1);
    }

    DrawHook* hook = nullptr;
    RefPtr<Image> frame;
};

// A unit square of four vertices (x, y, shade) and two triangles, through attributes a_position
// and a_shade, scaled by 16 and moved to (x, 32).
MeshCommand shadedSquare(ShaderProgram* program, const float* vertices, const std::uint16_t* indices, float x)
{
    MeshCommand mesh;
    mesh.program = program;
    // Three floats a vertex in one stream. An attribute names its stream, its number of floats and
    // its offset: a_position takes two from 0, a_shade one from 2. The mesh points at the caller's
    // arrays, which must live until it is drawn.
    mesh.streams = {{vertices, 3}};
    mesh.attributes = {{"a_position", 0, 2, 0}, {"a_shade", 0, 1, 2}};
    mesh.vertexCount = 4;
    mesh.indices = indices;
    mesh.indexCount = 6;
    // With x = 32 the unit square covers 32..48 both ways.
    mesh.transform = AffineTransform{16, 0, 0, 16, x, 32};
    return mesh;
}

const Rgba kBlackPixel{0, 0, 0, 255};
const Rgba kRedPixel{255, 0, 0, 255};
const Rgba kGreenPixel{0, 255, 0, 255};

TEST_F(GLRendererTest, TextureRowsRunTopDownAndAlphaIsPremultipliedOnce)
{
    // 2 x 2 texture: red, green over blue, and white at half alpha.
    const std::uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    RefPtr<Texture2D> texture = Texture2D::createWithRGBA(pixels, 2, 2);
    // Without smoothing each texel fills a flat 32 x 32 quarter, so a point inside it has that
    // texel's exact colour.
    texture->setAntiAlias(false);
    draw([&](Renderer& r) { fill(r, kScreen, Color4B::WHITE, texture); });

    EXPECT_EQ(at(10, 50), kRedPixel);                    // top left
    EXPECT_EQ(at(50, 50), kGreenPixel);                  // top right
    EXPECT_EQ(at(10, 10), (Rgba{0, 0, 255, 255}));       // bottom left
    const Rgba halfWhite = at(50, 10);                   // over black: 128 once, not 64
    EXPECT_NEAR(halfWhite.r, 128, 2) << halfWhite;
    EXPECT_TRUE(texture->getPixels().empty()) << "the memory copy goes once uploaded";
    EXPECT_NE(texture->getHandle(), 0u);
}

TEST_F(GLRendererTest, TintAndOpacityHoldWhetherTheBatchIsAllWhiteOrMixed)
{
    const std::uint8_t white[] = {255, 255, 255, 255};
    RefPtr<Texture2D> texture = Texture2D::createWithRGBA(white, 1, 1);
    // The first frame's batch is all white; the second mixes a red and a half-opaque quad in.
    draw([&](Renderer& r) { fill(r, {0, 0, 32, 64}, Color4B::WHITE, texture); });
    EXPECT_EQ(at(10, 10), (Rgba{255, 255, 255, 255}));
    draw([&](Renderer& r) {
        fill(r, {0, 0, 16, 64}, Color4B::WHITE, texture);
        fill(r, {16, 0, 16, 64}, kRed, texture);
        fill(r, {32, 0, 16, 64}, Color4B{128, 128, 128, 128}, texture); // white at half opacity
    });
    // The three quads share texture and blend and so must go out as one draw call; one batch then
    // holds white and tinted vertices together.
    EXPECT_EQ(renderer->getDrawCallsLastFrame(), 1);
    EXPECT_EQ(at(8, 10), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(at(24, 10), kRedPixel);
    const Rgba half = at(40, 10);
    EXPECT_NEAR(half.g, 128, 2) << half;
    // To the right of the last quad, where the clear colour must remain.
    EXPECT_EQ(at(56, 10), kBlackPixel);
}

// Opaque pictures under the normal blend are drawn without blending; the result must be what
// blending gives, and anything that lets the background through must still blend.
TEST_F(GLRendererTest, OpaquePicturesReplaceWhatIsBelowAndEverythingElseStillBlends)
{
    const std::uint8_t blue[] = {0, 0, 255, 255};
    const std::uint8_t halfBlue[] = {0, 0, 255, 128};
    RefPtr<Texture2D> opaque = Texture2D::createWithRGBA(blue, 1, 1);
    RefPtr<Texture2D> translucent = Texture2D::createWithRGBA(halfBlue, 1, 1);
    EXPECT_TRUE(opaque->isOpaque());
    EXPECT_FALSE(translucent->isOpaque());
    struct Case {
        const char* name;
        Texture2D* texture;
        Color4B color;
        BlendFunc blend;
        Rgba expected;
    };
    // At half opacity red keeps 255 * (1 - 128 / 255) = 127 and blue adds 128. The same opaque
    // texture therefore has to blend once its vertex colour lets the background through, and under
    // the additive blend as well.
    const Case cases[] = {
        {"opaque", opaque, Color4B::WHITE, BlendFunc::ALPHA_PREMULTIPLIED, {0, 0, 255, 255}},
        {"opaque, straight alpha", opaque, Color4B::WHITE, BlendFunc::ALPHA_NON_PREMULTIPLIED, {0, 0, 255, 255}},
        {"opaque, tinted", opaque, Color4B{0, 0, 128, 255}, BlendFunc::ALPHA_PREMULTIPLIED, {0, 0, 128, 255}},
        {"opaque at half opacity", opaque, Color4B{128, 128, 128, 128}, BlendFunc::ALPHA_PREMULTIPLIED, {127, 0, 128, 255}},
        {"opaque, added", opaque, Color4B::WHITE, BlendFunc::ADDITIVE, {255, 0, 255, 255}},
        {"translucent", translucent, Color4B::WHITE, BlendFunc::ALPHA_PREMULTIPLIED, {127, 0, 128, 255}},
        {"plain colour", nullptr, Color4B{0, 0, 255, 255}, BlendFunc::ALPHA_PREMULTIPLIED, {0, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        draw([&](Renderer& r) {
            fill(r, kScreen, kRed);
            // Covers 16..48 and leaves a red border, so the green square drawn next in the corner
            // blends over red in every case.
            const Quad q = quadOf({16, 16, 32, 32}, c.color);
            r.drawQuads(c.texture, nullptr, c.blend, &q, 1);
            fill(r, {0, 0, 8, 8}, Color4B{0, 128, 0, 128}); // blends again afterwards
        });
        const Rgba got = at(32, 32);
        // Two steps of tolerance for rounding in the blend.
        EXPECT_NEAR(got.r, c.expected.r, 2) << got;
        EXPECT_NEAR(got.g, c.expected.g, 2) << got;
        EXPECT_NEAR(got.b, c.expected.b, 2) << got;
        EXPECT_EQ(at(4, 4), (Rgba{127, 128, 0, 255}));
    }
}

// The order for each level is begin, draw the shape, apply, draw the content, end. What is drawn
// between begin and apply marks the stencil, so its white must not appear in the picture.
TEST_F(GLRendererTest, StencilShowsOnlyInsideItsShapeAndNestsAsIntersection)
{
    struct Case {
        const char* name;
        bool inverted;
        bool nested;
        // The expected colours at (40, 40), (20, 20) and (8, 56). The fourth point, (40, 60), is
        // in the nested shape but not in the outer one and must match the outside.
        Rgba insideBoth, outerOnly, outside;
    };
    // Outer stencil (16..48)^2; nested one (32..64) x (0..64); red drawn over the screen.
    const Case cases[] = {
        {"plain", false, false, kRedPixel, kRedPixel, kBlackPixel},
        {"inverted", true, false, kBlackPixel, kBlackPixel, kRedPixel},
        {"nested", false, true, kRedPixel, kBlackPixel, kBlackPixel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        draw([&](Renderer& r) {
            r.beginStencilWrite(1, c.inverted);
            fill(r, {16, 16, 32, 32}, Color4B::WHITE);
            r.applyStencil();
            if (c.nested) {
                r.beginStencilWrite(1, false);
                fill(r, {32, 0, 32, 64}, Color4B::WHITE);
                r.applyStencil();
            }
            fill(r, kScreen, kRed);
            // One end for each begin: the inner level closes first, then the outer one.
            if (c.nested) r.endStencil();
            r.endStencil();
            fill(r, {0, 0, 4, 4}, kGreen); // after the last level: unclipped again
        });
        EXPECT_EQ(at(40, 40), c.insideBoth);
        EXPECT_EQ(at(20, 20), c.outerOnly);
        EXPECT_EQ(at(8, 56), c.outside);
        EXPECT_EQ(at(40, 60), c.outside); // in the nested shape, outside the outer one
        EXPECT_EQ(at(1, 1), kGreenPixel);
    }
}

TEST_F(GLRendererTest, SiblingStencilsDoNotLeakIntoEachOther)
{
    draw([&](Renderer& r) {
        // Two shapes in opposite corners, one after the other at the same depth.
        for (const Rect& shape : {Rect{0, 0, 16, 16}, Rect{48, 48, 16, 16}}) {
            r.beginStencilWrite(1, false);
            fill(r, shape, Color4B::WHITE);
            r.applyStencil();
            // Fills the whole screen on purpose. Were the first shape's marks still there on the
            // second pass, its corner would turn from red to green.
            fill(r, kScreen, shape.origin.x == 0 ? kRed : kGreen);
            r.endStencil();
        }
    });
    EXPECT_EQ(at(8, 8), kRedPixel);
    EXPECT_EQ(at(56, 56), kGreenPixel);
    EXPECT_EQ(at(32, 32), kBlackPixel);
}

TEST_F(GLRendererTest, AlphaThresholdStencilMarksOnlyOpaqueTexels)
{
    // Left column transparent, right column opaque.
    const std::uint8_t pixels[] = {255, 255, 255, 0, 255, 255, 255, 255, 255, 255, 255, 0, 255, 255, 255, 255};
    RefPtr<Texture2D> mask = Texture2D::createWithRGBA(pixels, 2, 2);
    // Keeps the edge between the columns sharp at x = 32; smoothing would give alphas in between.
    mask->setAntiAlias(false);
    for (float threshold : {0.0f, 1.0f}) {
        SCOPED_TRACE(threshold);
        draw([&](Renderer& r) {
            // At threshold 0 a texel marks the stencil when its alpha is above 0, so the
            // transparent left column stays unmarked.
            r.beginStencilWrite(threshold, false);
            fill(r, kScreen, Color4B::WHITE, mask);
            r.applyStencil();
            fill(r, kScreen, kRed);
            r.endStencil();
        });
        EXPECT_EQ(at(48, 32), kRedPixel);
        // Threshold 1 marks the whole quad, whatever its texels.
        EXPECT_EQ(at(16, 32), threshold < 1 ? kBlackPixel : kRedPixel);
    }
}

TEST_F(GLRendererTest, ScissorsNestAsIntersection)
{
    draw([&](Renderer& r) {
        // The left half, then the upper half: together they leave x 0..32, y 32..64. The red fill
        // must show there and not at (16, 16), which is in the first area alone.
        r.pushScissor({0, 0, 32, 64});
        r.pushScissor({0, 32, 64, 32});
        fill(r, kScreen, kRed);
        r.popScissor();
        // After one pop the left half applies again, so this full-width strip must stop at x = 32.
        fill(r, {0, 0, 64, 8}, kGreen);
        r.popScissor();
    });
    EXPECT_EQ(at(16, 48), kRedPixel);
    EXPECT_EQ(at(48, 48), kBlackPixel);
    EXPECT_EQ(at(16, 16), kBlackPixel);
    EXPECT_EQ(at(16, 4), kGreenPixel);
    EXPECT_EQ(at(48, 4), kBlackPixel);
}

TEST_F(GLRendererTest, MeshDrawsWithItsOwnProgramAttributesAndTransform)
{
    RefPtr<ShaderProgram> program = ShaderProgram::create(
        "attribute vec2 a_position; attribute float a_shade; uniform mat4 u_MVP; varying float v_shade;"
        "void main() { gl_Position = u_MVP * vec4(a_position, 0.0, 1.0); v_shade = a_shade; }",
        "precision mediump float; uniform vec4 u_tint; varying float v_shade;"
        "void main() { gl_FragColor = u_tint * v_shade; }");
    // Set once on the program and not through the mesh. With shade 1 in every vertex the square
    // comes out pure green.
    program->setUniform("u_tint", {0, 1, 0, 1});
    // A unit square in the node's space, shade 1, moved to (32, 32) and scaled by 16.
    const float vertices[] = {0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1};
    const std::uint16_t indices[] = {0, 1, 2, 0, 2, 3};
    // Covers 32..48 both ways, so (40, 40) is inside and (20, 40) is not.
    const MeshCommand mesh = shadedSquare(program, vertices, indices, 32);
    draw([&](Renderer& r) {
        // Quads on both sides of the mesh: those gathered before it must still come out, and those
        // after it must not use its program or attributes.
        fill(r, {0, 0, 8, 8}, kRed);
        r.drawMesh(mesh);
        fill(r, {56, 0, 8, 8}, kRed); // the sprite attributes work again after a mesh
    });
    EXPECT_EQ(at(40, 40), kGreenPixel);
    EXPECT_EQ(at(20, 40), kBlackPixel);
    EXPECT_EQ(at(4, 4), kRedPixel);
    EXPECT_EQ(at(60, 4), kRedPixel);
}

// A mesh with buffers stays on the GPU: what it draws changes only with a revision, each
// stream's and the indices' apart; only what has a new revision is sent; and each mesh keeps
// buffers of its own.
TEST_F(GLRendererTest, MeshWithBuffersSendsAgainOnlyWhatHasANewRevision)
{
    RefPtr<ShaderProgram> program = ShaderProgram::create(
        "attribute vec2 a_position; attribute float a_shade; uniform mat4 u_MVP; varying float v_shade;"
        "void main() { gl_Position = u_MVP * vec4(a_position, 0.0, 1.0); v_shade = a_shade; }",
        "precision mediump float; varying float v_shade; void main() { gl_FragColor = vec4(0, v_shade, 0, 1); }");
    // Unit squares, shade 1, scaled by 16: one at (32, 32), one at (8, 32); positions and
    // shades in streams of their own.
    const float positions[] = {0, 0, 1, 0, 1, 1, 0, 1};
    float shades[] = {1, 1, 1, 1};
    const float otherVertices[] = {0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1};
    std::uint16_t indices[] = {0, 1, 2, 0, 2, 3};
    MeshCommand mesh = shadedSquare(program, otherVertices, indices, 32);
    // Replaces the single stream of the helper by two, so that the shades can change without the
    // positions. a_shade is now read from stream 1 at offset 0.
    mesh.streams = {{positions, 2}, {shades, 1}};
    mesh.attributes = {{"a_position", 0, 2, 0}, {"a_shade", 1, 1, 0}};
    MeshCommand other = shadedSquare(program, otherVertices, indices, 8);
    // Each mesh gets its own buffers, though both use the same program and index array.
    mesh.buffers = MeshBuffers::create();
    other.buffers = MeshBuffers::create();
    // Returns the bytes sent for the frame. The first call must send everything: 32 for positions,
    // 16 for shades, 48 for the other mesh and 12 for each set of indices, 120 in all.
    auto drawBoth = [&] {
        draw([&](Renderer& r) {
            r.drawMesh(mesh);
            r.drawMesh(other);
        });
        return renderer->getBytesSentLastFrame();
    };
    // (44, 36) lies in the square's first triangle, (36, 44) in its second.
    EXPECT_EQ(drawBoth(), sizeof positions + sizeof shades + sizeof otherVertices + 2 * sizeof indices);
    EXPECT_EQ(at(44, 36), kGreenPixel);
    EXPECT_EQ(at(36, 44), kGreenPixel);

    // Changes the array without announcing it: nothing may be sent, and the picture must stay as
    // it was.
    for (float& shade : shades) shade = 0;
    EXPECT_EQ(drawBoth(), 0u);
    EXPECT_EQ(at(44, 36), kGreenPixel) << "unchanged revision: the kept shades";
    // The argument is the index of the stream, here the shades.
    mesh.buffers->streamChanged(1);
    EXPECT_EQ(drawBoth(), sizeof shades) << "the shades alone";
    EXPECT_EQ(at(44, 36), kBlackPixel);
    EXPECT_EQ(at(12, 36), kGreenPixel) << "the other mesh keeps its own";

    // The shades go back to 1 so that the colour again shows which triangles are drawn.
    for (float& shade : shades) shade = 1;
    mesh.buffers->streamChanged(1);
    // Makes the second triangle a copy of the first. Until the indices are announced the square
    // stays whole; afterwards the half that holds (36, 44) must go black.
    indices[3] = 0, indices[4] = 1, indices[5] = 2;
    drawBoth();
    EXPECT_EQ(at(36, 44), kGreenPixel) << "unchanged revision: the kept indices";
    // Sends the six 16-bit indices, 12 bytes, and neither stream.
    mesh.buffers->indicesChanged();
    EXPECT_EQ(drawBoth(), sizeof indices);
    EXPECT_EQ(at(44, 36), kGreenPixel);
    EXPECT_EQ(at(36, 44), kBlackPixel);
}

// What cannot be drawn right is not drawn at all: one log line, over three frames, and the
// rest of the frame as usual.
TEST_F(GLRendererTest, WhatCannotBeDrawnLogsOnceAndTheRestIsDrawn)
{
    // nonsense is not declared, so the vertex shader fails to compile.
    RefPtr<ShaderProgram> broken = ShaderProgram::create("void main() { gl_Position = nonsense; }",
                                                         "void main() { gl_FragColor = vec4(1.0); }");
    GLint limit = 0;
    // The limit differs from one GPU to another, so the texture is made one texel wider than
    // whatever this one reports.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(limit + 1) * 4, 255);
    RefPtr<Texture2D> wide = Texture2D::createWithRGBA(row.data(), limit + 1, 1);
    // The lower left half of the screen, which would paint (20, 20) red if it were drawn.
    const Vertex corners[3] = {{{0, 0}, kRed, 0, 0}, {{64, 0}, kRed, 0, 0}, {{0, 64}, kRed, 0, 0}};
    // Three vertices allow the indices 0 to 2; the 3 is one too many.
    const std::uint16_t pastTheCorners[3] = {0, 1, 3};
    struct Case {
        const char* name;
        std::function<void(Renderer&)> draw;
        const char* logged;
    };
    const Case cases[] = {
        {"a program that does not build",
         [&](Renderer& r) {
             const Quad q = quadOf(kScreen, kRed);
             r.drawQuads(nullptr, broken, BlendFunc::ALPHA_PREMULTIPLIED, &q, 1);
         },
         "cannot compile the vertex shader"},
        {"a texture larger than the GPU takes", [&](Renderer& r) { fill(r, kScreen, Color4B::WHITE, wide); },
         "larger than this GPU's limit"},
        {"indices past the vertices",
         [&](Renderer& r) {
             r.drawTriangles(nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED, corners, 3, pastTheCorners, 3);
         },
         "names a vertex it was not given"},
        {"a mesh reading past its stream",
         [&](Renderer& r) {
             const float vertices[] = {0, 0, 1, 0, 1, 1, 0, 1};
             const std::uint16_t indices[] = {0, 1, 2, 0, 2, 3};
             MeshCommand mesh = shadedSquare(ShaderProgram::positionColor(), vertices, indices, 0);
             // The stream now gives two floats a vertex, while a_shade still asks for the one at
             // offset 2.
             mesh.streams = {{vertices, 2}};
             r.drawMesh(mesh);
         },
         "reads its attribute a_shade past its stream"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s_logged.clear();
        LogSink previous = setLogSink(keepLog);
        // Set directly and not through draw(), which captures one frame. The faulty call is
        // repeated in each of the three frames and must still log a single line.
        hook->onDraw = [&](Renderer& r) {
            c.draw(r);
            fill(r, {56, 56, 8, 8}, kGreen);
        };
        frame = capture(3);
        // Put back before the assertion, which may leave the test and would leave keepLog in place
        // for the tests that follow.
        setLogSink(previous);
        // An assertion and not an expectation, since the next line reads the first element.
        ASSERT_EQ(s_logged.size(), 1u);
        EXPECT_NE(s_logged[0].find(c.logged), std::string::npos) << s_logged[0];
        EXPECT_EQ(at(20, 20), kBlackPixel);
        EXPECT_EQ(at(60, 60), kGreenPixel);
    }
}

TEST_F(GLRendererTest, TextureNobodyHoldsIsFreedAfterItsFrame)
{
    const std::uint8_t red[] = {255, 0, 0, 255};
    Texture2D* texture = Texture2D::createWithRGBA(red, 1, 1); // autoreleased: gone after this frame
    // The test's own reference, which keeps the texture alive once the autoreleased one is gone,
    // so that its handle can still be read.
    texture->retain();
    draw([&](Renderer& r) { fill(r, kScreen, Color4B::WHITE, texture); });
    EXPECT_EQ(at(32, 32), kRedPixel);
    EXPECT_NE(texture->getHandle(), 0u);
    // The previous body still refers to the texture and would draw it in the next frame, so it is
    // replaced before the release.
    hook->onDraw = [](Renderer&) {};
    texture->release(); // only the renderer holds it now
    // Taken after the release: the texture still counts here, and the next frame must bring the
    // count down by exactly one.
    const long live = Ref::liveCount();
    step();
    EXPECT_EQ(Ref::liveCount(), live - 1);
}

} // namespace
} // namespace engine::testing
