#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture2D.h"

#include <string>

namespace engine {

// How a particle system emits and moves its particles. Every randomised quantity is
// `value + variance * r` with r uniform in -1..1. Angles are degrees (0 = +x, 90 = up),
// times seconds, lengths design points, colours 0..1.
struct ParticleConfig {
    enum class Mode { Gravity, Radius };

    Mode mode = Mode::Gravity;
    int totalParticles = 0;  // most alive at once
    float emissionRate = 0;  // particles per second
    float duration = -1;     // seconds of emission; -1 emits forever

    float life = 1, lifeVar = 0;
    float angle = 90, angleVar = 0;
    Vec2 posVar;             // spawn offset of up to +-posVar around the node's origin

    float startSize = 16, startSizeVar = 0;
    float endSize = 16, endSizeVar = 0;
    float startSpin = 0, startSpinVar = 0; // degrees, clockwise like node rotation
    float endSpin = 0, endSpinVar = 0;
    Color4F startColor, startColorVar{0, 0, 0, 0};
    Color4F endColor, endColorVar{0, 0, 0, 0};

    // Gravity mode.
    Vec2 gravity;            // points/s^2
    float speed = 0, speedVar = 0;                     // points/s
    float radialAccel = 0, radialAccelVar = 0;         // points/s^2, away from the origin
    float tangentialAccel = 0, tangentialAccelVar = 0; // points/s^2, counter-clockwise

    // Radius mode: the radius goes from startRadius to endRadius over a particle's life.
    float startRadius = 0, startRadiusVar = 0;
    float endRadius = 0, endRadiusVar = 0;
    float rotatePerSecond = 0, rotatePerSecondVar = 0; // degrees/s, counter-clockwise

    // As written in the file. Drawing maps it to premultiplied colours (see ParticleSystem).
    BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    RefPtr<Texture2D> texture; // null draws plain squares
};

// Reads a Particle-Designer emitter dictionary. The emitter's canvas position is ignored: the
// node's position takes its place. `plistPath` is the file the dictionary came from; a
// `textureFileName` is looked up beside it first. An embedded `textureImageData` (base64 of a
// gzip, zlib or plain PNG/JPEG) is used when the named file is missing and is cached under
// the plist's name. Unknown keys are ignored.
ParticleConfig readParticleConfig(const ValueMap& dict, const std::string& plistPath);

} // namespace engine
