/*
 * Breaks a string into lines, measures and aligns them, and draws them either as one rasterised
 * TrueType texture or as quads cut from bitmap font pages. Setters that affect layout end in
 * relayout(), which rebuilds the lines, their widths, the content size and, for a bitmap font, the
 * glyph quads. For TrueType it only marks the texture as stale, and the pixels are made when
 * getTexture() is next called, usually from draw(). The cached geometry stays in the node's own
 * space, so draw() only applies the world transform and the tint.
 */
#include "engine/scene/Label.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/BitmapFont.h"
#include "engine/scene/TrueTypeFont.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {

namespace {

const char* const kSystemFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The code point that starts at `text[i]` and its length in bytes; a malformed sequence
// counts as one byte of U+FFFD so that text cut between bytes still lays out.
char32_t decodeUtf8(const std::string& text, std::size_t i, std::size_t* length)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    *length = 1;
    if (lead < 0x80) return lead;
    // Number of continuation bytes announced by the lead byte. A stray continuation byte or an
    // invalid lead gives 0 and falls into the malformed case below.
    const int extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 0;
    if (extra == 0 || i + extra >= text.size()) return 0xFFFD;
    // Masks off the length bits, leaving 5, 4 or 3 payload bits for 1, 2 or 3 further bytes. Bytes
    // C3 A9 give 3, then (3 << 6) | 0x29 = 0xE9.
    char32_t cp = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        // The length is still 1 here, so the caller resumes at the very next byte and a valid
        // character after a broken lead is not swallowed.
        if ((next & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (next & 0x3F);
    }
    *length = static_cast<std::size_t>(extra) + 1;
    return cp;
}

using Measure = std::function<float(const std::string&)>;

// Splits a word too long for any line between characters; the last piece is returned to
// start the next line.
std::string breakWord(const std::string& word, float maxWidth, const Measure& measure, std::vector<std::string>& out)
{
    std::string piece;
    for (std::size_t i = 0, length = 0; i < word.size(); i += length) {
        decodeUtf8(word, i, &length);
        const std::string character = word.substr(i, length);
        // The empty check lets a character wider than the line stand on a line of its own, rather
        // than pushing empty pieces. With characters 10 wide and a limit of 25, "abcde" pushes
        // "ab" and "cd" and returns "e".
        if (!piece.empty() && measure(piece + character) > maxWidth) {
            out.push_back(piece);
            piece.clear();
        }
        piece += character;
    }
    return piece;
}

// Greedy wrapping at spaces; the space where a line breaks is dropped.
std::vector<std::string> wrapText(const std::string& text, float maxWidth, const Measure& measure)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t newline = text.find('\n', start);
        const std::string paragraph = text.substr(start, newline == std::string::npos ? std::string::npos : newline - start);
        // A limit of 0 means no wrapping: only the newlines in the text split it.
        if (maxWidth <= 0) {
            lines.push_back(paragraph);
        } else {
            std::string line;
            // Kept apart from line.empty(), because a line may have started with an empty word: "
            // a" gives "" and then "a", and the leading space must survive the joining.
            bool lineStarted = false;
            std::size_t wordStart = 0;
            // The <= lets an empty paragraph, or the empty word after a trailing space, take one
            // turn. Since wordStart becomes space + 1, the last word moves it past the size and
            // ends the loop.
            while (wordStart <= paragraph.size()) {
                const std::size_t space = std::min(paragraph.find(' ', wordStart), paragraph.size());
                const std::string word = paragraph.substr(wordStart, space - wordStart);
                wordStart = space + 1;
                const std::string candidate = lineStarted ? line + " " + word : word;
                if (measure(candidate) <= maxWidth) {
                    line = candidate;
                    lineStarted = true;
                    continue;
                }
                if (lineStarted) lines.push_back(line);
                // The word that did not fit opens the next line. If it is too wide even alone,
                // breakWord pushes its full pieces and the remainder stays open, so following
                // words can still join it.
                line = measure(word) <= maxWidth ? word : breakWord(word, maxWidth, measure, lines);
                lineStarted = true;
            }
            // Runs for an empty paragraph too, so blank lines and a trailing newline keep their
            // height in the layout.
            lines.push_back(line);
        }
        if (newline == std::string::npos) break;
        start = newline + 1;
    }
    return lines;
}

