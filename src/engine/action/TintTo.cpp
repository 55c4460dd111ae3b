/*
 * Blends a node's colour, channel by channel, from the colour found at the start to the end
 * colour.
 */
#include "engine/action/TintTo.h"

#include "engine/action/Interpolate.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

TintTo* TintTo::create(float duration, const Color3B& color) { return createAutoreleased<TintTo>(duration, color); }

TintTo* TintTo::create(float duration, unsigned char red, unsigned char green, unsigned char blue)
{
    return create(duration, Color3B{red, green, blue});
}

bool TintTo::init(float duration, const Color3B& color)
{
    _end = color;
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Read here and not at creation, so the blend begins from the colour the node has when the
    // action starts.
    _start = target->getColor();
}

void TintTo::update(float t)
{
    if (!_target) return;
    auto channel = [t](unsigned char from, unsigned char to) {
        // A result of 260 is held at 255; cast without the clamp it would wrap to 4.
        const float value = std::clamp(interpolate(float(from), float(to), t), 0.0f, 255.0f);
        return static_cast<unsigned char>(std::lround(value));
    };
    _target->setColor(Color3B{channel(_start.r, _end.r), channel(_start.g, _end.g), channel(_start.b, _end.b)});
}

TintTo* TintTo::clone() const { return create(_duration, _end); }

} // namespace engine
