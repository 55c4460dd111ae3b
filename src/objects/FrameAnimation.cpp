/*
 * Builds an animation from numbered sprite frames once and serves later calls from the animation
 * cache, where only the cache name counts and prefix, count and delay are ignored.
 */
#include "objects/FrameAnimation.h"

#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/SpriteFrameCache.h"

#include <vector>

engine::Animation* cachedFrameAnimation(const std::string& cacheName, const std::string& prefix, int count, float delay)
{
    engine::AnimationCache* cache = engine::AnimationCache::getInstance();
    if (engine::Animation* cached = cache->getAnimation(cacheName)) return cached;
    std::vector<engine::SpriteFrame*> frames;
    for (int i = 1; i <= count; ++i)
        if (engine::SpriteFrame* frame =
                engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(prefix + std::to_string(i) + ".png"))
            frames.push_back(frame);
    // An empty result is not cached, so a call made after the frames are loaded can still succeed.
    if (frames.empty()) return nullptr;
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, delay);
    cache->addAnimation(animation, cacheName);
    return animation;
}
