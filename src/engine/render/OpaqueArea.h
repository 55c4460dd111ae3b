#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A rectangle of whole texels: left and top inclusive, right and bottom exclusive, rows
// counted from the top of the texture.
struct TexelRect {
    int left = 0, top = 0, right = 0, bottom = 0;

    long area() const { return right > left && bottom > top ? static_cast<long>(right - left) * (bottom - top) : 0; }
    bool operator==(const TexelRect&) const = default;
    // The part inside both; empty (area 0) when they do not meet.
    TexelRect intersection(const TexelRect& other) const;
};

// The opaque part of a picture: rectangles of `region` in which every point shows full alpha
// however the picture is filtered. Each texel under them is opaque and so are its eight
// neighbours, which are all that bilinear filtering reads; past the texture's edge filtering
// repeats the edge texel. At most `count` rectangles, largest first, that do not overlap, each
// of at least `smallest` texels. `rgba` is the texture's `width` x `height` texels, four bytes
// each, rows from the top.
//
// Cost: a few passes over the region's texels, about 16 ms for a 2048 x 2048 texture.
std::vector<TexelRect> opaqueRectangles(const std::uint8_t* rgba, int width, int height, const TexelRect& region,
                                        int count, long smallest);

// Rectangles smaller than this hide too little to be worth their two triangles: 32 x 32
// texels, or a thirty-second of the picture, whichever is larger. llvmpipe sets up an opaque
// rectangle's triangles at about the cost of a sprite's own, whatever their size; 64 x 64
// sprites given their slivers beside the largest rectangle as well drew 1,000 of them 13 %
// slower, while the room's fish, whose second rectangles are large, hide 15 % more with them.
long smallestOpaqueRectangle(long pictureArea);

} // namespace engine
