#include "engine/scene/FrameOutline.h"

#include "engine/render/OpaqueArea.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// Texture coordinates in texels (y down), in double precision so that corners found by
// extending edges land where they should.
struct Point {
    double x, y;
    bool operator<(const Point& o) const { return x < o.x || (x == o.x && y < o.y); }
    bool operator==(const Point& o) const = default;
};

struct Box {
    double left, top, right, bottom;
    double area() const { return (right - left) * (bottom - top); }
};

double cross(const Point& o, const Point& a, const Point& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double area(const std::vector<Point>& polygon)
{
    double twice = 0;
    for (std::size_t i = 0, n = polygon.size(); i < n; ++i) {
        const Point& a = polygon[i];
        const Point& b = polygon[(i + 1) % n];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

// Andrew's monotone chain; corners turn the positive way.
std::vector<Point> convexHull(std::vector<Point> points)
{
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) return points;
    std::vector<Point> hull(2 * points.size());
    std::size_t k = 0;
    for (const Point& p : points) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    hull.resize(k - 1);
    return hull;
}

// The part of a convex polygon inside the box (Sutherland-Hodgman, one side at a time).
std::vector<Point> clip(const std::vector<Point>& polygon, const Box& box)
{
    std::vector<Point> out = polygon;
    auto side = [&out](auto inside, auto crossing) {
        const std::vector<Point> in = std::move(out);
        out.clear();
        for (std::size_t i = 0, n = in.size(); i < n; ++i) {
            const Point& a = in[(i + n - 1) % n];
            const Point& b = in[i];
            if (inside(b)) {
                if (!inside(a)) out.push_back(crossing(a, b));
                out.push_back(b);
            } else if (inside(a)) {
                out.push_back(crossing(a, b));
            }
        }
    };
    auto atX = [](double x) {
        return [x](const Point& a, const Point& b) { return Point{x, a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y)}; };
    };
    auto atY = [](double y) {
        return [y](const Point& a, const Point& b) { return Point{a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x), y}; };
    };
    side([&](const Point& p) { return p.x >= box.left; }, atX(box.left));
    side([&](const Point& p) { return p.x <= box.right; }, atX(box.right));
    side([&](const Point& p) { return p.y >= box.top; }, atY(box.top));
    side([&](const Point& p) { return p.y <= box.bottom; }, atY(box.bottom));
    // A corner the box cut through leaves a repeated point behind.
    std::vector<Point> distinct;
    for (const Point& p : out)
        if (distinct.empty() || std::abs(p.x - distinct.back().x) + std::abs(p.y - distinct.back().y) > 1e-9)
            distinct.push_back(p);
    while (distinct.size() > 1 &&
           std::abs(distinct.front().x - distinct.back().x) + std::abs(distinct.front().y - distinct.back().y) <= 1e-9)
        distinct.pop_back();
    return distinct;
}

// Fewer corners, still around everything: an edge goes by extending its two neighbours until
// they meet, which adds the triangle between them; the cheapest edge goes first, and the new
// corner must stay in the box. False when no edge can go.
bool reduce(std::vector<Point>& polygon, std::size_t corners, const Box& box)
{
    constexpr double kSlack = 1e-6;
    while (polygon.size() > corners) {
        const std::size_t n = polygon.size();
        double cheapest = 0;
        std::size_t best = n;
        Point meeting{};
        for (std::size_t i = 0; i < n; ++i) {
            const Point& a = polygon[(i + n - 1) % n];
            const Point& b = polygon[i];
            const Point& c = polygon[(i + 1) % n];
            const Point& d = polygon[(i + 2) % n];
            // b + t (b - a) = c + s (c - d), both t and s positive.
            const double ex = b.x - a.x, ey = b.y - a.y, fx = c.x - d.x, fy = c.y - d.y;
            const double det = ex * -fy - ey * -fx;
            if (std::abs(det) < 1e-12) continue;
            const double gx = c.x - b.x, gy = c.y - b.y;
            const double t = (gx * -fy - gy * -fx) / det;
            const double s = (ex * gy - ey * gx) / det;
            if (t <= 0 || s <= 0) continue;
            const Point q{b.x + t * ex, b.y + t * ey};
            if (q.x < box.left - kSlack || q.x > box.right + kSlack || q.y < box.top - kSlack ||
                q.y > box.bottom + kSlack)
                continue;
            const double added = std::abs(cross(b, q, c)) / 2;
            if (best == n || added < cheapest) {
                cheapest = added;
                best = i;
                meeting = Point{std::clamp(q.x, box.left, box.right), std::clamp(q.y, box.top, box.bottom)};
            }
        }
        if (best == n) return false;
        polygon[best] = meeting;
        polygon.erase(polygon.begin() + static_cast<std::ptrdiff_t>((best + 1) % n));
    }
    return true;
}

