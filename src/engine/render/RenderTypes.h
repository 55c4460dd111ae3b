#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>

namespace engine {

// GL blend factors, by value so nodes can carry them without GL headers.
enum class BlendFactor : std::uint16_t {
    Zero = 0,
    One = 1,
    SrcColor = 0x0300,
    OneMinusSrcColor = 0x0301,
    SrcAlpha = 0x0302,
    OneMinusSrcAlpha = 0x0303,
    DstAlpha = 0x0304,
    OneMinusDstAlpha = 0x0305,
    DstColor = 0x0306,
    OneMinusDstColor = 0x0307,
};

struct BlendFunc {
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    constexpr bool operator==(const BlendFunc&) const = default;

    // Every texture is premultiplied when it is made, so this is the normal blend.
    static const BlendFunc ALPHA_PREMULTIPLIED;
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    static const BlendFunc ADDITIVE;
    static const BlendFunc DISABLE;
};

// One vertex of a textured, coloured triangle: position in world design points, colour
// premultiplied by its alpha, texture coordinates in 0..1 (v = 0 at the top of the texture).
struct Vertex {
    Vec2 position;
    Color4B color;
    float u = 0, v = 0;
};

// Four vertices of a sprite-like quad: top-left, bottom-left, top-right, bottom-right.
struct Quad {
    Vertex tl, bl, tr, br;
};

} // namespace engine
