/*
 * Turns shapes into triangles that stay in node space until they are cleared. The drawing methods
 * build a list of outline points and pass it to addFan for a filled area or addOutline for a band.
 * Those two check the room, then append vertices and the 16-bit indices that join them. At draw
 * time the vertices are moved to world space and tinted in a second buffer, so a node can move or
 * fade without its shapes being built again.
 */
#include "engine/scene/DrawNode.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr unsigned kHalfCircleSegments = 12;
constexpr unsigned kDotSegments = 24;

// Clamping first keeps values outside 0 to 1 from wrapping in the byte; 0.5 becomes 127.5 and
// rounds to 128.
unsigned char toByte(float f) { return static_cast<unsigned char>(std::lround(std::clamp(f, 0.f, 1.f) * 255)); }

// The product is taken in floats and rounded once: red 1 at alpha 0.5 gives the bytes 128, 0, 0,
// 128.
Color4B premultiplied(const Color4F& c) { return Color4B{toByte(c.r * c.a), toByte(c.g * c.a), toByte(c.b * c.a), toByte(c.a)}; }

Vec2 perpendicular(Vec2 v) { return Vec2{-v.y, v.x}; }

} // namespace

DrawNode* DrawNode::create() { return createAutoreleased<DrawNode>(); }

void DrawNode::addVertex(const Vec2& position, const Color4B& color)
{
    Vertex vertex;
    vertex.position = position;
    vertex.color = color;
    _vertices.push_back(vertex);
}

bool DrawNode::hasRoomFor(std::size_t vertices)
{
    if (_vertices.size() + vertices <= kMaxVertices) return true;
    if (!_reportedFull) logError("a draw node holds at most 65,535 vertices; the shapes past them are not drawn");
    _reportedFull = true;
    return false;
}

void DrawNode::addFan(const std::vector<Vec2>& outline, const Color4F& color)
{
    // The checks come before the first append, so a refused shape leaves nothing behind. The fan
    // spreads from the first point, which fills the outline correctly when it is convex. Four
    // points starting at vertex 8 give the triangles 8, 9, 10 and 8, 10, 11.
    if (outline.size() < 3 || color.a <= 0 || !hasRoomFor(outline.size())) return;
    const auto base = static_cast<std::uint16_t>(_vertices.size());
    const Color4B c = premultiplied(color);
    for (const Vec2& p : outline) addVertex(p, c);
    for (std::size_t i = 1; i + 1 < outline.size(); ++i) {
        _indices.push_back(base);
        _indices.push_back(static_cast<std::uint16_t>(base + i));
        _indices.push_back(static_cast<std::uint16_t>(base + i + 1));
    }
}

// A band `width` wide centred on a closed outline, with mitred corners (capped so that
// sharp corners do not throw long spikes).
void DrawNode::addOutline(const std::vector<Vec2>& outline, float width, const Color4F& color)
{
    const std::size_t n = outline.size();
    if (n < 2 || width <= 0 || color.a <= 0 || !hasRoomFor(2 * n)) return;
    const float half = width / 2;
    const Color4B c = premultiplied(color);
    // Read before the vertices are added, because the indices count from the first of them.
    const auto base = static_cast<std::uint16_t>(_vertices.size());
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 p = outline[i];
        const Vec2 n1 = perpendicular((p - outline[(i + n - 1) % n]).getNormalized());
        const Vec2 n2 = perpendicular((outline[(i + 1) % n] - p).getNormalized());
        Vec2 miter = (n1 + n2).getNormalized();
        // When an edge doubles back, as in a two-point outline, the two normals cancel out and one
        // of them serves alone.
        if (miter == Vec2::ZERO) miter = n1;
        // Dividing by the cosine keeps both edges of the band `half` away from the centre line. At
        // a right angle with width 2 it is 1 / 0.707, about 1.41; the floor of 0.25 limits the
        // length to four times `half`.
        const float length = half / std::max(miter.dot(n1), 0.25f);
        addVertex(p + miter * length, c);
        addVertex(p - miter * length, c);
    }
    for (std::size_t i = 0; i < n; ++i) {
        // Each outline point owns two vertices, one per side of the band, and the modulo joins the
        // last point to the first. With base 0 and four points, the last edge has a = 6 and b = 0,
        // giving 6, 7, 0 and 0, 7, 1.
        const auto a = static_cast<std::uint16_t>(base + 2 * i), b = static_cast<std::uint16_t>(base + 2 * ((i + 1) % n));
        for (std::uint16_t index : {a, static_cast<std::uint16_t>(a + 1), b, b, static_cast<std::uint16_t>(a + 1),
                                    static_cast<std::uint16_t>(b + 1)})
            _indices.push_back(index);
    }
}

