#pragma once

#include "engine/base/Geometry.h"

#include <vector>

// A fish's hit polygon in the room's coordinates, rebuilt every frame from the fish's raw
// vertices. Edge k joins vertex k and vertex k + 1; the last edge joins back to the first
// vertex. The bounding box covers the vertices added since the last reset; before the first
// vertex it covers the whole plane (±1000000).
class PolygonCustom {
public:
    PolygonCustom() = default;

    // Appends a vertex, grows the box to it and marks the polygon open.
    void addVertex(const engine::Vec2& vertex);
    // Grows the box to `vertex`; the first vertex after a reset becomes the whole box.
    void updateBoundingBox(const engine::Vec2& vertex);
    // Logs "day khong phai polygon" when fewer than three vertices are present; the polygon
    // still works with what it has.
    void validate() const;
    // validate(), then marks the polygon closed.
    void close();
    // Replaces every vertex by `vertices`, in order, and closes the polygon.
    void updateSides(const std::vector<engine::Vec2>& vertices);

    // False when the circle's box lies wholly outside the bounding box; touching counts.
    bool circleInBoudingBox(const engine::Vec2& centre, float radius) const;
    // Signed distance from P to the infinite line through A and B (not a number when A = B).
    static float distance_to_Line(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& p);
    // Whether the segment P-Q crosses one of the edges (end points included). P = Q crosses
    // nothing.
    bool intersectLinePoly(const engine::Vec2& p, const engine::Vec2& q) const;
    // Whether the circle touches an edge or a vertex. A circle lying wholly inside the polygon,
    // farther than its radius from every edge's line, does not collide. An edge of zero length
    // is decided by the distances to its end points alone.
    bool detectColliwithCircle(const engine::Vec2& centre, float radius) const;

    const std::vector<engine::Vec2>& getVertices() const { return _vertices; }
    bool isClosed() const { return _closed; }
    float getMaxX() const { return _maxX; }
    float getMinX() const { return _minX; }
    float getMaxY() const { return _maxY; }
    float getMinY() const { return _minY; }

private:
    float _maxX = 1000000, _minX = -1000000, _maxY = 1000000, _minY = -1000000;
    std::vector<engine::Vec2> _vertices;
    bool _empty = true;
    bool _closed = false;
};
