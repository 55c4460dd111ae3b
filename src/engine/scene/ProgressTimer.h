#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <vector>

namespace engine {

// Shows part of a sprite's picture as a progress display. RADIAL uncovers a pie that sweeps
// clockwise from 12 o'clock around the midpoint; BAR uncovers a rectangle that grows from the
// midpoint along the bar change rate (1 on an axis: that axis grows with the percentage; 0:
// it stays whole). The midpoint is a fraction of the picture, (0, 0) its lower-left corner.
// The sprite is kept (retained) but not a child; its frame, flips, colour and opacity are
// used, tinted by this node's own. The content size is the sprite's; the anchor is the centre.
class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    static ProgressTimer* create(Sprite* sprite);
    bool init(Sprite* sprite);

    Sprite* getSprite() const { return _sprite.get(); }
    void setSprite(Sprite* sprite);
    Type getType() const { return _type; }
    void setType(Type type) { _type = type; }
    // 0 (nothing shown, the default) to 100 (the whole picture); clamped.
    float getPercentage() const { return _percentage; }
    void setPercentage(float percentage);
    // Default (0.5, 0.5); clamped to 0..1.
    const Vec2& getMidpoint() const { return _midpoint; }
    void setMidpoint(const Vec2& midpoint);
    // Default (1, 1); each component clamped to 0..1. BAR only.
    const Vec2& getBarChangeRate() const { return _barChangeRate; }
    void setBarChangeRate(const Vec2& rate);
    // RADIAL only: sweep counter-clockwise instead.
    bool isReverseDirection() const { return _reverseDirection; }
    void setReverseDirection(bool reverse) { _reverseDirection = reverse; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    // Points of the uncovered part as fractions of the picture, as a triangle fan.
    std::vector<Vec2> radialFan() const;
    std::vector<Vec2> barFan() const;

    RefPtr<Sprite> _sprite;
    Type _type = Type::RADIAL;
    float _percentage = 0;
    Vec2 _midpoint{0.5f, 0.5f};
    Vec2 _barChangeRate{1, 1};
    bool _reverseDirection = false;
    std::vector<Vertex> _vertices;
    std::vector<std::uint16_t> _indices;
};

} // namespace engine
