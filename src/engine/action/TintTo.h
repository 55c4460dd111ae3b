#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Action.h"

namespace engine {

// Changes the target's colour to a value; with cascading colour the children follow.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, unsigned char red, unsigned char green, unsigned char blue);
    bool init(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;
    ActionInterval* reverse() const override { return nullptr; }

private:
    Color3B _end, _start;
};

} // namespace engine
