#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Action.h"

#include <cstddef>
#include <vector>

namespace engine {

// Runs its actions one after the other; it lasts the sum of their durations. Each member starts
// when it is reached, so a MoveBy after a MoveTo moves from where the MoveTo ended. An instant
// member runs in the frame in which the elapsed time reaches it, and a frame whose time crosses
// several members runs each of them once, in order. The sequence only moves forward: a member
// once finished never runs again in that run, even under an easing whose curve dips back.
// Stopping the sequence (also from inside one of its members, e.g. RemoveSelf) stops the
// running member and skips the rest.
class Sequence : public ActionInterval {
public:
    template <typename... Actions>
    static Sequence* create(Actions*... actions)
    {
        return createWithVector(std::vector<FiniteTimeAction*>{actions...});
    }
    // nullptr when a member is null.
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;
    // The reversed members in the opposite order; nullptr when a member has no reverse.
    Sequence* reverse() const override;

private:
    std::vector<RefPtr<FiniteTimeAction>> _actions;
    std::vector<float> _ends; // seconds from the start at which each member ends
    std::size_t _current = 0;
    bool _currentStarted = false;
};

} // namespace engine
