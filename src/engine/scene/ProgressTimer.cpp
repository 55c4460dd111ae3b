#include "engine/scene/ProgressTimer.h"

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kTwoPi = 6.2831853f;

// Clockwise angle from straight up, in 0..2pi.
float clockwiseFromUp(Vec2 v)
{
    const float angle = std::atan2(v.x, v.y);
    return angle < 0 ? angle + kTwoPi : angle;
}

// Where the ray from `from` (inside the unit square) along `direction` leaves the square.
Vec2 exitPoint(Vec2 from, Vec2 direction)
{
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
    const float left = _midpoint.x * (1 - width), bottom = _midpoint.y * (1 - height);
    return {Vec2{left, bottom}, Vec2{left + width, bottom}, Vec2{left + width, bottom + height},
            Vec2{left, bottom + height}};
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& transform)
{
    renderer.drawNode(*this, transform);
    SpriteFrame* frame = _sprite ? _sprite->getSpriteFrame() : nullptr;
    if (!frame || _percentage <= 0) return;
    Texture2D* texture = TextureCache::getInstance()->addImage(frame->getTextureFileName());
    if (!texture) return;

    // The frame's picture (trimmed, unrotated size) sits in the untrimmed box at its offset.
    const Rect& rect = frame->getRect();
    const Size& original = frame->getOriginalSize();
    const float w = rect.size.width, h = rect.size.height;
    const Vec2 origin{(original.width - w) / 2 + frame->getOffset().x, (original.height - h) / 2 + frame->getOffset().y};
    const float texW = static_cast<float>(texture->getPixelsWide()), texH = static_cast<float>(texture->getPixelsHigh());

    const Color3B tint = getDisplayedColor(), spriteTint = _sprite->getColor();
    const unsigned opacity = getDisplayedOpacity() * _sprite->getOpacity() / 255u;
    auto channel = [opacity](unsigned a, unsigned b) { return static_cast<unsigned char>(a * b / 255 * opacity / 255); };
    const Color4B color{channel(tint.r, spriteTint.r), channel(tint.g, spriteTint.g), channel(tint.b, spriteTint.b),
                        static_cast<unsigned char>(opacity)};

    const std::vector<Vec2> fan = _type == Type::RADIAL ? radialFan() : barFan();
    _vertices.clear();
    _indices.clear();
    for (Vec2 p : fan) {
        // Picture pixel (top-left origin), then its atlas pixel: a rotated frame is stored turned
        // 90 degrees clockwise.
        const float s = _sprite->isFlippedX() ? 1 - p.x : p.x, t = _sprite->isFlippedY() ? 1 - p.y : p.y;
        const float px = s * w, py = (1 - t) * h;
        const float ax = frame->isRotated() ? rect.origin.x + h - py : rect.origin.x + px;
        const float ay = frame->isRotated() ? rect.origin.y + px : rect.origin.y + py;
        Vertex vertex;
        vertex.position = transform.apply(origin + Vec2{p.x * w, p.y * h});
        vertex.color = color;
        vertex.u = ax / texW;
        vertex.v = ay / texH;
        _vertices.push_back(vertex);
    }
    for (std::size_t i = 1; i + 1 < fan.size(); ++i)
        for (std::size_t index : {std::size_t{0}, i, i + 1}) _indices.push_back(static_cast<std::uint16_t>(index));
    renderer.drawTriangles(texture, nullptr, BlendFunc::ALPHA_PREMULTIPLIED, _vertices.data(), _vertices.size(),
                           _indices.data(), _indices.size());
}

} // namespace engine
