#pragma once

#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <vector>

namespace engine {

// A node that draws plain-colour shapes, kept until clear(). Coordinates are in the node's
// space, lengths in points, angles in radians counter-clockwise. Colours are straight alpha;
// the node's displayed colour and opacity tint everything. Everything is drawn as triangles
// without texture, in one draw call per node: up to 65,535 vertices, which is as far as the
// draw call's indices reach; a shape that would go past them is left out with a log line.
class DrawNode : public Node {
public:
    static DrawNode* create();

    void drawDot(const Vec2& position, float radius, const Color4F& color);
    // A filled ellipse of `segments` sides, turned by `angle`.
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments, float scaleX,
                         float scaleY, const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments, const Color4F& color)
    {
        drawSolidCircle(center, radius, angle, segments, 1, 1, color);
    }
    // The outline of the same ellipse, one point wide, with a radius to the start when asked.
    void drawCircle(const Vec2& center, float radius, float angle, unsigned segments, bool drawLineToCenter,
                    float scaleX, float scaleY, const Color4F& color);
    void drawCircle(const Vec2& center, float radius, float angle, unsigned segments, bool drawLineToCenter,
                    const Color4F& color)
    {
        drawCircle(center, radius, angle, segments, drawLineToCenter, 1, 1, color);
    }
    // A line one point wide.
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    // A line 2 * radius wide with round ends.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // A convex polygon, filled, with a border `borderWidth` points wide centred on its edges
    // (none when the width is 0).
    void drawPolygon(const Vec2* points, std::size_t count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawSolidPolygon(const Vec2* points, std::size_t count, const Color4F& color)
    {
        drawPolygon(points, count, color, 0, Color4F{0, 0, 0, 0});
    }
    // Rectangles between two opposite corners; drawRect is the one-point outline.
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);

    void clear();

    const BlendFunc& getBlendFunc() const { return _blend; }
    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    static constexpr std::size_t kMaxVertices = 0xFFFF;

    // False, logged once, when `vertices` more would not fit.
    bool hasRoomFor(std::size_t vertices);
    void addFan(const std::vector<Vec2>& outline, const Color4F& color);
    void addOutline(const std::vector<Vec2>& outline, float width, const Color4F& color);
    void addVertex(const Vec2& position, const Color4B& color);
    std::vector<Vec2> ellipse(const Vec2& center, float radius, float angle, unsigned segments, float scaleX,
                              float scaleY) const;

    std::vector<Vertex> _vertices; // node space, premultiplied colours
    std::vector<std::uint16_t> _indices;
    std::vector<Vertex> _worldVertices;
    BlendFunc _blend = BlendFunc::ALPHA_PREMULTIPLIED;
    bool _reportedFull = false;
};

} // namespace engine
