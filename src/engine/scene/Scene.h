#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of what is on screen. Takes the window size; its position is its lower-left corner.
class Scene : public Node {
public:
    Scene() = default;
    static Scene* create();
    bool init() override;

    // A transition scene stands in for the scene it leaves until it has finished.
    virtual bool isTransition() const { return false; }

};

} // namespace engine
