/*
 * Drives ParticleSystem from the outside. An emitter comes from a plist or a hand-made
 * ParticleConfig, the scene is stepped, and the result is judged by particle counts and by the
 * quads a RecordingRenderer received. The hand-made cases start from plainConfig, override the few
 * values they study and join the scene through addSystem. drawParticles then turns recorded
 * vertices back into centres, sizes and colours. Emission happens while stepping, so settings such
 * as the seed or position type have to be in place before the first step.
 */
#include "support/EngineTest.h"
#include "unit/engine/platform/PlatformTestSupport.h"
#include "support/RecordingRenderer.h"

#include "engine/scene/ParticleSystem.h"

#include <cmath>
#include <string>
#include <vector>

using engine::Color4F;
using engine::ParticleConfig;
using engine::ParticleSun;
using engine::ParticleSystem;
using engine::Vec2;
using engine::testing::LogCapture;
using engine::testing::RecordingRenderer;
using engine::testing::TempFolder;

namespace {

// 1/64 s is exact in binary, so rate x time comes out whole.
constexpr float kTick = 1.0f / 64;

// One particle as recovered from its quad. The colour is the vertex colour, which the gravity test
// expects to be already multiplied by alpha.
struct DrawnParticle {
    Vec2 centre;
    float side;
    engine::Color4B color;
};

// Draws one frame of root and reads each group of four vertices as one particle. Vertices 0 and 3
// are opposite corners, so their midpoint is the centre; vertices 0 and 1 share an edge, so their
// distance is the side even when the quad is rotated.
std::vector<DrawnParticle> drawParticles(engine::Node& root)
{
    RecordingRenderer renderer;
    renderer.drawFrame(root);
    std::vector<DrawnParticle> drawn;
    // The bound is written as i + 3 < size because size() is unsigned: size() - 3 would wrap round
    // for an empty batch.
    for (const auto& batch : renderer.batches)
        for (std::size_t i = 0; i + 3 < batch.vertices.size(); i += 4) {
            const auto& tl = batch.vertices[i];
            const auto& br = batch.vertices[i + 3];
            drawn.push_back({(tl.position + br.position) / 2, (tl.position - batch.vertices[i + 1].position).length(),
                             tl.color});
        }
    return drawn;
}

// A system that emits straight to the right with no randomness.
ParticleConfig plainConfig()
{
    ParticleConfig c;
    // At 10 particles per second living 1 s, about 10 are alive at once, so a cap of 100 does not
    // interfere unless a test lowers it.
    c.totalParticles = 100;
    c.emissionRate = 10;
    c.life = 1;
    c.angle = 0;
    // With no speed the angle has no effect until a test sets one.
    c.speed = 0;
    c.startSize = c.endSize = 10;
    return c;
}

// Standard base64 with padding: three bytes become four digits. A single byte 0x4D gives n =
// 0x4D0000, digits 19 and 16, hence "TQ=="; empty input gives an empty string.
std::string base64(const std::string& bytes)
{
    static const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The casts matter where char is signed: a byte of 0x80 or more would sign-extend, and in
        // the second or third place its high bits would overwrite the bytes already in n.
        unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 2]);
        out += kDigits[(n >> 18) & 63];
        out += kDigits[(n >> 12) & 63];
        // A missing second byte pads both last digits, a missing third byte only the final one.
        out += i + 1 < bytes.size() ? kDigits[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
    }
    return out;
}

} // namespace

class ParticleSystemTest : public engine::testing::EngineTest {
protected:
    // The returned pointer is borrowed. The scene holds the system once it is added, so a test
    // that expects it to be removed must keep a reference of its own.
    ParticleSystem* addSystem(const ParticleConfig& config)
    {
        auto* system = engine::createAutoreleased<ParticleSystem>(config);
        scene->addChild(system);
        return system;
    }
};

