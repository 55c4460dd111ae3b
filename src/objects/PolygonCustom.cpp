#include "objects/PolygonCustom.h"

#include "engine/base/Log.h"

#include <cmath>

using engine::Vec2;

void PolygonCustom::addVertex(const Vec2& vertex)
{
    _closed = false;
    updateBoundingBox(vertex);
    _vertices.push_back(vertex);
}

void PolygonCustom::updateBoundingBox(const Vec2& vertex)
{
    if (_empty) {
        _maxX = _minX = vertex.x;
        _maxY = _minY = vertex.y;
        _empty = false;
        return;
    }
    if (vertex.x > _maxX) _maxX = vertex.x;
    else if (vertex.x < _minX) _minX = vertex.x;
    if (vertex.y > _maxY) _maxY = vertex.y;
    else if (vertex.y < _minY) _minY = vertex.y;
}

void PolygonCustom::validate() const
{
    if (_vertices.size() < 3) engine::logInfo("day khong phai polygon");
}

void PolygonCustom::close()
{
    validate();
    _closed = true;
}

void PolygonCustom::updateSides(const std::vector<Vec2>& vertices)
{
    _empty = true;
    _closed = false;
    _vertices.clear();
    for (const Vec2& v : vertices) addVertex(v);
    close();
}

bool PolygonCustom::circleInBoudingBox(const Vec2& c, float r) const
{
    return !(_minX > c.x + r || c.x - r > _maxX || _maxY < c.y - r || c.y + r < _minY);
}

float PolygonCustom::distance_to_Line(const Vec2& a, const Vec2& b, const Vec2& p)
{
    return ((p.x - a.x) * (b.y - a.y) - (p.y - a.y) * (b.x - a.x)) / (b - a).length();
}

bool PolygonCustom::intersectLinePoly(const Vec2& p, const Vec2& q) const
{
    const std::size_t n = _vertices.size();
    const Vec2 s = q - p;
    for (std::size_t k = 0; k < n; ++k) {
        // The edge into vertex k, starting with the one from the last vertex to vertex 0.
        const Vec2& from = _vertices[(k + n - 1) % n];
        const Vec2 e = _vertices[k] - from;
        const float den = e.y * s.x - e.x * s.y;
        if (den == 0) continue;
        // Where the two lines meet: t along P-Q, u along the edge. Both must lie on their
        // segments; the edge's extent counts too, or a laser would claim every fish whose edge
        // lines it crosses anywhere on the screen.
        const float t = (e.x * (p.y - from.y) - e.y * (p.x - from.x)) / den;
        const float u = (s.x * (p.y - from.y) - s.y * (p.x - from.x)) / den;
        if (t >= 0 && t <= 1 && u >= 0 && u <= 1) return true;
    }
    return false;
}

bool PolygonCustom::detectColliwithCircle(const Vec2& c, float r) const
{
    if (!circleInBoudingBox(c, r)) return false;
    const std::size_t n = _vertices.size();
    for (std::size_t k = 0; k < n; ++k) {
        const Vec2& a = _vertices[k];
        const Vec2& b = _vertices[(k + 1) % n];
        // For an edge of zero length d is not a number: this test passes and the distances to
        // the end points decide.
        const float d = distance_to_Line(a, b, c);
        if (r < std::fabs(d)) continue;
        const Vec2 u = (b - a) / (b - a).length();
        const float dA = (a - c).length();
        const float dB = (b - c).length();
        const float pA = u.dot(a), pB = u.dot(b), pc = u.dot(c);
        if (r >= dA || r >= dB || (pA <= pc && pc <= pB) || (pB <= pc && pc <= pA)) return true;
    }
    return false;
}
