/*
 * Draws the uncovered part of a sprite's picture as one triangle fan. The setters only clamp and
 * store, and draw works the shape out afresh on each call, so they may be called in any order. It
 * takes points in the unit square from radialFan or barFan, then maps them through the sprite's
 * own quad to get positions and texture coordinates.
 */
#include "engine/scene/ProgressTimer.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kTwoPi = 6.2831853f;

// Clockwise angle from straight up, in 0..2pi.
float clockwiseFromUp(Vec2 v)
{
    // Passing x before y puts angle zero at straight up and makes angles grow clockwise: (1, 0)
    // gives pi/2, while (-1, 0) gives -pi/2, which is lifted to 3pi/2.
    const float angle = std::atan2(v.x, v.y);
    return angle < 0 ? angle + kTwoPi : angle;
}

// Where the ray from `from` (inside the unit square) along `direction` leaves the square.
Vec2 exitPoint(Vec2 from, Vec2 direction)
{
    // The smallest t belongs to the first side hit. A zero component skips both tests on its axis,
    // which avoids a division by zero. From (0.5, 0.5) along (1, 0), t is 0.5 and the exit is (1,
    // 0.5).
    float t = 1e9f;
    if (direction.x > 0) t = std::min(t, (1 - from.x) / direction.x);
    if (direction.x < 0) t = std::min(t, -from.x / direction.x);
    if (direction.y > 0) t = std::min(t, (1 - from.y) / direction.y);
    if (direction.y < 0) t = std::min(t, -from.y / direction.y);
    return from + direction * t;
}

} // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) { return createAutoreleased<ProgressTimer>(sprite); }

bool ProgressTimer::init(Sprite* sprite)
{
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite)
{
    _sprite = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size::ZERO);
}

void ProgressTimer::setPercentage(float percentage) { _percentage = std::clamp(percentage, 0.f, 100.f); }

void ProgressTimer::setMidpoint(const Vec2& midpoint)
{
    _midpoint = Vec2{std::clamp(midpoint.x, 0.f, 1.f), std::clamp(midpoint.y, 0.f, 1.f)};
}

void ProgressTimer::setBarChangeRate(const Vec2& rate)
{
    _barChangeRate = Vec2{std::clamp(rate.x, 0.f, 1.f), std::clamp(rate.y, 0.f, 1.f)};
}

std::vector<Vec2> ProgressTimer::radialFan() const
{
    // Counter-clockwise is the clockwise sweep of the mirrored picture, mirrored back.
    const bool mirror = _reverseDirection;
    const Vec2 centre{mirror ? 1 - _midpoint.x : _midpoint.x, _midpoint.y};
    const float sweep = _percentage / 100 * kTwoPi;

    std::vector<Vec2> fan{centre, Vec2{centre.x, 1}};
    // Corners in clockwise order from the top edge.
    for (Vec2 corner : {Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}, Vec2{0, 1}}) {
        const float angle = clockwiseFromUp(corner - centre);
        // A corner at angle 0 is already in the fan, as the second point or the centre. At 25
        // percent around the middle the sweep is pi/2, so only (1, 1) passes and the fan is (0.5,
        // 0.5), (0.5, 1), (1, 1), (1, 0.5).
        if (angle > 0 && angle < sweep) fan.push_back(corner);
    }
    fan.push_back(exitPoint(centre, Vec2{std::sin(sweep), std::cos(sweep)}));
    if (mirror)
        for (Vec2& p : fan) p.x = 1 - p.x;
    return fan;
}

std::vector<Vec2> ProgressTimer::barFan() const
{
    const float fraction = _percentage / 100;
    const float width = 1 - _barChangeRate.x * (1 - fraction);
    const float height = 1 - _barChangeRate.y * (1 - fraction);
    // The midpoint decides how the hidden part is shared between the two sides. At 25 percent with
    // rate (1, 0) and midpoint 0.5, width is 0.25, left is 0.375 and the height stays 1.
    const float left = _midpoint.x * (1 - width), bottom = _midpoint.y * (1 - height);
    return {Vec2{left, bottom}, Vec2{left + width, bottom}, Vec2{left + width, bottom + height},
            Vec2{left, bottom + height}};
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& transform)
{
    renderer.drawNode(*this, transform);
    Texture2D* texture = _sprite ? _sprite->getTexture() : nullptr;
    // With a rate of (0, 0) barFan returns the whole picture at any percentage, so 0 percent has
    // to be caught here.
    if (!texture || _percentage <= 0) return;

    // The sprite's own quad says where its picture lies and which texels it shows (trimmed,
    // rotated and flipped frames included); the uncovered part is interpolated inside it.
    const Quad quad = _sprite->getLocalQuad();
    const Color3B tint = getDisplayedColor();
    const unsigned opacity = getDisplayedOpacity();
    auto scale = [](unsigned char c, unsigned by) { return static_cast<unsigned char>(c * by / 255); };
    const Color4B color{scale(scale(quad.bl.color.r, tint.r), opacity), scale(scale(quad.bl.color.g, tint.g), opacity),
                        scale(scale(quad.bl.color.b, tint.b), opacity), scale(quad.bl.color.a, opacity)};

    const std::vector<Vec2> fan = _type == Type::RADIAL ? radialFan() : barFan();
    _vertices.clear();
    _indices.clear();
    for (Vec2 p : fan) {
        // Three corners are enough for a parallelogram: p = (1, 1) gives br + tl - bl, the fourth
        // corner.
        auto along = [&](float bl, float br, float tl) { return bl + (br - bl) * p.x + (tl - bl) * p.y; };
        Vertex vertex;
        vertex.position = transform.apply(Vec2{along(quad.bl.position.x, quad.br.position.x, quad.tl.position.x),
                                               along(quad.bl.position.y, quad.br.position.y, quad.tl.position.y)});
        vertex.color = color;
        vertex.u = along(quad.bl.u, quad.br.u, quad.tl.u);
        vertex.v = along(quad.bl.v, quad.br.v, quad.tl.v);
        _vertices.push_back(vertex);
    }
    for (std::size_t i = 1; i + 1 < fan.size(); ++i)
        for (std::size_t index : {std::size_t{0}, i, i + 1}) _indices.push_back(static_cast<std::uint16_t>(index));
    renderer.drawTriangles(texture, _sprite->getShaderProgram(), _sprite->getBlendFunc(), _vertices.data(), _vertices.size(),
                           _indices.data(), _indices.size());
}

} // namespace engine
