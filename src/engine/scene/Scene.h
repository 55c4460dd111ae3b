#pragma once

#include "engine/render/Renderer.h"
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

    // What the window shows around the design area while this scene runs, when the window's
    // shape leaves a margin (black by default).
    void setBackdrop(Backdrop backdrop) { _backdrop = std::move(backdrop); }
    virtual Backdrop getBackdrop() const { return _backdrop; }

private:
    Backdrop _backdrop;
};

} // namespace engine
