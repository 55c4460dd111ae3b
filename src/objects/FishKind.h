#pragma once

#include <string>
#include <vector>

namespace engine {
class Animation;
}

// What one kind of fish looks like and where it can be hit. Each kind has sixteen animation
// frames named prefix + "_" + five digits + ".png" and one key in the engine's animation cache.
struct FishKind {
    // A raw hit-polygon vertex as fractions of the fish picture's width and height, relative to
    // the picture's centre, unrotated and unscaled.
    struct Fraction {
        double fx, fy;
    };

    const char* framePrefix;
    const char* animationKey;
    std::vector<Fraction> outline; // in the order the vertices are added

    // The kind numbered `kind` (1..16); any other number gives kind 1.
    static const FishKind& of(int kind);
    // Whether `kind` is one of the sixteen.
    static bool isKnown(int kind) { return kind >= 1 && kind <= 16; }
    // The sixteen frame names in animation order. Kind 13's art has no frame 00012: it shows
    // 00013 twice instead.
    std::vector<std::string> frameNames() const;
    // The swim: the animation cache's under animationKey, or, the first time, one loop of the
    // frames that are loaded, `delay` seconds each, not restoring the first frame, put into the
    // cache for everyone after. nullptr while the kind's sheet is not loaded.
    engine::Animation* swimAnimation(float delay) const;
};
