#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/OpaqueArea.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class Image;

// A picture ready to draw. The pixels are kept in memory, premultiplied by alpha (chosen once
// for every texture), until the GL renderer uploads them on first use; headless runs never
// upload and still know every size. Pixel rows run top to bottom.
class Texture2D : public Ref {
public:
    static Texture2D* createWithImage(const Image& image);
    // `rgba` holds width * height * 4 bytes of straight (not premultiplied) alpha.
    static Texture2D* createWithRGBA(const std::uint8_t* rgba, int width, int height);
    // Whether new pictures keep their pixels for a renderer to upload (the default). A run that
    // draws nothing turns this off: a picture then keeps only its size and whether it is opaque,
    // and sheet frames get no outline or opaque rectangles, so the decoded sheets do not sit in
    // memory for nothing.
    static void setPixelsKept(bool kept);

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    Size getContentSize() const { return Size{static_cast<float>(_width), static_cast<float>(_height)}; }
    // Premultiplied RGBA; empty once uploaded and released by the renderer.
    const std::vector<std::uint8_t>& getPixels() const { return _pixels; }
    void releasePixels() { std::vector<std::uint8_t>().swap(_pixels); }
    // Every pixel has full alpha: the renderer draws such a picture without blending.
    bool isOpaque() const { return _opaque; }
    // The largest rectangle of the picture that shows full alpha however it is filtered
    // (OpaqueArea.h); empty (area 0) when nothing opaque is large enough to hide much; the whole
    // texture when it is opaque. Looked for the first time it is asked while the pixels are in
    // memory, and kept after they have gone to the GPU: a sprite of the picture asks as its
    // frame is made, before its first draw uploads them. Asked first after the upload, it is
    // empty. Pictures that no sprite shows whole (sheets, texts) never pay for the search.
    const TexelRect& getOpaqueRect() const;
    // Bilinear filtering (default) or nearest.
    bool isAntiAlias() const { return _antiAlias; }
    void setAntiAlias(bool on) { _antiAlias = on; }

    // The renderer's handle for this texture; 0 until uploaded. Set by the GL renderer only.
    std::uint32_t getHandle() const { return _handle; }
    void setHandle(std::uint32_t handle) { _handle = handle; }
    // A unique number for batching and caches (never reused within a run).
    std::uint64_t getId() const { return _id; }

    Texture2D();

protected:
    ~Texture2D() override;

private:
    int _width = 0, _height = 0;
    std::vector<std::uint8_t> _pixels;
    bool _antiAlias = true;
    bool _opaque = false;
    mutable std::optional<TexelRect> _opaqueRect;
    std::uint32_t _handle = 0;
    std::uint64_t _id;
};

} // namespace engine
