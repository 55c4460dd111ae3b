#pragma once

#include "engine/scene/Action.h"

namespace engine {

// Scales the target to the given factors.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;
    ActionInterval* reverse() const override { return nullptr; }

protected:
    float _endX = 1, _endY = 1;
    float _startX = 1, _startY = 1;
};

// Multiplies the target's scale, as it is when the action starts, by the given factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    bool init(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;

private:
    float _factorX = 1, _factorY = 1;
};

} // namespace engine
