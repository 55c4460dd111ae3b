/*
 * Finds large rectangles of a picture in which each texel and its direct neighbours have full
 * alpha. A mask marks those texels; the largest marked rectangle is then taken and wiped
 * repeatedly, so results never overlap and come largest first.
 */
#include "engine/render/OpaqueArea.h"

#include <algorithm>

namespace engine {

namespace {

// The largest rectangle of marked cells in a `width` x `height` mask (row after row), by the
// tallest bars standing on each row; area 0 when nothing is marked. In the mask's own cells.
TexelRect largestMarked(const std::vector<std::uint8_t>& mask, int width, int height)
{
    TexelRect best;
    std::vector<int> bars(static_cast<std::size_t>(width) + 1, 0); // a zero bar closes every row
    std::vector<int> rising;
    rising.reserve(static_cast<std::size_t>(width) + 1);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = mask.data() + static_cast<std::size_t>(y) * width;
        // Height of the run of marked cells that ends at this row.
        for (int x = 0; x < width; ++x) bars[static_cast<std::size_t>(x)] = row[x] ? bars[static_cast<std::size_t>(x)] + 1 : 0;
        rising.clear();
        for (int x = 0; x <= width; ++x) {
            const int bar = bars[static_cast<std::size_t>(x)];
            // `rising` holds columns of ever taller bars. A lower or equal bar closes them, each
            // reaching back to the next shorter one. Bars 2, 3, 1 give areas 3 and 4 at the third
            // column, then 3 at the closing zero, so 4 wins.
            while (!rising.empty() && bars[static_cast<std::size_t>(rising.back())] >= bar) {
                const int tall = bars[static_cast<std::size_t>(rising.back())];
                rising.pop_back();
                const int left = rising.empty() ? 0 : rising.back() + 1;
                const TexelRect candidate{left, y + 1 - tall, x, y + 1};
                if (candidate.area() > best.area()) best = candidate;
            }
            rising.push_back(x);
        }
    }
    return best;
}

} // namespace

TexelRect TexelRect::intersection(const TexelRect& other) const
{
    const TexelRect both{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                         std::min(bottom, other.bottom)};
    return both.area() > 0 ? both : TexelRect{};
}

// 256 x 256 gives 65536 / 32 = 2048; 100 x 100 gives 312 and is raised to 1024.
long smallestOpaqueRectangle(long pictureArea) { return std::max(1024L, pictureArea / 32); }

std::vector<TexelRect> opaqueRectangles(const std::uint8_t* rgba, int width, int height, const TexelRect& region,
                                        int count, long smallest)
{
    const TexelRect inside = region.intersection(TexelRect{0, 0, width, height});
    const int w = inside.right - inside.left, h = inside.bottom - inside.top;
    if (!rgba || inside.area() == 0 || inside.area() < smallest || count <= 0) return {};

    // A texel's row of three opaque, then three such rows: separable, so each texel is read a
    // few times rather than nine.
    auto opaqueAt = [&](int x, int y) { return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] == 255; };
    auto rowOfThree = [&](int y, std::vector<std::uint8_t>& out) {
        for (int x = 0; x < w; ++x) {
            const int at = inside.left + x;
            // At the picture's border a texel stands in for its missing neighbour; neighbours
            // outside the region but inside the picture still count.
            out[static_cast<std::size_t>(x)] =
                opaqueAt(std::max(at - 1, 0), y) && opaqueAt(at, y) && opaqueAt(std::min(at + 1, width - 1), y);
        }
    };
    std::vector<std::uint8_t> above(static_cast<std::size_t>(w)), here(static_cast<std::size_t>(w)),
        below(static_cast<std::size_t>(w));
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(w) * h);
    rowOfThree(std::max(inside.top - 1, 0), above);
    rowOfThree(inside.top, here);
    for (int y = 0; y < h; ++y) {
        rowOfThree(std::min(inside.top + y + 1, height - 1), below);
        std::uint8_t* out = mask.data() + static_cast<std::size_t>(y) * w;
        for (int x = 0; x < w; ++x) out[x] = above[static_cast<std::size_t>(x)] & here[static_cast<std::size_t>(x)] & below[static_cast<std::size_t>(x)];
        // Moves the window down a row: `here` becomes `above`, `below` becomes `here`, and the
        // spare buffer is refilled next.
        std::swap(above, here);
        std::swap(here, below);
    }

    std::vector<TexelRect> found;
    while (static_cast<int>(found.size()) < count) {
        const TexelRect r = largestMarked(mask, w, h);
        // Wiping only shrinks the mask, so no later rectangle could be larger. The zero check ends
        // the search when `smallest` is 0 or less.
        if (r.area() < smallest || r.area() == 0) break;
        for (int y = r.top; y < r.bottom; ++y)
            std::fill_n(mask.begin() + static_cast<std::ptrdiff_t>(y) * w + r.left, r.right - r.left, 0);
        // From the mask's cells back to picture coordinates.
        found.push_back({inside.left + r.left, inside.top + r.top, inside.left + r.right, inside.top + r.bottom});
    }
    return found;
}

} // namespace engine
