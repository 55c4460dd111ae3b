#pragma once

#include "engine/scene/Action.h"

namespace engine {

// Changes the target's opacity to a value; with cascading opacity the children follow.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, unsigned char opacity);
    bool init(float duration, unsigned char opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;
    ActionInterval* reverse() const override { return nullptr; }

protected:
    unsigned char _end = 255, _start = 255;
};

// Fades from the current opacity to fully opaque.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 255); }
    FadeIn* clone() const override;
    FadeTo* reverse() const override;
};

// Fades from the current opacity to fully transparent.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 0); }
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

} // namespace engine
