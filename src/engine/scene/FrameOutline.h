#pragma once

#include "engine/base/Geometry.h"

#include <vector>

namespace engine {

class Texture2D;

// The part of a sprite frame's picture that can show anything: a convex polygon of at most
// kMaxOutlineVertices corners around every texel of the frame that is not fully transparent,
// widened by the half texel that bilinear filtering reaches (texels just outside the frame's
// rectangle count too, as filtering reads them at its edge). Drawing the polygon instead of
// the rectangle leaves out only pixels that would have blended in nothing.
//
// Corners are in the picture's own unit square: x from its left edge (0) to its right (1),
// y from its top (0) to its bottom (1), as the picture shows unrotated. Empty when the polygon
// would spare less than a tenth of the rectangle, or when the texture's pixels have already
// gone to the GPU.
constexpr int kMaxOutlineVertices = 8;
std::vector<Vec2> frameOutline(const Texture2D& texture, const Rect& rect, bool rotated);

// The part of a sprite frame's picture that hides whatever lies beneath it: up to
// kMaxInteriorRectangles rectangles, largest first, where every point shows full alpha however
// the picture is filtered (each texel under them is opaque, and so are its eight neighbours,
// which are all that bilinear filtering reads). Rectangles too small to hide much are left out.
// Four corners per rectangle, in turn around it, in the picture's unit square as above. Empty
// when nothing large enough is opaque. A frame of the whole texture takes the texture's own
// rectangle (Texture2D::getOpaqueRect); so does a frame of part of it once the pixels have gone
// to the GPU, as far as that rectangle reaches into the frame.
constexpr int kMaxInteriorRectangles = 4;
std::vector<Vec2> frameInterior(const Texture2D& texture, const Rect& rect, bool rotated);

} // namespace engine