// Walks the glyphs of one line as the BMFont layout rules place them: kerning with the
// previous glyph first, then the glyph at the pen, then the advance. Characters the font
// lacks are skipped. Returns the pen's final x.
float forEachGlyph(const BitmapFont& font, const std::string& line,
                   const std::function<void(const BitmapFont::Glyph&, float penX)>& visit)
{
    float penX = 0;
    char32_t previous = 0;
    for (std::size_t i = 0, length = 0; i < line.size(); i += length) {
        const char32_t cp = decodeUtf8(line, i, &length);
        const BitmapFont::Glyph* glyph = font.getGlyph(cp);
        // Leaves `previous` alone, so the glyphs on either side of a skipped character are kerned
        // as neighbours.
        if (!glyph) continue;
        if (previous) penX += static_cast<float>(font.getKerning(previous, cp));
        if (visit) visit(*glyph, penX);
        penX += static_cast<float>(glyph->xadvance);
        previous = cp;
    }
    return penX;
}

Color4B premultipliedTint(const Color3B& color, unsigned char opacity)
{
    // Adding 127 rounds to nearest instead of down: 3 at opacity 128 is 384 / 255 = 1.51 and
    // becomes 2.
    auto scale = [opacity](unsigned char c) { return static_cast<unsigned char>((c * opacity + 127) / 255); };
    return Color4B{scale(color.r), scale(color.g), scale(color.b), opacity};
}

Vertex worldVertex(const AffineTransform& transform, float x, float y, float u, float v, const Color4B& color)
{
    Vertex vertex;
    vertex.position = transform.apply(Vec2{x, y});
    vertex.color = color;
    vertex.u = u;
    vertex.v = v;
    return vertex;
}

} // namespace

Label* Label::create() { return createAutoreleased<Label>(); }

Label* Label::createLaidOut(const std::string& text, TextHAlignment hAlign, TextVAlignment vAlign,
                            const Size& dimensions, float maxLineWidth)
{
    // Fills the fields directly instead of through the setters, which would lay out again each
    // time. Nothing is laid out until the caller sets a font, so every factory must do that
    // afterwards.
    Label* label = create();
    label->_hAlign = hAlign;
    label->_vAlign = vAlign;
    label->_dimensions = dimensions;
    label->_maxLineWidth = maxLineWidth;
    label->_text = text;
    return label;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign)
{
    Label* label = createLaidOut(text, hAlign, vAlign, dimensions, 0);
    label->setTTFConfig(TTFConfig{fontFile, fontSize});
    return label;
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlign,
                            float maxLineWidth)
{
    Label* label = createLaidOut(text, hAlign, TextVAlignment::TOP, Size::ZERO, maxLineWidth);
    label->setTTFConfig(config);
    return label;
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlign,
                               float maxLineWidth)
{
    Label* label = createLaidOut(text, hAlign, TextVAlignment::TOP, Size::ZERO, maxLineWidth);
    label->setBMFontFilePath(fntFile);
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign)
{
    // The name counts only if it is the path of an existing file; any other name falls back to the
    // default font file.
    const bool isFile = !fontName.empty() && FileUtils::getInstance()->isFileExist(fontName);
    return createWithTTF(text, isFile ? fontName : kSystemFontFile, fontSize, dimensions, hAlign, vAlign);
}

