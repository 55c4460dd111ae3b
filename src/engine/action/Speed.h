#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Action.h"

namespace engine {

// Runs another action faster or slower: each frame's time is multiplied by the speed. The
// speed may change while the action runs.
class Speed : public Action {
public:
    static Speed* create(Action* action, float speed);
    bool init(Action* action, float speed);

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return _inner->isDone(); }
    void step(float dt) override { _inner->step(dt * _speed); }
    void update(float t) override { _inner->update(t); }
    Speed* clone() const override;
    Speed* reverse() const override;

    float getSpeed() const { return _speed; }
    void setSpeed(float speed) { _speed = speed; }
    Action* getInnerAction() const { return _inner.get(); }

private:
    RefPtr<Action> _inner;
    float _speed = 1;
};

} // namespace engine
