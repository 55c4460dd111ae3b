/*
 * Simulates particles on the CPU and draws them as one batch of quads. An init overload stores the
 * configuration and schedules update(), which emits what the rate owes, then ages, moves and
 * removes the live particles; draw() later turns the survivors into quads. Most random choices are
 * fixed at birth as start values and per-second changes, so advancing a particle needs no further
 * draws. The birth origin is stored in the space of the position type and brought back to node
 * space when drawing, so both steps must agree on that type.
 */
#include "engine/scene/ParticleSystem.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace engine {
namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Color4F operator*(const Color4F& c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
Color4F operator+(const Color4F& a, const Color4F& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
Color4F operator-(const Color4F& a, const Color4F& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }

// Clamping first keeps the result within 0..255; 0.5 becomes 127.5 and rounds to 128.
unsigned char toByte(float v) { return static_cast<unsigned char>(std::lround(clamp01(v) * 255)); }

} // namespace

ParticleSystem::ParticleSystem() : _random(static_cast<std::uint32_t>(lrand48())) {}

ParticleSystem* ParticleSystem::create(const std::string& plistFile)
{
    return createAutoreleased<ParticleSystem>(plistFile);
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int count)
{
    return createAutoreleased<ParticleSystem>(count);
}

// A file that can't be read still reports success, leaving an empty system instead of a failed
// init.
bool ParticleSystem::init(const std::string& plistFile)
{
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(plistFile);
    std::string error;
    const auto dict = path.empty() ? std::nullopt : parsePropertyList(files->getStringFromFile(path), &error);
    if (!dict || dict->empty()) {
        logError("particle file \"" + plistFile + "\": " + (path.empty() ? "not found" : error.empty() ? "empty" : error));
        init(0);
        // Must follow init(0), which switches the system on.
        _active = false;
        return true;
    }
    return init(readParticleConfig(*dict, plistFile));
}

// The default configuration has an emission rate of 0, so nothing appears until a rate is set.
bool ParticleSystem::init(int totalParticles)
{
    ParticleConfig config;
    config.totalParticles = std::max(0, totalParticles);
    return init(config);
}

bool ParticleSystem::init(const ParticleConfig& config)
{
    setConfig(config);
    _active = true;
    scheduleUpdate(); // held paused until the node enters a running scene
    return true;
}

void ParticleSystem::setConfig(const ParticleConfig& config)
{
    _config = config;
    setTotalParticles(config.totalParticles);
}

void ParticleSystem::setTotalParticles(int count)
{
    _config.totalParticles = std::max(0, count);
    // Lowering the limit drops the surplus live particles at once. The reserve below then lets
    // emission fill up to the limit without reallocating.
    if (getParticleCount() > _config.totalParticles) _particles.resize(_config.totalParticles);
    _particles.reserve(_config.totalParticles);
}

void ParticleSystem::resetSystem()
{
    _active = true;
    _elapsed = 0;
    _emitCounter = 0;
    _particles.clear();
}

// The leftover fraction of a particle is discarded. Emission resumes only once _active is set
// again, as resetSystem() does.
void ParticleSystem::stopSystem()
{
    _active = false;
    _elapsed = _config.duration;
    _emitCounter = 0;
}

float ParticleSystem::randomMinus1To1()
{
    // Maps the generator's smallest value to 0 and its largest to 1, hence -1 and 1 after scaling.
    // Double is used because the generator's range has more digits than a float holds.
    const double unit = static_cast<double>(_random() - std::minstd_rand::min()) /
                        static_cast<double>(std::minstd_rand::max() - std::minstd_rand::min());
    return static_cast<float>(unit * 2 - 1);
}

// Free gives a world position, Relative one in the parent's space. Grouped stays at zero, and
// draw() skips the conversion for it.
Vec2 ParticleSystem::currentOrigin(const AffineTransform& nodeToWorld) const
{
    switch (_positionType) {
    case PositionType::Free: return nodeToWorld.apply(Vec2::ZERO);
    case PositionType::Relative: return getNodeToParentTransform().apply(Vec2::ZERO);
    case PositionType::Grouped: break;
    }
    return Vec2::ZERO;
}

void ParticleSystem::emitParticle(const AffineTransform& nodeToWorld)
{
    const ParticleConfig& c = _config;
    // Consumes one random number per call even when the variance is 0, so adding, removing or
    // reordering calls changes what a given seed produces.
    auto vary = [this](float value, float variance) { return value + variance * randomMinus1To1(); };
    auto varyColor = [&](const Color4F& value, const Color4F& variance) {
        return Color4F{clamp01(vary(value.r, variance.r)), clamp01(vary(value.g, variance.g)),
                       clamp01(vary(value.b, variance.b)), clamp01(vary(value.a, variance.a))};
    };

    Particle p;
    p.timeToLive = std::max(0.0f, vary(c.life, c.lifeVar));
    // Turns a total change into a rate: from size 30 to 12 over 0.5 s is -18 * 2 = -36 per second.
    // A life of 0 gets rate 0 instead of a division by zero, and the particle is removed in the
    // same update.
    const float perSecond = p.timeToLive > 0 ? 1 / p.timeToLive : 0;
    p.startPos = currentOrigin(nodeToWorld);
    p.pos = {vary(0, c.posVar.x), vary(0, c.posVar.y)};

    p.color = varyColor(c.startColor, c.startColorVar);
    p.deltaColor = (varyColor(c.endColor, c.endColorVar) - p.color) * perSecond;
    p.size = std::max(0.0f, vary(c.startSize, c.startSizeVar));
    p.deltaSize = (std::max(0.0f, vary(c.endSize, c.endSizeVar)) - p.size) * perSecond;
    p.spin = vary(c.startSpin, c.startSpinVar);
    p.deltaSpin = (vary(c.endSpin, c.endSpinVar) - p.spin) * perSecond;

    const float angle = vary(c.angle, c.angleVar) * kRadiansPerDegree;
    if (c.mode == ParticleConfig::Mode::Gravity) {
        p.velocity = Vec2{std::cos(angle), std::sin(angle)} * vary(c.speed, c.speedVar);
        p.radialAccel = vary(c.radialAccel, c.radialAccelVar);
        p.tangentialAccel = vary(c.tangentialAccel, c.tangentialAccelVar);
    } else {
        // Kept in radians, while degreesPerSecond stays in degrees and is converted in advance().
        p.angle = angle;
        p.radius = vary(c.startRadius, c.startRadiusVar);
        p.deltaRadius = (vary(c.endRadius, c.endRadiusVar) - p.radius) * perSecond;
        p.degreesPerSecond = vary(c.rotatePerSecond, c.rotatePerSecondVar);
        // Replaces the scatter from posVar, which has no effect in this mode.
        p.pos = Vec2{std::cos(angle), std::sin(angle)} * p.radius;
    }
    _particles.push_back(p);
}

void ParticleSystem::advance(Particle& p, float dt) const
{
    // Mode and gravity come from the current configuration, so changing them affects live
    // particles; speed and accelerations were fixed at birth.
    if (_config.mode == ParticleConfig::Mode::Gravity) {
        const Vec2 radial = p.pos.getNormalized();
        // The radial direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
        const Vec2 tangential{-radial.y, radial.x};
        // Velocity is updated before position, so the move below already uses this step's
        // acceleration.
        p.velocity += (_config.gravity + radial * p.radialAccel + tangential * p.tangentialAccel) * dt;
        p.pos += p.velocity * dt;
    } else {
        p.angle += p.degreesPerSecond * kRadiansPerDegree * dt;
        p.radius += p.deltaRadius * dt;
        p.pos = Vec2{std::cos(p.angle), std::sin(p.angle)} * p.radius;
    }
    p.color = p.color + p.deltaColor * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.spin += p.deltaSpin * dt;
}

void ParticleSystem::update(float dt)
{
    if (_active && _config.emissionRate > 0) {
        const AffineTransform nodeToWorld =
            _positionType == PositionType::Free ? getNodeToWorldTransform() : AffineTransform::IDENTITY;
        // The fraction carries over between frames: 350 per second at 1/60 s owes 5.83, so 5 are
        // emitted and 0.83 stays. Nothing accrues while the system is full, which prevents a burst
        // when places free up.
        if (!isFull()) _emitCounter += static_cast<double>(dt) * _config.emissionRate;
        while (!isFull() && _emitCounter >= 1) {
            emitParticle(nodeToWorld);
            _emitCounter -= 1;
        }
        // Time counts only while the system is active with a positive rate. A duration of 0
        // therefore still allows one round of emission.
        _elapsed += dt;
        if (_config.duration >= 0 && _elapsed >= _config.duration) stopSystem();
    }

    for (std::size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            advance(p, dt);
            ++i;
        } else {
            // The index stays put so that the particle moved into this slot is aged in the same
            // frame.
            p = _particles.back(); // order does not matter: all particles share one blend
            _particles.pop_back();
        }
    }

    // An inactive system that never had particles also qualifies, such as one whose file failed to
    // load.
    if (!_active && _particles.empty() && _autoRemoveOnFinish && _parent) {
        // Removing may drop the last reference while this update still runs.
        retain();
        autorelease();
        unscheduleUpdate();
        removeFromParent();
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& transform)
{
    Node::draw(renderer, transform);
    if (_particles.empty()) return;

    AffineTransform toNode = AffineTransform::IDENTITY;
    // Only the birth origin is converted; p.pos is added in node space as it stands.
    if (_positionType == PositionType::Free) toNode = transform.inverse();
    else if (_positionType == PositionType::Relative) toNode = getParentToNodeTransform();

    const float opacity = getDisplayedOpacity() / 255.0f;
    const Color3B tint = getDisplayedColor();
    _quads.resize(_particles.size());
    for (std::size_t i = 0; i < _particles.size(); ++i) {
        const Particle& p = _particles[i];
        const Vec2 centre = (_positionType == PositionType::Grouped ? Vec2::ZERO : toNode.apply(p.startPos)) + p.pos;
        // The colour is multiplied by this alpha as well: red 0.5 at alpha 0.5, untinted, becomes
        // 0.25, stored as 64 beside an alpha of 128.
        const float alpha = clamp01(p.color.a) * opacity;
        const Color4B color{toByte(p.color.r * tint.r / 255 * alpha), toByte(p.color.g * tint.g / 255 * alpha),
                            toByte(p.color.b * tint.b / 255 * alpha), toByte(alpha)};
        // Spin is clockwise, like node rotation.
        const float half = p.size / 2;
        const Vec2 right = Vec2{half, 0}.rotateByAngle(-p.spin * kRadiansPerDegree);
        // A quarter turn counter-clockwise from right. At size 16 without spin, right is (8, 0)
        // and up is (0, 8), putting the top-left corner at centre + (-8, 8).
        const Vec2 up{-right.y, right.x};
        Quad& q = _quads[i];
        q.tl = {transform.apply(centre - right + up), color, 0, 0};
        q.bl = {transform.apply(centre - right - up), color, 0, 1};
        q.tr = {transform.apply(centre + right + up), color, 1, 0};
        q.br = {transform.apply(centre + right - up), color, 1, 1};
    }
    // Changed on a copy, so getBlendFunc() keeps reporting the configured factors.
    BlendFunc blend = _config.blend;
    if (blend.src == BlendFactor::SrcAlpha) blend.src = BlendFactor::One;
    renderer.drawQuads(_config.texture.get(), nullptr, blend, _quads.data(), _quads.size());
}

// ---------------------------------------------------------------- sun

ParticleSun* ParticleSun::create() { return createAutoreleased<ParticleSun>(); }

bool ParticleSun::init()
{
    ParticleConfig c;
    c.totalParticles = 350;
    c.life = 1;
    c.lifeVar = 0.5f;
    // Has to be set here, since setConfig() derives no rate from the life and particle count.
    c.emissionRate = c.totalParticles / c.life;
    c.angle = 90;
    // A variance of 360 either way covers the whole circle, so particles leave in all directions.
    c.angleVar = 360;
    c.speed = 20;
    c.speedVar = 5;
    c.gravity = {0, 15}; // a slow rise, like flame
    c.startSize = 30;
    c.startSizeVar = 10;
    c.endSize = 12;
    c.endSizeVar = 4;
    c.startColor = {0.76f, 0.25f, 0.12f, 1};
    c.endColor = {0, 0, 0, 1}; // fades out under the additive blend
    c.blend = {BlendFactor::SrcAlpha, BlendFactor::One};
    c.texture = softDiscTexture();
    return ParticleSystem::init(c);
}

Texture2D* ParticleSun::softDiscTexture()
{
    // One cached texture serves all suns.
    static const std::string kKey = "engine:particle-soft-disc";
    TextureCache* cache = TextureCache::getInstance();
    if (Texture2D* cached = cache->getTextureForKey(kKey)) return cached;
    constexpr int kSide = 32;
    std::vector<std::uint8_t> rgba(kSide * kSide * 4, 255);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // Pixel centres are mapped to -1..1, so x = 0 gives -0.96875 and x = 31 gives 0.96875,
            // keeping the disc symmetric.
            const float dx = (x + 0.5f) / kSide * 2 - 1, dy = (y + 0.5f) / kSide * 2 - 1;
            const float fade = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy));
            // Only alpha varies; the colour stays white. Squaring softens the edge: halfway out,
            // fade is 0.5 and alpha 0.25. Corners lie beyond radius 1 and are clamped to 0.
            rgba[(y * kSide + x) * 4 + 3] = toByte(fade * fade);
        }
    Texture2D* texture = Texture2D::createWithRGBA(rgba.data(), kSide, kSide);
    cache->addTexture(texture, kKey);
    return texture;
}

} // namespace engine
