/*
 * Stores animations by name in a single cache, created on first use. After destroyInstance() the
 * next getInstance() makes a new, empty cache, so pointers to the old one must not be kept.
 */
#include "engine/scene/AnimationCache.h"

#include <memory>

namespace engine {

namespace {
std::unique_ptr<AnimationCache> s_instance;
} // namespace

AnimationCache* AnimationCache::getInstance()
{
    if (!s_instance) s_instance = std::make_unique<AnimationCache>();
    return s_instance.get();
}

void AnimationCache::destroyInstance() { s_instance.reset(); }

void AnimationCache::addAnimation(Animation* animation, const std::string& name)
{
    if (!animation) return;
    // The map's RefPtr takes a reference of its own and lets go of the animation it replaces.
    _animations[name] = animation;
}

Animation* AnimationCache::getAnimation(const std::string& name) const
{
    auto it = _animations.find(name);
    return it == _animations.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimation(const std::string& name) { _animations.erase(name); }

} // namespace engine
