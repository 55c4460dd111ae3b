#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Animation.h"

#include <map>
#include <string>

namespace engine {

// Animations shared by name across scenes: the first user builds one and stores it, later
// users find it. The cache keeps every stored animation alive until it is removed.
class AnimationCache {
public:
    static AnimationCache* getInstance();
    // Drops the cache and everything in it (tests, application end).
    static void destroyInstance();

    // Replaces an animation stored under the same name.
    void addAnimation(Animation* animation, const std::string& name);
    // nullptr when nothing is stored under `name`.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);

private:
    std::map<std::string, RefPtr<Animation>> _animations;
};

} // namespace engine