// Where the frame lies in the texture, in texels; a rotated frame lies turned a quarter clockwise.
Box frameBox(const Rect& rect, bool rotated)
{
    return Box{rect.origin.x, rect.origin.y, rect.origin.x + (rotated ? rect.size.height : rect.size.width),
               rect.origin.y + (rotated ? rect.size.width : rect.size.height)};
}

// A point of the texture as a point of the picture's unit square.
Vec2 inPicture(const Point& p, const Box& box, bool rotated)
{
    const auto across = static_cast<float>((p.x - box.left) / (box.right - box.left));
    const auto down = static_cast<float>((p.y - box.top) / (box.bottom - box.top));
    // Turned clockwise, the picture's x runs down the texture and its y runs leftwards.
    return rotated ? Vec2{down, 1 - across} : Vec2{across, down};
}

} // namespace

std::vector<Vec2> frameOutline(const Texture2D& texture, const Rect& rect, bool rotated)
{
    const std::vector<std::uint8_t>& pixels = texture.getPixels();
    const int width = texture.getPixelsWide(), height = texture.getPixelsHigh();
    if (pixels.empty()) return {};
    const Box box = frameBox(rect, rotated);
    if (box.right <= box.left || box.bottom <= box.top) return {};

    // Each row's first and last texel with any alpha, within one texel of the frame.
    const int x0 = std::max(0, static_cast<int>(std::floor(box.left)) - 1);
    const int x1 = std::min(width, static_cast<int>(std::ceil(box.right)) + 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(box.top)) - 1);
    const int y1 = std::min(height, static_cast<int>(std::ceil(box.bottom)) + 1);
    std::vector<Point> corners;
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* row = pixels.data() + static_cast<std::size_t>(y) * width * 4;
        int first = -1, last = -1;
        for (int x = x0; x < x1; ++x) {
            if (row[x * 4 + 3] == 0) continue;
            if (first < 0) first = x;
            last = x;
        }
        if (first < 0) continue;
        // Filtering carries a texel's colour half a texel beyond its square.
        for (double x : {first - 0.5, last + 1.5})
            for (double yy : {y - 0.5, y + 1.5}) corners.push_back({x, yy});
    }
    if (corners.empty()) return {};

    std::vector<Point> polygon = clip(convexHull(std::move(corners)), box);
    if (polygon.size() < 3 || !reduce(polygon, kMaxOutlineVertices, box) || area(polygon) > 0.9 * box.area())
        return {};
    std::vector<Vec2> outline;
    for (const Point& p : polygon) outline.push_back(inPicture(p, box, rotated));
    return outline;
}

std::vector<Vec2> frameInterior(const Texture2D& texture, const Rect& rect, bool rotated)
{
    const Box box = frameBox(rect, rotated);
    // Whole texels of the frame.
    const TexelRect frame{static_cast<int>(std::ceil(box.left)), static_cast<int>(std::ceil(box.top)),
                          static_cast<int>(std::floor(box.right)), static_cast<int>(std::floor(box.bottom))};
    const TexelRect wholeTexture{0, 0, texture.getPixelsWide(), texture.getPixelsHigh()};
    const long smallest = smallestOpaqueRectangle(frame.area());
    // The texture keeps its own; a frame of part of it looks again while the pixels are there,
    // and afterwards makes do with the part of the texture's it holds.
    std::vector<TexelRect> found;
    if (frame == wholeTexture || texture.getPixels().empty()) {
        const TexelRect part = texture.getOpaqueRect().intersection(frame);
        if (part.area() >= smallest) found.push_back(part);
    } else {
        found = opaqueRectangles(texture.getPixels().data(), texture.getPixelsWide(), texture.getPixelsHigh(), frame,
                                 kMaxInteriorRectangles, smallest);
    }
    std::vector<Vec2> corners;
    for (const TexelRect& r : found) {
        const double left = r.left, top = r.top, right = r.right, bottom = r.bottom;
        for (const Point& p : {Point{left, top}, Point{left, bottom}, Point{right, bottom}, Point{right, top}})
            corners.push_back(inPicture(p, box, rotated));
    }
    return corners;
}

} // namespace engine