bool Label::init()
{
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

Label::~Label() = default;

void Label::setString(const std::string& text)
{
    if (text == _text) return;
    _text = text;
    relayout();
}

void Label::setTTFConfig(const TTFConfig& config)
{
    _ttfConfig = config;
    _kind = FontKind::TrueType;
    // If no font comes back, relayout() and the measuring methods treat the label as having none:
    // it keeps its set dimensions and shows no text.
    _ttf = TrueTypeFont::get(config.fontFilePath, config.fontSize);
    _bmFont = nullptr;
    _pages.clear();
    relayout();
}

void Label::setSystemFontSize(float size)
{
    if (size == _ttfConfig.fontSize) return;
    setTTFConfig(TTFConfig{_ttfConfig.fontFilePath.empty() ? kSystemFontFile : _ttfConfig.fontFilePath, size});
}

void Label::setBMFontFilePath(const std::string& fntFile)
{
    _bmFontFile = fntFile;
    _kind = FontKind::Bitmap;
    // Must be cleared, because measure(), getLineHeight() and relayout() look at _ttf first and
    // would go on using the old font.
    _ttf = nullptr;
    _bmFont = BitmapFont::get(fntFile);
    _pages.clear();
    if (_bmFont)
        for (const std::string& page : _bmFont->getPageFiles()) _pages.emplace_back(TextureCache::getInstance()->addImage(page));
    relayout();
}

float Label::getLineHeight() const
{
    if (_ttf) return static_cast<float>(_ttf->getLineSkip());
    if (_bmFont) return static_cast<float>(_bmFont->getLineHeight());
    return 0;
}

void Label::setTextColor(const Color4B& color)
{
    if (color == _textColor) return;
    _textColor = color;
    // Colour does not change any measurement, so redrawing the pixels is enough and the lines stay
    // as they are.
    _textureDirty = true;
}

void Label::enableOutline(const Color4B& color, int width)
{
    // Clamped before the comparison, so a negative width on a label without an outline counts as
    // no change. The width needs a full relayout because it narrows the wrapping and enlarges the
    // text box.
    width = std::max(width, 0);
    if (color == _outlineColor && width == _outlineWidth) return;
    _outlineColor = color;
    _outlineWidth = width;
    relayout();
}

void Label::setAlignment(TextHAlignment hAlign) { setAlignment(hAlign, _vAlign); }

void Label::setAlignment(TextHAlignment hAlign, TextVAlignment vAlign)
{
    if (hAlign == _hAlign && vAlign == _vAlign) return;
    _hAlign = hAlign;
    _vAlign = vAlign;
    relayout();
}

void Label::setDimensions(float width, float height)
{
    // Zero on an axis means that the text decides the size there. A positive width also takes
    // precedence over the maximum line width when wrapping.
    const Size dimensions{std::max(width, 0.f), std::max(height, 0.f)};
    if (dimensions == _dimensions) return;
    _dimensions = dimensions;
    relayout();
}

void Label::setMaxLineWidth(float width)
{
    width = std::max(width, 0.f);
    if (width == _maxLineWidth) return;
    _maxLineWidth = width;
    relayout();
}

float Label::measure(const std::string& text) const
{
    // Excludes the outline; relayout() adds it to each line's width and wrapWidth() subtracts it
    // from the limit.
    if (_ttf) return static_cast<float>(_ttf->measure(text));
    if (_bmFont) return forEachGlyph(*_bmFont, text, nullptr);
    return 0;
}

float Label::wrapWidth() const
{
    const float width = _dimensions.width > 0 ? _dimensions.width : _maxLineWidth;
    if (width <= 0) return 0;
    // The outline must stay inside the box too; a line always has room for one character.
    return std::max(width - (_ttf ? 2.f * _outlineWidth : 0.f), 1.f);
}

float Label::alignOffset(float lineWidth, float boxWidth) const
{
    switch (_hAlign) {
    case TextHAlignment::LEFT: return 0;
    case TextHAlignment::CENTER: return std::floor((boxWidth - lineWidth) / 2);
    case TextHAlignment::RIGHT: return boxWidth - lineWidth;
    }
    return 0;
}

void Label::relayout()
{
    _lines.clear();
    _lineWidths.clear();
    _glyphQuads.clear();
    _textureDirty = true;
    // Without text or a font there are no lines to place, and getTexture() will yield null because
    // _lines is empty.
    if (_text.empty() || (!_ttf && !_bmFont)) {
        setContentSize(_dimensions);
        return;
    }

    _lines = wrapText(_text, wrapWidth(), [this](const std::string& s) { return measure(s); });
    const float pad = _ttf ? static_cast<float>(_outlineWidth) : 0.f;
    float textWidth = 0;
    for (const std::string& line : _lines) {
        _lineWidths.push_back(measure(line) + 2 * pad);
        textWidth = std::max(textWidth, _lineWidths.back());
    }
    const auto lineCount = static_cast<float>(_lines.size());
    // The last line counts with the font's height rather than the line skip. Three lines with skip
    // 20, height 18 and outline 2 take 2 * 20 + 18 + 4 = 62.
    const float textHeight = _ttf ? (lineCount - 1) * _ttf->getLineSkip() + _ttf->getHeight() + 2 * pad
                                  : lineCount * _bmFont->getLineHeight();
    const Size box{_dimensions.width > 0 ? _dimensions.width : textWidth,
                   _dimensions.height > 0 ? _dimensions.height : textHeight};
    setContentSize(box);

    float textBottom = 0;
    switch (_vAlign) {
    // y grows upwards, so top alignment leaves the spare height below: text 62 high in a box of
    // 100 starts at 38. Text taller than the box gets a negative bottom and runs out below it.
    case TextVAlignment::TOP: textBottom = box.height - textHeight; break;
    case TextVAlignment::CENTER: textBottom = std::floor((box.height - textHeight) / 2); break;
    case TextVAlignment::BOTTOM: textBottom = 0; break;
    }
    if (_ttf) _textureOrigin = Vec2{0, textBottom};
    else layoutGlyphs(box.width, textBottom + textHeight);
}

void Label::layoutGlyphs(float boxWidth, float textTop)
{
    const float scaleW = static_cast<float>(_bmFont->getScaleW()), scaleH = static_cast<float>(_bmFont->getScaleH());
    for (std::size_t i = 0; i < _lines.size(); ++i) {
        const float lineTop = textTop - static_cast<float>(i) * _bmFont->getLineHeight();
        const float lineLeft = alignOffset(_lineWidths[i], boxWidth);
        forEachGlyph(*_bmFont, _lines[i], [&](const BitmapFont::Glyph& g, float penX) {
            // Blank glyphs such as a space need no quad; forEachGlyph still advances the pen after
            // this return.
            if (g.width <= 0 || g.height <= 0) return;
            // The font's yoffset counts down from the top of the line while node space counts up,
            // hence the subtraction.
            const float left = lineLeft + penX + g.xoffset, top = lineTop - g.yoffset;
            const float right = left + g.width, bottom = top - g.height;
            const float u0 = g.x / scaleW, v0 = g.y / scaleH;
            const float u1 = (g.x + g.width) / scaleW, v1 = (g.y + g.height) / scaleH;
            GlyphQuad glyph{g.page, {}};
            // White is only a placeholder, as draw() overwrites the colour of each vertex with the
            // current tint.
            glyph.quad.tl = Vertex{Vec2{left, top}, Color4B::WHITE, u0, v0};
            glyph.quad.bl = Vertex{Vec2{left, bottom}, Color4B::WHITE, u0, v1};
            glyph.quad.tr = Vertex{Vec2{right, top}, Color4B::WHITE, u1, v0};
            glyph.quad.br = Vertex{Vec2{right, bottom}, Color4B::WHITE, u1, v1};
            _glyphQuads.push_back(glyph);
        });
    }
}

void Label::renderTexture()
{
    // Cleared before the early returns, so a label with nothing to rasterise is not tried again on
    // each draw, only after the next change.
    _textureDirty = false;
    _texture = nullptr;
    if (!_ttf || _lines.empty()) return;
    const Size& box = getContentSize();
    TrueTypeFont::Bitmap bitmap;
    bitmap.width = static_cast<int>(std::ceil(box.width));
    // Room over the text for the first line's tall marks; the texture rises above the box by it.
    const int headroom = _ttf->inkAbove(_lines.front());
    // Follows the text height computed in relayout(), not the box height, because _textureOrigin
    // places the bottom of the text. The headroom is added on top and shifts every line down by
    // the same amount within the bitmap.
    bitmap.height = static_cast<int>(std::ceil((static_cast<float>(_lines.size()) - 1) * _ttf->getLineSkip() +
                                               _ttf->getHeight() + 2 * _outlineWidth)) +
                    headroom;
    if (bitmap.width <= 0 || bitmap.height <= 0) return;
    bitmap.rgba.assign(static_cast<std::size_t>(bitmap.width) * bitmap.height * 4, 0);
    for (std::size_t i = 0; i < _lines.size(); ++i)
        _ttf->drawLine(_lines[i], _textColor, _outlineWidth, _outlineColor, bitmap,
                       static_cast<int>(alignOffset(_lineWidths[i], box.width)),
                       headroom + static_cast<int>(i) * _ttf->getLineSkip());
    _texture = Texture2D::createWithRGBA(bitmap.rgba.data(), bitmap.width, bitmap.height);
}

Texture2D* Label::getTexture()
{
    // Rasterising on demand means that several setter calls in a row cost one texture.
    if (_textureDirty) renderTexture();
    return _texture.get();
}

void Label::draw(Renderer& renderer, const AffineTransform& transform)
{
    renderer.drawNode(*this, transform);
    // The text and outline colours are already in the TrueType pixels; this adds the node's own
    // colour and opacity, so fading a label does not rasterise it again.
    const Color4B color = premultipliedTint(getDisplayedColor(), getDisplayedOpacity());
    if (_kind == FontKind::TrueType) {
        Texture2D* texture = getTexture();
        if (!texture) return;
        const float left = _textureOrigin.x, bottom = _textureOrigin.y;
        const float right = left + texture->getPixelsWide(), top = bottom + texture->getPixelsHigh();
        // The bitmap's first row is the top of the text, so v = 0 belongs to the top corners.
        const Quad quad{worldVertex(transform, left, top, 0, 0, color), worldVertex(transform, left, bottom, 0, 1, color),
                        worldVertex(transform, right, top, 1, 0, color), worldVertex(transform, right, bottom, 1, 1, color)};
        renderer.drawQuads(texture, nullptr, _blend, &quad, 1);
        return;
    }
    std::vector<Quad> quads;
    // One draw call per page, since each call takes a single texture.
    for (std::size_t page = 0; page < _pages.size(); ++page) {
        if (!_pages[page]) continue;
        quads.clear();
        for (const GlyphQuad& glyph : _glyphQuads) {
            if (glyph.page != static_cast<int>(page)) continue;
            // A copy, because the cached quad must stay in node space for the next frame's
            // transform.
            Quad q = glyph.quad;
            for (Vertex* v : {&q.tl, &q.bl, &q.tr, &q.br}) {
                v->position = transform.apply(v->position);
                v->color = color;
            }
            quads.push_back(q);
        }
        renderer.drawQuads(_pages[page].get(), nullptr, _blend, quads.data(), quads.size());
    }
}

} // namespace engine