TEST_F(ParticleSystemTest, RealEmitterFilesLoadWithTheirTexturesAndDrawInOneBatch)
{
    struct Case {
        const char* file;
        int maxParticles;
        float life;
        engine::BlendFactor destination;
    };
    // Each row gives the particle limit, the life and the destination blend factor expected from
    // the file.
    for (const Case& c : {Case{"particle_sys_blister.plist", 24, 4.0f, engine::BlendFactor::OneMinusSrcAlpha},
                          Case{"particle_texture.plist", 140, 1.6f, engine::BlendFactor::One},
                          Case{"particle_kamehameha.plist", 160, 0.6f, engine::BlendFactor::One}}) {
        SCOPED_TRACE(c.file);
        LogCapture log;
        ParticleSystem* system = ParticleSystem::create(c.file);
        ASSERT_NE(system, nullptr);
        EXPECT_TRUE(log.lines().empty());
        EXPECT_EQ(system->getTotalParticles(), c.maxParticles);
        // The rate is derived so that the emitter stays just full: 24 particles living 4 s means 6
        // per second.
        EXPECT_FLOAT_EQ(system->getEmissionRate(), c.maxParticles / c.life);
        EXPECT_EQ(system->getDuration(), ParticleSystem::DURATION_INFINITY);
        EXPECT_EQ(system->getBlendFunc().dst, c.destination);
        ASSERT_NE(system->getTexture(), nullptr);
        EXPECT_GT(system->getTexture()->getPixelsWide(), 0);

        scene->addChild(system);
        step(30);
        EXPECT_GT(system->getParticleCount(), 0);
        RecordingRenderer renderer;
        renderer.drawFrame(*scene);
        ASSERT_EQ(renderer.batches.size(), 1u);
        EXPECT_EQ(renderer.batches[0].texture, system->getTexture());
        // Two triangles per quad make six indices per live particle, so a particle left out or
        // drawn twice would show here.
        EXPECT_EQ(renderer.batches[0].indices.size(), 6u * system->getParticleCount());
        // The next case expects exactly one batch in the frame, so this system has to leave the
        // scene first.
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, EmbeddedTextureIsUsedWhenTheNamedFileIsMissing)
{
    // The blister file names a picture that is not there, so its gzip payload must be decoded;
    // a second copy carries a plain (uncompressed) PNG instead.
    TempFolder folder;
    const std::string blister =
        engine::testing::readFile(engine::FileUtils::getInstance()->fullPathForFilename("particle_sys_blister.plist"));
    std::string renamed = blister;
    // The count 19 is the length of the old name. If the plist stopped mentioning it, find would
    // return npos and replace would throw, so the test cannot quietly go on with the original
    // name.
    renamed.replace(renamed.find("particle_bubble.png"), 19, "not_there_at_all.png");
    engine::testing::writeFile(folder / "gzip.plist", renamed);

    const std::string spark =
        engine::testing::readFile(engine::FileUtils::getInstance()->fullPathForFilename("particle_spark.png"));
    // Starting from the renamed text keeps the named picture missing here too, which leaves the
    // embedded data as the source.
    std::string plain = renamed;
    const auto start = plain.find("H4sI");
    // Swaps the whole payload, from its first characters up to the closing string tag, for the
    // spark PNG in base64.
    plain.replace(start, plain.find("</string>", start) - start, base64(spark));
    engine::testing::writeFile(folder / "plain.plist", plain);

    LogCapture log;
    ParticleSystem* fromGzip = ParticleSystem::create(folder / "gzip.plist");
    ParticleSystem* fromPlain = ParticleSystem::create(folder / "plain.plist");
    ASSERT_NE(fromGzip->getTexture(), nullptr);
    ASSERT_NE(fromPlain->getTexture(), nullptr);
    EXPECT_EQ(fromGzip->getTexture()->getPixelsWide(), 32);
    // The same picture loaded by name is the reference for the pixels decoded from the plist.
    engine::Texture2D* sparkFile = engine::TextureCache::getInstance()->addImage("particle_spark.png");
    EXPECT_EQ(fromPlain->getTexture()->getPixels(), sparkFile->getPixels());
    EXPECT_TRUE(log.lines().empty());
}

// Failure is reported by one log line naming the file, not by a null result, so callers can still
// add, step and remove the node.
TEST_F(ParticleSystemTest, MissingOrMalformedFileGivesAnEmptyInactiveSystem)
{
    TempFolder folder;
    // The document stops after a key, with no value and no closing tags.
    engine::testing::writeFile(folder / "broken.plist", "<plist><dict><key>angle</key>");
    for (const std::string& file : {std::string("no_such_emitter.plist"), folder / "broken.plist"}) {
        SCOPED_TRACE(file);
        LogCapture log;
        ParticleSystem* system = ParticleSystem::create(file);
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines().front().find(file), std::string::npos);
        EXPECT_FALSE(system->isActive());
        scene->addChild(system);
        step(10);
        EXPECT_EQ(system->getParticleCount(), 0);
        EXPECT_EQ(system->getContentSize(), engine::Size::ZERO);
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, EmissionFollowsTheRateAndIsCappedByTheTotal)
{
    ParticleConfig c = plainConfig();
    c.totalParticles = 12;
    c.emissionRate = 20;
    // A life far longer than the 1.5 s played means no deaths, so the count shows emission alone.
    c.life = 100;
    ParticleSystem* system = addSystem(c);
    step(16, kTick); // 0.25 s
    EXPECT_EQ(system->getParticleCount(), 5);
    step(16, kTick); // 0.5 s
    EXPECT_EQ(system->getParticleCount(), 10);
    step(64, kTick); // 1.5 s would be 30
    EXPECT_EQ(system->getParticleCount(), 12);
    EXPECT_TRUE(system->isFull());
}

TEST_F(ParticleSystemTest, DurationEndsEmissionAndParticlesDieAtTheEndOfTheirLife)
{
    ParticleConfig c = plainConfig();
    c.duration = 0.5f;
    // Auto-removal takes the system out of the scene during a step; without this reference the
    // later checks could touch a destroyed object.
    engine::RefPtr<ParticleSystem> system = addSystem(c); // held past its removal
    system->setAutoRemoveOnFinish(true);
    step(32, kTick); // 0.5 s at 10 per second
    EXPECT_EQ(system->getParticleCount(), 5);
    EXPECT_FALSE(system->isActive());
    // The second particle is born near 0.2 s and lives until about 1.2 s, so only one of the five
    // is gone by now.
    step(40, kTick); // 1.125 s: the first one, born at 0.11 s, has lived its second
    EXPECT_EQ(system->getParticleCount(), 4);
    EXPECT_EQ(system->getParent(), scene);
    step(24, kTick); // 1.5 s: the last one, born at 0.5 s, is gone
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_EQ(system->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, StopLetsLiveParticlesFinishAndResetStartsAfresh)
{
    ParticleSystem* system = addSystem(plainConfig());
    step(32, kTick);
    ASSERT_EQ(system->getParticleCount(), 5);
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    step(16, kTick); // no new particles, none old enough to die
    EXPECT_EQ(system->getParticleCount(), 5);
    // This reaches 1.75 s, past the 1.5 s at which the youngest particle, born at 0.5 s, dies.
    step(64, kTick);
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_EQ(system->getParent(), scene); // auto-removal is off by default

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    step(32, kTick);
    EXPECT_EQ(system->getParticleCount(), 5);
}

TEST_F(ParticleSystemTest, GravityModeMovesColoursAndSizesOverLife)
{
    ParticleConfig c = plainConfig();
    c.totalParticles = 1;
    // About 15 particles fall due in the first tick and the cap of 1 lets a single one through, so
    // its age can be taken as the time stepped.
    c.emissionRate = 1000;
    c.life = 2;
    c.speed = 100;
    c.gravity = {0, -20};
    c.startSize = 10;
    c.endSize = 30;
    c.startColor = {1, 0, 0, 1};
    c.endColor = {0, 0, 1, 0};
    ParticleSystem* system = addSystem(c);
    system->setPosition(200, 300);
    step(64, kTick); // 1 s of life
    const auto drawn = drawParticles(*scene);
    ASSERT_EQ(drawn.size(), 1u);
    // x = 100 t, y = -10 t^2 (stepped integration lands within a few tenths).
    EXPECT_NEAR(drawn[0].centre.x, 200 + 100, 1.0);
    EXPECT_NEAR(drawn[0].centre.y, 300 - 10, 0.5);
    // Half way from 10 to 30.
    EXPECT_NEAR(drawn[0].side, 20, 0.3);
    // Half way: colour (0.5, 0, 0.5) at alpha 0.5, premultiplied.
    EXPECT_NEAR(drawn[0].color.a, 128, 2);
    // Red 0.5 times alpha 0.5 is 0.25, or about 64 of 255.
    EXPECT_NEAR(drawn[0].color.r, 64, 2);
    EXPECT_NEAR(drawn[0].color.b, 64, 2);
    EXPECT_EQ(drawn[0].color.g, 0);
}

TEST_F(ParticleSystemTest, RadiusModeTurnsAroundTheOriginWhileTheRadiusShrinks)
{
    ParticleConfig c = plainConfig();
    c.mode = ParticleConfig::Mode::Radius;
    c.totalParticles = 1;
    c.emissionRate = 1000;
    c.life = 2;
    c.angle = 0;
    c.startRadius = 100;
    c.endRadius = 0;
    c.rotatePerSecond = 90;
    addSystem(c);
    step(64, kTick); // 1 s: a quarter turn, half the radius
    const auto drawn = drawParticles(*scene);
    ASSERT_EQ(drawn.size(), 1u);
    // One tick turns about 1.4 degrees, some 1.2 points at radius 50, so the tolerance absorbs
    // about a tick of difference in age.
    EXPECT_NEAR(drawn[0].centre.x, 0, 1.5);
    EXPECT_NEAR(drawn[0].centre.y, 50, 1.5);
}

TEST_F(ParticleSystemTest, GroupedParticlesFollowTheNodeAndFreeOnesStayInTheWorld)
{
    for (auto type : {ParticleSystem::PositionType::Grouped, ParticleSystem::PositionType::Free}) {
        ParticleConfig c = plainConfig();
        c.totalParticles = 1;
        c.emissionRate = 1000;
        c.life = 100;
        ParticleSystem* system = addSystem(c);
        system->setPositionType(type);
        system->setPosition(100, 100);
        step(1, kTick);
        // The node moves after the particle's birth and is drawn without another step, so any
        // shift comes from the position type alone.
        system->setPosition(400, 100);
        const auto drawn = drawParticles(*scene);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_NEAR(drawn[0].centre.x, type == ParticleSystem::PositionType::Grouped ? 400 : 100, 1e-3);
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, SameSeedGivesTheSameParticles)
{
    ParticleConfig c = plainConfig();
    c.speed = 50;
    c.speedVar = 40;
    c.angleVar = 180;
    c.startSizeVar = 5;
    c.posVar = {30, 30};
    // Plays a new system for 0.5 s and returns the drawn x positions. Removing it afterwards keeps
    // one run from stepping along with the next.
    auto run = [&](std::uint32_t seed) {
        ParticleSystem* system = addSystem(c);
        system->setRandomSeed(seed);
        step(32, kTick);
        std::vector<float> xs;
        for (const auto& p : drawParticles(*system)) xs.push_back(p.centre.x);
        system->removeFromParent();
        return xs;
    };
    const auto first = run(7);
    EXPECT_EQ(first.size(), 5u);
    // Exact float equality is intended: the same seed and the same ticks must repeat the same
    // arithmetic.
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
}

TEST_F(ParticleSystemTest, SunIsAnAdditiveWarmGlow)
{
    ParticleSun* sun = ParticleSun::create();
    scene->addChild(sun);
    step(30);
    ASSERT_NE(sun->getTexture(), nullptr);
    EXPECT_EQ(sun->getBlendFunc().dst, engine::BlendFactor::One);
    const auto drawn = drawParticles(*scene);
    ASSERT_FALSE(drawn.empty());
    // Summing over the drawn particles judges the overall tint, so single particles may vary.
    double red = 0, blue = 0;
    for (const auto& p : drawn) red += p.color.r, blue += p.color.b;
    EXPECT_GT(red, 2 * blue);
}
