/*
 * Turns straight-alpha RGBA into premultiplied textures and finds, on demand, the largest opaque
 * rectangle of one. Creation measures opacity before it may drop the pixels, so a texture made
 * without kept pixels still knows whether it is opaque; only the search for a partial rectangle
 * then has nothing to scan.
 */
#include "engine/render/Texture2D.h"

#include "engine/platform/Image.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
std::atomic<std::uint64_t> s_nextId{1};
std::atomic<bool> s_pixelsKept{true};
} // namespace

Texture2D::Texture2D() : _id(s_nextId++) {}

void Texture2D::setPixelsKept(bool kept)
{
    s_pixelsKept = kept;
}

Texture2D::~Texture2D() = default;

Texture2D* Texture2D::createWithImage(const Image& image)
{
    return createWithRGBA(image.getData().data(), image.getWidth(), image.getHeight());
}

Texture2D* Texture2D::createWithRGBA(const std::uint8_t* rgba, int width, int height)
{
    if (!rgba || width <= 0 || height <= 0) return nullptr;
    auto* texture = new Texture2D();
    texture->_width = width;
    texture->_height = height;
    texture->_pixels.resize(static_cast<std::size_t>(width) * height * 4);
    std::uint8_t* out = texture->_pixels.data();
    unsigned leastAlpha = 255;
    for (std::size_t i = 0, n = texture->_pixels.size(); i < n; i += 4) {
        const unsigned a = rgba[i + 3];
        leastAlpha = std::min(leastAlpha, a);
        // Adding 127 before the division rounds to the nearest value: colour 200 at alpha 128
        // gives (25600 + 127) / 255 = 100. At alpha 255 the colour comes out unchanged.
        out[i] = static_cast<std::uint8_t>((rgba[i] * a + 127) / 255);
        out[i + 1] = static_cast<std::uint8_t>((rgba[i + 1] * a + 127) / 255);
        out[i + 2] = static_cast<std::uint8_t>((rgba[i + 2] * a + 127) / 255);
        out[i + 3] = static_cast<std::uint8_t>(a);
    }
    texture->_opaque = leastAlpha == 255;
    if (!s_pixelsKept) texture->releasePixels();
    texture->autorelease();
    return texture;
}

const TexelRect& Texture2D::getOpaqueRect() const
{
    if (!_opaqueRect) {
        const TexelRect whole{0, 0, _width, _height};
        // The empty answer is stored before the search, so a search that finds nothing is not
        // repeated on the next call.
        _opaqueRect = TexelRect{};
        if (_opaque) {
            _opaqueRect = whole;
        } else if (!_pixels.empty()) {
            const std::vector<TexelRect> found =
                opaqueRectangles(_pixels.data(), _width, _height, whole, 1, smallestOpaqueRectangle(whole.area()));
            if (!found.empty()) _opaqueRect = found.front();
        }
    }
    return *_opaqueRect;
}

} // namespace engine