std::vector<Vec2> DrawNode::ellipse(const Vec2& center, float radius, float angle, unsigned segments, float scaleX,
                                    float scaleY) const
{
    // At least three points come back, which also lets drawCircle take the front one without a
    // test.
    segments = std::max(segments, 3u);
    std::vector<Vec2> points;
    points.reserve(segments);
    for (unsigned k = 0; k < segments; ++k) {
        // The angle moves the starting point along the curve. Scaling comes after it, so the
        // ellipse's axes stay parallel to x and y.
        const float a = angle + kTwoPi * static_cast<float>(k) / static_cast<float>(segments);
        points.push_back(center + Vec2{std::cos(a) * radius * scaleX, std::sin(a) * radius * scaleY});
    }
    return points;
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color)
{
    addFan(ellipse(position, radius, 0, kDotSegments, 1, 1), color);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments, float scaleX,
                               float scaleY, const Color4F& color)
{
    addFan(ellipse(center, radius, angle, segments, scaleX, scaleY), color);
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned segments, bool drawLineToCenter,
                          float scaleX, float scaleY, const Color4F& color)
{
    const std::vector<Vec2> points = ellipse(center, radius, angle, segments, scaleX, scaleY);
    addOutline(points, 1, color);
    if (drawLineToCenter) drawLine(center, points.front(), color);
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color)
{
    // Half a point to each side makes the line one point wide: from (0, 0) to (10, 0) the side is
    // (0, 0.5). A line without length has no side and draws nothing.
    const Vec2 side = perpendicular((to - from).getNormalized()) * 0.5f;
    if (side == Vec2::ZERO) return;
    addFan({from + side, from - side, to - side, to + side}, color);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color)
{
    const Vec2 direction = (to - from).getNormalized();
    if (direction == Vec2::ZERO) {
        drawDot(from, radius, color);
        return;
    }
    // One convex outline: a half circle behind `from`, then one ahead of `to`.
    const float start = perpendicular(direction).getAngle();
    std::vector<Vec2> outline;
    // The bound is inclusive, so each half circle has 13 points and the whole outline 26. For a
    // segment pointing right, this sweep runs from 90 to 270 degrees and the next from 270 to 450.
    for (unsigned k = 0; k <= kHalfCircleSegments; ++k)
        outline.push_back(from + Vec2{radius, 0}.rotateByAngle(start + kTwoPi / 2 * k / kHalfCircleSegments));
    for (unsigned k = 0; k <= kHalfCircleSegments; ++k)
        outline.push_back(to + Vec2{radius, 0}.rotateByAngle(start + kTwoPi / 2 * (1 + float(k) / kHalfCircleSegments)));
    addFan(outline, color);
}

void DrawNode::drawPolygon(const Vec2* points, std::size_t count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor)
{
    // Two points are enough for a border, while addFan skips the fill below three.
    if (!points || count < 2) return;
    const std::vector<Vec2> outline(points, points + count);
    addFan(outline, fillColor);
    addOutline(outline, borderWidth, borderColor);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color)
{
    addOutline({origin, Vec2{destination.x, origin.y}, destination, Vec2{origin.x, destination.y}}, 1, color);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color)
{
    addFan({origin, Vec2{destination.x, origin.y}, destination, Vec2{origin.x, destination.y}}, color);
}

void DrawNode::clear()
{
    _vertices.clear();
    _indices.clear();
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& transform)
{
    renderer.drawNode(*this, transform);
    if (_indices.empty()) return;
    const Color3B tint = getDisplayedColor();
    const unsigned opacity = getDisplayedOpacity();
    // Adding 127 rounds to the nearest value: 10 scaled by 20 is 327 / 255 = 1, where plain
    // division would give 0. Scaling by 255 changes nothing.
    auto scale = [](unsigned char c, unsigned by) { return static_cast<unsigned char>((c * by + 127) / 255); };
    _worldVertices.resize(_vertices.size());
    for (std::size_t i = 0; i < _vertices.size(); ++i) {
        const Vertex& v = _vertices[i];
        Vertex& w = _worldVertices[i];
        w.position = transform.apply(v.position);
        // The colours are premultiplied, so opacity has to scale all four channels, while the tint
        // touches only red, green and blue.
        w.color = Color4B{scale(scale(v.color.r, tint.r), opacity), scale(scale(v.color.g, tint.g), opacity),
                          scale(scale(v.color.b, tint.b), opacity), scale(v.color.a, opacity)};
    }
    renderer.drawTriangles(nullptr, nullptr, _blend, _worldVertices.data(), _worldVertices.size(), _indices.data(),
                           _indices.size());
}

} // namespace engine
