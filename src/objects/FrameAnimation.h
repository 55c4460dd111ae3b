#pragma once

#include <string>

namespace engine {
class Animation;
}

// The animation of the sprite frames "<prefix>1.png" to "<prefix><count>.png", `delay` seconds
// each, played once through: built by its first user and kept in the engine's animation cache
// under `cacheName` for every later one. Frames the loaded sheets lack are left out; nullptr
// when none is loaded.
engine::Animation* cachedFrameAnimation(const std::string& cacheName, const std::string& prefix, int count, float delay);
