#pragma once

#include "engine/scene/Action.h"

namespace engine {

// Does nothing for its duration; the gaps in sequences.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    void update(float) override {}
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

} // namespace engine
