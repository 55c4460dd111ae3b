#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Action.h"

#include <vector>

namespace engine {

// Runs its actions together, all started at once; it lasts as long as its longest member, and
// each member finishes at its own duration.
class Spawn : public ActionInterval {
public:
    template <typename... Actions>
    static Spawn* create(Actions*... actions)
    {
        return createWithVector(std::vector<FiniteTimeAction*>{actions...});
    }
    // nullptr when a member is null.
    static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;
    // Every member reversed and delayed so that all of them end together, as they began together.
    Spawn* reverse() const override;

private:
    struct Member {
        RefPtr<FiniteTimeAction> action;
        bool running = false;
    };
    std::vector<Member> _members;
};

} // namespace engine
