#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/ParticleConfig.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace engine {

// A node that emits and draws particles, all of them in one batch of quads.
//
// Particles are born at the node's origin (plus the position variance) and, by default, live
// in the node's space: moving, turning or scaling the node moves the live particles with it.
// The system starts active; it stops emitting when its duration runs out or on stopSystem(),
// and the live particles play out their lives. The system advances only while it is in a
// running scene.
class ParticleSystem : public Node {
public:
    static constexpr float DURATION_INFINITY = -1;

    // Where live particles stay when the node moves.
    enum class PositionType {
        Free,     // in the world: the node's later moves do not carry them
        Relative, // in the parent's space: moving the parent carries them, moving the node does not
        Grouped,  // in the node's space (default)
    };

    // A system from a Particle-Designer plist. A missing or malformed file logs one line and
    // gives an empty, inactive system.
    static ParticleSystem* create(const std::string& plistFile);
    // An empty configuration with room for `count` particles, for systems built in code.
    static ParticleSystem* createWithTotalParticles(int count);

    ParticleSystem();
    using Node::init;
    bool init(const std::string& plistFile);
    bool init(int totalParticles);
    bool init(const ParticleConfig& config);

    // Starts emitting afresh: clears the live particles and the elapsed time.
    void resetSystem();
    // Stops emitting; live particles finish their lives.
    void stopSystem();
    // True while emitting.
    bool isActive() const { return _active; }
    bool isFull() const { return getParticleCount() >= _config.totalParticles; }
    int getParticleCount() const { return static_cast<int>(_particles.size()); }
    // When set, the system removes itself from its parent once it has stopped and its last
    // particle has died. Off by default.
    void setAutoRemoveOnFinish(bool on) { _autoRemoveOnFinish = on; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }
    PositionType getPositionType() const { return _positionType; }
    void setPositionType(PositionType type) { _positionType = type; }

    // The whole configuration; the setters below change one part of it.
    const ParticleConfig& getConfig() const { return _config; }
    void setConfig(const ParticleConfig& config);
    void setTotalParticles(int count);
    int getTotalParticles() const { return _config.totalParticles; }
    void setEmissionRate(float perSecond) { _config.emissionRate = perSecond; }
    float getEmissionRate() const { return _config.emissionRate; }
    void setDuration(float seconds) { _config.duration = seconds; }
    float getDuration() const { return _config.duration; }
    void setLife(float seconds) { _config.life = seconds; }
    void setLifeVar(float seconds) { _config.lifeVar = seconds; }
    void setPosVar(const Vec2& variance) { _config.posVar = variance; }
    const Vec2& getPosVar() const { return _config.posVar; }
    void setAngle(float degrees) { _config.angle = degrees; }
    void setAngleVar(float degrees) { _config.angleVar = degrees; }
    void setSpeed(float pointsPerSecond) { _config.speed = pointsPerSecond; }
    void setSpeedVar(float pointsPerSecond) { _config.speedVar = pointsPerSecond; }
    void setGravity(const Vec2& acceleration) { _config.gravity = acceleration; }
    void setStartSize(float points) { _config.startSize = points; }
    void setStartSizeVar(float points) { _config.startSizeVar = points; }
    void setEndSize(float points) { _config.endSize = points; }
    void setEndSizeVar(float points) { _config.endSizeVar = points; }
    void setStartColor(const Color4F& color) { _config.startColor = color; }
    void setStartColorVar(const Color4F& color) { _config.startColorVar = color; }
    void setEndColor(const Color4F& color) { _config.endColor = color; }
    void setEndColorVar(const Color4F& color) { _config.endColorVar = color; }
    Texture2D* getTexture() const { return _config.texture.get(); }
    void setTexture(Texture2D* texture) { _config.texture = texture; }
    // The blend of the configuration. Textures and vertex colours are premultiplied, so a
    // source factor of SRC_ALPHA is drawn as ONE (the same picture, without multiplying twice).
    const BlendFunc& getBlendFunc() const { return _config.blend; }
    void setBlendFunc(const BlendFunc& blend) { _config.blend = blend; }

    // Reseeds the random draws; the default seed comes from lrand48(), so seeding that
    // makes a whole run reproducible too.
    void setRandomSeed(std::uint32_t seed) { _random.seed(seed); }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    struct Particle {
        Vec2 pos;      // from the origin it was born at
        Vec2 startPos; // that origin, in the space its position type names
        Color4F color, deltaColor; // per second
        float size = 0, deltaSize = 0;
        float spin = 0, deltaSpin = 0;
        float timeToLive = 0;
        // Gravity mode.
        Vec2 velocity;
        float radialAccel = 0, tangentialAccel = 0;
        // Radius mode.
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };

    void emitParticle(const AffineTransform& nodeToWorld);
    void advance(Particle& particle, float dt) const;
    // The particle origin of a newborn particle in the space of the position type.
    Vec2 currentOrigin(const AffineTransform& nodeToWorld) const;
    float randomMinus1To1();

    ParticleConfig _config;
    std::vector<Particle> _particles;
    std::vector<Quad> _quads; // rebuilt every draw, kept to avoid reallocating
    bool _active = false;
    bool _autoRemoveOnFinish = false;
    PositionType _positionType = PositionType::Grouped;
    float _elapsed = 0;
    double _emitCounter = 0; // particles owed to the emission rate
    std::minstd_rand _random;
};

// The classic sun: a warm, additive glow of particles rising from the node.
class ParticleSun : public ParticleSystem {
public:
    static ParticleSun* create();
    bool init() override;

private:
    static Texture2D* softDiscTexture();
};

} // namespace engine
