/*
 * Sizes a new scene to the stage's visible area and centres its anchor without shifting its
 * position.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Stage.h"

namespace engine {

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(stage().getVisibleSize());
    return true;
}

} // namespace engine
