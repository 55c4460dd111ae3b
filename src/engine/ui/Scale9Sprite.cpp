/*
 * Turns a sprite frame into at most nine textured quads that fill the content box. Each axis is
 * first cut into cells, one or three, that pair a stretch of the picture with a stretch of the
 * box. getLocalQuads crops every cell to the part the trimmed frame covers and maps its corners
 * into the box and the texture; draw then transforms the corners and sends them in one call. The
 * quads are built anew at each draw, so the setters just store their values.
 */
#include "engine/ui/Scale9Sprite.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>

namespace engine::ui {

namespace {

// Cut positions of one axis: picture coordinates and where each lands in the content box.
struct Cuts {
    // Cell i runs from entry i to entry i + 1, in both arrays.
    std::array<float, 4> picture;
    std::array<float, 4> box;
    // With a single cell, the last two entries of each array are filler and must not be read.
    int cells;
};

// `low` and `high` are the caps' lengths in the picture; `length` the box's.
Cuts sliceAxis(float picture, float low, float high, float length)
{
    // The low cap takes its length first and the high cap gets at most what is left, so the cuts
    // never run backwards: caps of 20 and 20 in a picture of 30 become 20 and 10.
    low = std::clamp(low, 0.f, picture);
    high = std::clamp(high, 0.f, picture - low);
    if (low + high > length && low + high > 0) {
        // Caps of 10 and 30 in a box of 20 are halved, giving box cuts 0, 5, 5, 20. The centre
        // cell has no length left and is skipped when the quads are built.
        const float shrink = length / (low + high);
        return {{0, low, picture - high, picture}, {0, low * shrink, low * shrink, length}, 3};
    }
    // A picture of 30 with caps of 10 in a box of 100 has box cuts 0, 10, 90, 100, so the middle
    // 10 stretch to 80.
    return {{0, low, picture - high, picture}, {0, low, length - high, length}, 3};
}

Cuts stretchAxis(float picture, float length) { return {{0, picture, 0, 0}, {0, length, 0, 0}, 1}; }

float mapCut(const Cuts& cuts, int cell, float p)
{
    const float from = cuts.picture[cell], to = cuts.picture[cell + 1];
    // An empty cell gives share 0 instead of dividing by zero. With the picture cuts 0, 10, 20, 30
    // and box cuts 0, 10, 90, 100, point 15 of cell 1 is halfway and lands on 50.
    const float share = to > from ? (p - from) / (to - from) : 0;
    return cuts.box[cell] + share * (cuts.box[cell + 1] - cuts.box[cell]);
}

} // namespace

Scale9Sprite* Scale9Sprite::create() { return createAutoreleased<Scale9Sprite>(); }

Scale9Sprite* Scale9Sprite::create(const std::string& fileName, const Rect& capInsets)
{
    Scale9Sprite* sprite = create();
    sprite->setCapInsets(capInsets);
    sprite->setPicture(fileName, TextureResType::LOCAL);
    return sprite;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets)
{
    Scale9Sprite* sprite = create();
    sprite->setCapInsets(capInsets);
    sprite->setPicture(frameName, TextureResType::PLIST);
    return sprite;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets)
{
    Scale9Sprite* sprite = create();
    sprite->setCapInsets(capInsets);
    sprite->setSpriteFrame(frame);
    return sprite;
}

bool Scale9Sprite::init()
{
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Scale9Sprite::setPicture(const std::string& name, TextureResType type)
{
    // An unknown name yields a null frame, which also clears the picture shown before.
    SpriteFrame* frame = findPicture(name, type);
    setSpriteFrame(frame);
    return frame != nullptr;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame)
{
    _frame = frame;
    if (frame && getContentSize() == Size::ZERO) setContentSize(frame->getOriginalSize());
}

Texture2D* Scale9Sprite::getTexture() const { return _frame ? _frame->getTexture() : nullptr; }

Size Scale9Sprite::getOriginalSize() const { return _frame ? _frame->getOriginalSize() : Size::ZERO; }

std::vector<Quad> Scale9Sprite::getLocalQuads() const
{
    std::vector<Quad> quads;
    Texture2D* texture = getTexture();
    if (!texture) return quads;
    const SpriteFrame& frame = *_frame;
    const Rect& rect = frame.getRect();
    const Size picture = frame.getOriginalSize();
    const Size box = getContentSize();

    // Picture coordinates run from its top-left corner, x right and y down, like the insets.
    Cuts columns = stretchAxis(picture.width, box.width);
    Cuts rows = stretchAxis(picture.height, box.height);
    if (_renderingType == RenderingType::SLICE) {
        // Works on a copy, so stored zero insets stay zero and the thirds are taken afresh from
        // each new picture.
        Rect insets = _capInsets;
        if (insets == Rect::ZERO) insets = Rect{picture.width / 3, picture.height / 3, picture.width / 3, picture.height / 3};
        // The insets give a rectangle, while sliceAxis wants cap lengths: in a picture 90 wide,
        // insets from x 20 to 60 make caps of 20 and 30.
        columns = sliceAxis(picture.width, insets.getMinX(), picture.width - insets.getMaxX(), box.width);
        rows = sliceAxis(picture.height, insets.getMinY(), picture.height - insets.getMaxY(), box.height);
    }

    // Where the trimmed picture lies in the untrimmed one (the offset counts y up).
    const float trimLeft = (picture.width - rect.size.width) / 2 + frame.getOffset().x;
    // The offset is subtracted because picture y runs down. A part 60 high in a picture 100 high,
    // offset 5 upwards, starts at 20 - 5 = 15 and ends at 75.
    const float trimTop = (picture.height - rect.size.height) / 2 - frame.getOffset().y;
    const float tw = static_cast<float>(texture->getPixelsWide());
    const float th = static_cast<float>(texture->getPixelsHigh());

    const unsigned opacity = getDisplayedOpacity();
    const Color3B& c = getDisplayedColor();
    // Channels are multiplied by the opacity to suit the default premultiplied blending: 200 at
    // opacity 128 becomes 100.
    const Color4B color{static_cast<unsigned char>(c.r * opacity / 255), static_cast<unsigned char>(c.g * opacity / 255),
                        static_cast<unsigned char>(c.b * opacity / 255), static_cast<unsigned char>(opacity)};

    // A vertex at picture point (px, py) of the cell (column, row).
    auto vertex = [&](int column, int row, float px, float py) {
        Vertex v;
        // Box rows are counted from the top, so y is flipped for the node's space. Neighbouring
        // cells share their cut, so their quads meet without a gap.
        v.position = {mapCut(columns, column, px), box.height - mapCut(rows, row, py)};
        const float lx = px - trimLeft, ly = py - trimTop;
        // The rectangle keeps the upright size even for a turned frame. With origin (10, 20) and
        // size 60 by 40, the picture's top-left corner is read at (50, 20), its bottom-left at
        // (10, 20) and its top-right at (50, 80).
        if (frame.isRotated()) {
            // Stored turned clockwise: picture x runs down the texture, picture y runs left.
            v.u = (rect.origin.x + rect.size.height - ly) / tw;
            v.v = (rect.origin.y + lx) / th;
        } else {
            v.u = (rect.origin.x + lx) / tw;
            v.v = (rect.origin.y + ly) / th;
        }
        v.color = color;
        return v;
    };

    for (int row = 0; row < rows.cells; ++row) {
        for (int column = 0; column < columns.cells; ++column) {
            // The part of this cell that the trimmed picture covers.
            const float left = std::max(columns.picture[column], trimLeft);
            const float right = std::min(columns.picture[column + 1], trimLeft + rect.size.width);
            const float top = std::max(rows.picture[row], trimTop);
            const float bottom = std::min(rows.picture[row + 1], trimTop + rect.size.height);
            // The cell lies wholly in the trimmed-off margin, so it has no pixels to show.
            if (right <= left || bottom <= top) continue;
            // Drops cells squeezed to nothing in the box, such as the centre between shrunken
            // caps.
            if (columns.box[column + 1] <= columns.box[column] || rows.box[row + 1] <= rows.box[row]) continue;
            quads.push_back(Quad{vertex(column, row, left, top), vertex(column, row, left, bottom),
                                 vertex(column, row, right, top), vertex(column, row, right, bottom)});
        }
    }
    return quads;
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& transform)
{
    Node::draw(renderer, transform);
    std::vector<Quad> quads = getLocalQuads();
    if (quads.empty()) return;
    // The vector is this call's own copy, so the corners can be transformed in place.
    for (Quad& quad : quads)
        for (Vertex* v : {&quad.tl, &quad.bl, &quad.tr, &quad.br}) v->position = transform.apply(v->position);
    renderer.drawQuads(getTexture(), nullptr, _blend, quads.data(), quads.size());
}

} // namespace engine::ui
