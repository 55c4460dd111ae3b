/*
 * Shows one picture, a rectangle of a texture described by the current sprite frame, as a node.
 * The setters that change the picture end in setSpriteFrame(), which also sizes the node. When
 * drawn, getLocalQuad() supplies corners, texture coordinates and colour, and draw() transforms
 * them. It then narrows the quad to the frame's outline where canDrawOutline() allows, and hands
 * the renderer that shape along with the part known to be opaque.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/FrameOutline.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

namespace engine {

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& fileName)
{
    Sprite* sprite = create();
    // If no texture comes back, setTexture() ignores the null and the caller still gets a sprite,
    // just one that draws no picture.
    sprite->setTexture(TextureCache::getInstance()->addImage(fileName));
    return sprite;
}

Sprite* Sprite::create(const std::string& fileName, const Rect& rect)
{
    Sprite* sprite = create();
    if (Texture2D* texture = TextureCache::getInstance()->addImage(fileName))
        sprite->setSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    Sprite* sprite = create();
    sprite->setTexture(texture);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    Sprite* sprite = create();
    if (texture) sprite->setSpriteFrame(SpriteFrame::createWithTexture(texture, rect, rotated));
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    // A null frame gives no sprite at all, unlike a null texture in the factories above, which
    // gives an empty one.
    if (!frame) return nullptr;
    return createAutoreleased<Sprite>(frame);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName)
{
    Sprite* sprite = create();
    sprite->setSpriteFrame(frameName);
    return sprite;
}

bool Sprite::init()
{
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Sprite::init(SpriteFrame* frame)
{
    init();
    setSpriteFrame(frame);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    _spriteFrame = frame;
    // The box takes the original size rather than the trimmed rectangle's; getLocalQuad() places
    // the trimmed picture inside it. A null frame removes the picture but keeps the old size.
    if (frame) setContentSize(frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName)
{
    // When the cache has no such frame, the current picture stays.
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName)) setSpriteFrame(frame);
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const
{
    if (!frame || !_spriteFrame) return false;
    // Comparing pointers is not enough, since setTexture() and setTextureRect() create a frame on
    // each call, so the pictures are compared as well.
    return frame == _spriteFrame.get() || frame->showsSamePicture(*_spriteFrame);
}

void Sprite::setTexture(Texture2D* texture)
{
    // Null keeps the current picture; it does not clear it.
    if (!texture) return;
    setSpriteFrame(SpriteFrame::createWithTexture(texture, Rect{Vec2::ZERO, texture->getContentSize()}));
}

Texture2D* Sprite::getTexture() const { return _spriteFrame ? _spriteFrame->getTexture() : nullptr; }

void Sprite::setTextureRect(const Rect& rect, bool rotated)
{
    // The texture comes from the current frame, so this does nothing on a sprite that has no
    // picture yet.
    if (Texture2D* texture = getTexture()) setSpriteFrame(SpriteFrame::createWithTexture(texture, rect, rotated));
}

const Rect& Sprite::getTextureRect() const { return _spriteFrame ? _spriteFrame->getRect() : Rect::ZERO; }

Quad Sprite::getLocalQuad() const
{
    Quad quad;
    Texture2D* texture = getTexture();
    if (!texture) return quad;
    const SpriteFrame& frame = *_spriteFrame;
    const Rect& rect = frame.getRect();
    const Size box = getContentSize();

    // The trimmed picture, centred on the middle of the box moved by the offset (y up); a flip
    // mirrors the offset with the picture.
    const Vec2 offset{_flippedX ? -frame.getOffset().x : frame.getOffset().x,
                      _flippedY ? -frame.getOffset().y : frame.getOffset().y};
    // With a box 100 wide, a picture 60 wide and an offset of 10, x runs from 30 to 90; flipped,
    // the offset is -10 and x runs from 10 to 70. The size comes from the rect, so changing the
    // content size moves the picture without stretching it.
    const float x0 = box.width / 2 + offset.x - rect.size.width / 2;
    const float y0 = box.height / 2 + offset.y - rect.size.height / 2;
    const float x1 = x0 + rect.size.width, y1 = y0 + rect.size.height;
    quad.tl.position = {x0, y1};
    quad.bl.position = {x0, y0};
    quad.tr.position = {x1, y1};
    quad.br.position = {x1, y0};

    // Texture coordinates of the picture's corners; v grows downwards like the texture rows.
    const float tw = static_cast<float>(texture->getPixelsWide());
    const float th = static_cast<float>(texture->getPixelsHigh());
    const float left = rect.origin.x / tw, top = rect.origin.y / th;
    if (frame.isRotated()) {
        // Stored turned clockwise: the picture's top edge runs down the atlas rect's right side.
        const float right = (rect.origin.x + rect.size.height) / tw;
        // The rect keeps the upright size, so width and height trade places in the atlas: a 60 by
        // 40 picture at (10, 20) covers x 10 to 50 and y 20 to 80.
        const float bottom = (rect.origin.y + rect.size.width) / th;
        quad.tl.u = right, quad.tl.v = top;
        quad.tr.u = right, quad.tr.v = bottom;
        quad.br.u = left, quad.br.v = bottom;
        quad.bl.u = left, quad.bl.v = top;
    } else {
        const float right = (rect.origin.x + rect.size.width) / tw;
        const float bottom = (rect.origin.y + rect.size.height) / th;
        quad.tl.u = left, quad.tl.v = top;
        quad.tr.u = right, quad.tr.v = top;
        quad.br.u = right, quad.br.v = bottom;
        quad.bl.u = left, quad.bl.v = bottom;
    }
    // A flip exchanges texture coordinates and leaves positions alone, so tl stays the top-left
    // corner of the node's space. The two flips can be combined.
    auto swapUV = [](Vertex& a, Vertex& b) {
        std::swap(a.u, b.u);
        std::swap(a.v, b.v);
    };
    if (_flippedX) swapUV(quad.tl, quad.tr), swapUV(quad.bl, quad.br);
    if (_flippedY) swapUV(quad.tl, quad.bl), swapUV(quad.tr, quad.br);

    const unsigned opacity = getDisplayedOpacity();
    const Color3B& c = getDisplayedColor();
    // The colour is multiplied by the opacity here, and the opacity also goes into alpha: a
    // channel of 200 at opacity 128 becomes 100.
    const Color4B color{static_cast<unsigned char>(c.r * opacity / 255), static_cast<unsigned char>(c.g * opacity / 255),
                        static_cast<unsigned char>(c.b * opacity / 255), static_cast<unsigned char>(opacity)};
    quad.tl.color = quad.bl.color = quad.tr.color = quad.br.color = color;
    return quad;
}

// Needs a sprite frame; draw() calls it only after finding a texture, which implies one.
bool Sprite::canDrawOutline(const Renderer& renderer) const
{
    // What the outline leaves out is transparent: the built-in programs turn it into a zero
    // source, which these blends add nothing from and which leaves the destination as it was.
    const BlendFactor dst = _blendFunc.dst;
    const std::size_t corners = _spriteFrame->getOutline().size();
    // Fewer than three corners make no area, and more than the maximum would overrun the fixed
    // arrays in draw(). A program of the sprite's own need not turn transparent parts into a zero
    // source, so it gets the whole quad.
    return corners >= 3 && corners <= static_cast<std::size_t>(kMaxOutlineVertices) && !_program && !renderer.isMarkingStencilByShape() &&
           (dst == BlendFactor::One || dst == BlendFactor::OneMinusSrcAlpha || dst == BlendFactor::OneMinusSrcColor);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform)
{
    Node::draw(renderer, transform);
    Texture2D* texture = getTexture();
    if (!texture) return;
    Quad quad = getLocalQuad();
    // The corners are transformed first, so the points that pointOfPicture() derives from them
    // need no transform of their own.
    for (Vertex* v : {&quad.tl, &quad.bl, &quad.tr, &quad.br}) v->position = transform.apply(v->position);
    // Position and texture coordinates are both affine across the quad, so a point of the
    // picture's unit square takes them from the corners; a flip mirrors where it shows.
    auto pointOfPicture = [&](const Vec2& p) {
        // The quad's texture coordinates are already swapped by a flip, so the position is
        // mirrored to match. Flipped in x, a point at 0.25 lands 0.75 of the way across and still
        // gets the texture coordinate a quarter into the picture.
        const float across = _flippedX ? 1 - p.x : p.x;
        const float down = _flippedY ? 1 - p.y : p.y;
        Vertex v;
        v.position = quad.tl.position + (quad.tr.position - quad.tl.position) * across +
                     (quad.bl.position - quad.tl.position) * down;
        v.u = quad.tl.u + (quad.tr.u - quad.tl.u) * across + (quad.bl.u - quad.tl.u) * down;
        v.v = quad.tl.v + (quad.tr.v - quad.tl.v) * across + (quad.bl.v - quad.tl.v) * down;
        v.color = quad.tl.color;
        return v;
    };

    // Two triangles over corners in the order tl, bl, tr, br, sharing the diagonal from bl to tr
    // and winding the same way.
    static const std::uint16_t kQuadIndices[6] = {0, 1, 2, 3, 2, 1};
    // These arrays, like the interior ones below, live only until draw() returns, so the renderer
    // must not keep pointers to them.
    Vertex shapeVertices[kMaxOutlineVertices] = {quad.tl, quad.bl, quad.tr, quad.br};
    std::uint16_t outlineIndices[3 * (kMaxOutlineVertices - 2)];
    Triangles shape{shapeVertices, 4, kQuadIndices, 6};
    if (canDrawOutline(renderer)) {
        const std::vector<Vec2>& outline = _spriteFrame->getOutline();
        const std::size_t count = outline.size();
        for (std::size_t i = 0; i < count; ++i) shapeVertices[i] = pointOfPicture(outline[i]);
        // A fan around corner 0: five corners give (0, 1, 2), (0, 2, 3) and (0, 3, 4), which is
        // count - 2 triangles. It covers the outline exactly only if the outline is convex.
        for (std::size_t i = 1; i + 1 < count; ++i) {
            outlineIndices[3 * (i - 1)] = 0;
            outlineIndices[3 * (i - 1) + 1] = static_cast<std::uint16_t>(i);
            outlineIndices[3 * (i - 1) + 2] = static_cast<std::uint16_t>(i + 1);
        }
        shape = Triangles{shapeVertices, count, outlineIndices, 3 * (count - 2)};
    }

    // The part that hides what lies beneath: all of it for an opaque picture, else the
    // frame's opaque rectangles, and nothing through a program of its own or at less than
    // full opacity.
    Vertex interiorVertices[4 * kMaxInteriorRectangles];
    std::uint16_t interiorIndices[6 * kMaxInteriorRectangles];
    Triangles opaque;
    if (!_program && quad.tl.color.a == 255) {
        const std::vector<Vec2>& interior = _spriteFrame->getInterior();
        if (texture->isOpaque()) {
            // Taken after the outline step, so it matches the shape really drawn.
            opaque = shape;
        } else if (!interior.empty() && interior.size() <= std::size(interiorVertices)) {
            // Four points make one rectangle. If there are too many for the array, the opaque part
            // stays empty and the picture is drawn all the same.
            for (std::size_t i = 0; i < interior.size(); ++i) interiorVertices[i] = pointOfPicture(interior[i]);
            for (std::size_t r = 0; r < interior.size() / 4; ++r) {
                const auto first = static_cast<std::uint16_t>(4 * r);
                // Here the corners go round the rectangle, unlike the quad's order, so both
                // triangles start at the first corner: the second rectangle gives 4, 5, 6 and 4,
                // 6, 7.
                const std::uint16_t corners[6] = {first, static_cast<std::uint16_t>(first + 1),
                                                  static_cast<std::uint16_t>(first + 2), first,
                                                  static_cast<std::uint16_t>(first + 2),
                                                  static_cast<std::uint16_t>(first + 3)};
                std::copy(std::begin(corners), std::end(corners), interiorIndices + 6 * r);
            }
            opaque = Triangles{interiorVertices, interior.size(), interiorIndices, interior.size() / 4 * 6};
        }
    }
    renderer.drawTriangles(texture, _program.get(), _blendFunc, shape, opaque);
}

} // namespace engine
