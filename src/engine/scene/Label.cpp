/*
 * Lays out a string in a TrueType or a bitmap font and draws it as textured quads. A change of
 * text, font, outline, alignment or size limits runs relayout(), which wraps and measures the
 * lines, sets the content size and throws away what was derived before. A bitmap font then gets
 * one ready quad per visible glyph in node space. A TrueType text gets only the size of its
 * picture and the cuts of its long lines; its pixels are rendered piece by piece when drawing
 * first asks for them, and kept in _pieces. Setting one kind of font clears the other, so
 * measuring and layout follow whichever pointer is set.
 */
#include "engine/scene/Label.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/BitmapFont.h"
#include "engine/scene/Stage.h"
#include "engine/scene/TrueTypeFont.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

namespace engine {

namespace {

const char* const kSystemFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A line too wide for one piece is cut into runs about this wide, each rendered on its own.
constexpr float kRunWidth = Label::kPieceSize / 2;

// The code point that starts at `text[i]` and its length in bytes; a malformed sequence
// counts as one byte of U+FFFD so that text cut between bytes still lays out.
char32_t decodeUtf8(const std::string& text, std::size_t i, std::size_t* length)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    *length = 1;
    if (lead < 0x80) return lead;
    // The high bits of the lead byte tell how many bytes follow: 110 one, 1110 two, 11110 three.
    // Anything else, a stray continuation byte included, gives 0 and is taken as malformed below.
    const int extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 0;
    // The second test catches a sequence that the end of the text cuts short, before the loop
    // could read past it.
    if (extra == 0 || i + extra >= text.size()) return 0xFFFD;
    // Keeps the payload bits of the lead byte; each following byte adds six more. For E2 82 AC the
    // lead leaves 2, then 2 * 64 + 2 = 130, then 130 * 64 + 44 = 8364, which is U+20AC.
    char32_t cp = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        // The length is still 1 here, so the caller goes on with the very next byte and a good
        // character right after a broken one is not swallowed.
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
        // A piece is closed only once it holds something, so a single character wider than
        // maxWidth still gets a piece of its own and the loop never emits empty ones.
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
    // The result has at least one line, even for an empty text, and a newline at the end adds an
    // empty line after it. relayout() relies on this when it takes the first line.
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t newline = text.find('\n', start);
        const std::string paragraph = text.substr(start, newline == std::string::npos ? std::string::npos : newline - start);
        // A width of 0 or less means no wrapping: only newlines break the text.
        if (maxWidth <= 0) {
            lines.push_back(paragraph);
        } else {
            std::string line;
            bool lineStarted = false;
            std::size_t wordStart = 0;
            // The test is <= so that an empty paragraph still runs once and a space at the end
            // yields a last empty word, which keeps that space on the line if it fits.
            while (wordStart <= paragraph.size()) {
                const std::size_t space = std::min(paragraph.find(' ', wordStart), paragraph.size());
                const std::string word = paragraph.substr(wordStart, space - wordStart);
                wordStart = space + 1;
                const std::string candidate = lineStarted ? line + " " + word : word;
                // With room for 10 units and one unit per character, "hello big world" grows to
                // "hello big" (9); adding "world" would make 15, so "hello big" is pushed and
                // "world" starts the next line.
                if (measure(candidate) <= maxWidth) {
                    line = candidate;
                    lineStarted = true;
                    continue;
                }
                if (lineStarted) lines.push_back(line);
                // The remainder of a broken word becomes the current line, so the words after it
                // can still join it.
                line = measure(word) <= maxWidth ? word : breakWord(word, maxWidth, measure, lines);
                lineStarted = true;
            }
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
    // The final pen position counts the advance of the last glyph too, which is why measure() can
    // use this walk, with no visitor, as the width of a line.
    float penX = 0;
    char32_t previous = 0;
    for (std::size_t i = 0, length = 0; i < line.size(); i += length) {
        const char32_t cp = decodeUtf8(line, i, &length);
        const BitmapFont::Glyph* glyph = font.getGlyph(cp);
        // `previous` stays as it was, so the glyphs on either side of a skipped character are
        // kerned as neighbours.
        if (!glyph) continue;
        if (previous) penX += static_cast<float>(font.getKerning(previous, cp));
        if (visit) visit(*glyph, penX);
        penX += static_cast<float>(glyph->xadvance);
        previous = cp;
    }
    return penX;
}

// Scales the colour by the opacity for premultiplied blending. Adding 127 before the division
// rounds to the nearest value: 200 at opacity 128 gives (25600 + 127) / 255 = 100. The product is
// computed as int, so it does not overflow a byte.
Color4B premultipliedTint(const Color3B& color, unsigned char opacity)
{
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

// Writes the fields directly instead of using the setters, as there is no font to lay out with
// yet. The caller must set a font next; that runs the one relayout() which takes all these values
// in.
Label* Label::createLaidOut(const std::string& text, TextHAlignment hAlign, TextVAlignment vAlign,
                            const Size& dimensions, float maxLineWidth)
{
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

// A name that is not an existing file, such as a font family's name, falls back to the system font
// file.
Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign)
{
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

// Lays out again even when the config is unchanged. If no font comes back, relayout() leaves no
// lines and the label draws nothing.
void Label::setTTFConfig(const TTFConfig& config)
{
    _ttfConfig = config;
    _kind = FontKind::TrueType;
    _ttf = TrueTypeFont::get(config.fontFilePath, config.fontSize);
    _bmFont = nullptr;
    _pages.clear();
    relayout();
}

// Goes through setTTFConfig(), so a label that was showing a bitmap font becomes a TrueType one.
// The size compared is the last TrueType size, whatever font is showing.
void Label::setSystemFontSize(float size)
{
    if (size == _ttfConfig.fontSize) return;
    setTTFConfig(TTFConfig{_ttfConfig.fontFilePath.empty() ? kSystemFontFile : _ttfConfig.fontFilePath, size});
}

void Label::setBMFontFilePath(const std::string& fntFile)
{
    _bmFontFile = fntFile;
    _kind = FontKind::Bitmap;
    _ttf = nullptr;
    _bmFont = BitmapFont::get(fntFile);
    _pages.clear();
    // A page is stored under its index in the font's list, since a glyph names its page by that
    // number. An image that yields no texture must keep its place as a null entry; draw() skips
    // it.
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

// The text colour is painted into the rendered pieces but moves nothing, so dropping the pieces is
// enough and the layout stays. Glyphs of a bitmap font do not use this colour.
void Label::setTextColor(const Color4B& color)
{
    if (color == _textColor) return;
    _textColor = color;
    _pieces.clear();
}

// Needs a full relayout, not just new pieces: with a TrueType font the outline widens each line,
// takes room from wrapping and adds to the text height.
void Label::enableOutline(const Color4B& color, int width)
{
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

// A width or height of 0 leaves that side to the size of the text; negative values count as 0.
void Label::setDimensions(float width, float height)
{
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

// The outline is not included; relayout() and wrapWidth() account for it themselves.
float Label::measure(const std::string& text) const
{
    if (_ttf) return static_cast<float>(_ttf->measure(text));
    if (_bmFont) return forEachGlyph(*_bmFont, text, nullptr);
    return 0;
}

// The box width takes precedence over the maximum line width, and 0 means no wrapping. A TrueType
// box 100 wide with an outline of 2 leaves 96 for the characters.
float Label::wrapWidth() const
{
    const float width = _dimensions.width > 0 ? _dimensions.width : _maxLineWidth;
    if (width <= 0) return 0;
    // The outline must stay inside the box too; a line always has room for one character.
    return std::max(width - (_ttf ? 2.f * _outlineWidth : 0.f), 1.f);
}

// The offset of a line from the box's left edge, negative when a centred or right-aligned line is
// wider than the box. Centring rounds down to a whole unit: a line of 50 in a box of 101 starts at
// 25, not 25.5.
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
    // Everything derived goes first, so that the early return below leaves nothing of the former
    // text to draw.
    _lines.clear();
    _lineWidths.clear();
    _glyphQuads.clear();
    _runs.clear();
    _pieces.clear();
    _pictureWidth = _pictureHeight = _headroom = 0;
    if (_text.empty() || (!_ttf && !_bmFont)) {
        setContentSize(_dimensions);
        return;
    }

    _lines = wrapText(_text, wrapWidth(), [this](const std::string& s) { return measure(s); });
    const float pad = _ttf ? static_cast<float>(_outlineWidth) : 0.f;
    float textWidth = 0;
    for (const std::string& line : _lines) {
        // Stored widths include the outline on both sides, because alignment and the picture need
        // the full extent of the line.
        _lineWidths.push_back(measure(line) + 2 * pad);
        textWidth = std::max(textWidth, _lineWidths.back());
    }
    const auto lineCount = static_cast<float>(_lines.size());
    // TrueType lines are a line skip apart and the last one takes the font's height: two lines
    // with skip 20, height 18 and outline 1 need 20 + 18 + 2 = 40. Bitmap lines each take the
    // whole line height.
    const float textHeight = _ttf ? (lineCount - 1) * _ttf->getLineSkip() + _ttf->getHeight() + 2 * pad
                                  : lineCount * _bmFont->getLineHeight();
    const Size box{_dimensions.width > 0 ? _dimensions.width : textWidth,
                   _dimensions.height > 0 ? _dimensions.height : textHeight};
    setContentSize(box);

    // The y axis points up, so this is the gap under the text. A text of 30 in a box of 50 gets 20
    // for TOP, 10 for CENTER and 0 for BOTTOM; a text taller than the box gets a negative gap for
    // the first two.
    float textBottom = 0;
    switch (_vAlign) {
    case TextVAlignment::TOP: textBottom = box.height - textHeight; break;
    case TextVAlignment::CENTER: textBottom = std::floor((box.height - textHeight) / 2); break;
    case TextVAlignment::BOTTOM: textBottom = 0; break;
    }
    if (!_ttf) {
        layoutGlyphs(box.width, textBottom + textHeight);
        return;
    }
    _textureOrigin = Vec2{0, textBottom};
    // Room over the text for the first line's tall marks; the picture rises above the box by it.
    _headroom = _ttf->inkAbove(_lines.front());
    // The picture is as wide as the box, not the text, because renderPiece() aligns the lines
    // inside it. Its height follows the text, so a tall box costs no extra pixels.
    _pictureWidth = static_cast<int>(std::ceil(box.width));
    _pictureHeight = static_cast<int>(std::ceil(textHeight)) + _headroom;
    cutLongLines();
}

void Label::cutLongLines()
{
    // One entry per line, at the same index as in _lines. An entry left empty tells renderPiece()
    // to draw that line whole.
    _runs.assign(_lines.size(), {});
    // Each character is measured once and each run once, so that a line of any length is cut
    // in time that grows with its length.
    std::unordered_map<char32_t, float> advances;
    for (std::size_t i = 0; i < _lines.size(); ++i) {
        if (_lineWidths[i] <= kPieceSize) continue;
        const std::string& line = _lines[i];
        // Runs end after a space where there is one, by the characters' own advances.
        std::vector<std::size_t> starts{0};
        float width = 0;
        std::size_t afterSpace = 0;
        float widthToSpace = 0;
        for (std::size_t at = 0, length = 0; at < line.size(); at += length) {
            const char32_t cp = decodeUtf8(line, at, &length);
            const auto [advance, added] = advances.try_emplace(cp, 0.f);
            if (added) advance->second = measure(line.substr(at, length));
            // The second condition gives each run at least one character, even one wider than
            // kRunWidth.
            if (width + advance->second > kRunWidth && at > starts.back()) {
                // A space counts only if it lies in the current run; one before the run's start
                // would cut backwards. The characters since that space move to the new run with
                // their width. With a limit of 100 and 30 per character, "a bcd" overflows at "c"
                // (90 + 30): the run starts at "b" and the width becomes 90 - 60 = 30.
                const bool atSpace = afterSpace > starts.back();
                starts.push_back(atSpace ? afterSpace : at);
                width = atSpace ? width - widthToSpace : 0;
            }
            width += advance->second;
            if (cp == ' ') {
                afterSpace = at + length;
                widthToSpace = width;
            }
        }
        // The summed advances only chose the cuts. Positions come from measuring each run as a
        // whole, as it will be drawn, and setting the runs end to end.
        float x = 0;
        for (std::size_t k = 0; k < starts.size(); ++k) {
            const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : line.size();
            const float runWidth = measure(line.substr(starts[k], end - starts[k]));
            _runs[i].push_back(Run{starts[k], end, x, runWidth});
            x += runWidth;
        }
    }
}

// Places the glyphs in node space, with y up, whereas the font's offsets count down from the top
// of the line; hence the subtractions. The white vertex colour is a placeholder that draw()
// replaces with the current tint.
void Label::layoutGlyphs(float boxWidth, float textTop)
{
    const float scaleW = static_cast<float>(_bmFont->getScaleW()), scaleH = static_cast<float>(_bmFont->getScaleH());
    for (std::size_t i = 0; i < _lines.size(); ++i) {
        const float lineTop = textTop - static_cast<float>(i) * _bmFont->getLineHeight();
        const float lineLeft = alignOffset(_lineWidths[i], boxWidth);
        forEachGlyph(*_bmFont, _lines[i], [&](const BitmapFont::Glyph& g, float penX) {
            // Glyphs without a picture, typically the space, only move the pen.
            if (g.width <= 0 || g.height <= 0) return;
            const float left = lineLeft + penX + g.xoffset, top = lineTop - g.yoffset;
            const float right = left + g.width, bottom = top - g.height;
            // Turns texels into fractions of the page: x = 64 and width 16 on a page 256 wide give
            // 0.25 to 0.3125.
            const float u0 = g.x / scaleW, v0 = g.y / scaleH;
            const float u1 = (g.x + g.width) / scaleW, v1 = (g.y + g.height) / scaleH;
            GlyphQuad glyph{g.page, {}};
            glyph.quad.tl = Vertex{Vec2{left, top}, Color4B::WHITE, u0, v0};
            glyph.quad.bl = Vertex{Vec2{left, bottom}, Color4B::WHITE, u0, v1};
            glyph.quad.tr = Vertex{Vec2{right, top}, Color4B::WHITE, u1, v0};
            glyph.quad.br = Vertex{Vec2{right, bottom}, Color4B::WHITE, u1, v1};
            _glyphQuads.push_back(glyph);
        });
    }
}

// Renders one tile of the picture, whose coordinates start at its top-left corner with y down. The
// last column and row are cut to what remains: were kPieceSize 1000, column 2 of a picture 2300
// wide would begin at 2000 and be 300 wide.
RefPtr<Texture2D> Label::renderPiece(int column, int row) const
{
    const int left = column * kPieceSize, top = row * kPieceSize;
    TrueTypeFont::Bitmap bitmap;
    bitmap.width = std::min(kPieceSize, _pictureWidth - left);
    bitmap.height = std::min(kPieceSize, _pictureHeight - top);
    bitmap.rgba.assign(static_cast<std::size_t>(bitmap.width) * bitmap.height * 4, 0);
    const int lineHeight = _ttf->getHeight() + 2 * _outlineWidth;
    // Marks and slanted strokes reach a little beyond a line's box, never by a line's height.
    const int reach = _ttf->getHeight();
    const float boxWidth = getContentSize().width;
    for (std::size_t i = 0; i < _lines.size(); ++i) {
        const int lineTop = _headroom + static_cast<int>(i) * _ttf->getLineSkip();
        // Skips lines that cannot touch this piece. The margin of `reach` keeps those whose marks
        // stick out into it from the piece above or below.
        if (lineTop + lineHeight + reach <= top || lineTop - reach >= top + bitmap.height) continue;
        // Computed from the whole box, not from the piece, so that neighbouring pieces agree on
        // the position and a line runs on across their seam. Subtracting left and top then shifts
        // it into the piece, to negative coordinates if it began in an earlier one.
        const int lineLeft = static_cast<int>(alignOffset(_lineWidths[i], boxWidth));
        if (_runs[i].empty()) {
            _ttf->drawLine(_lines[i], _textColor, _outlineWidth, _outlineColor, bitmap, lineLeft - left, lineTop - top);
            continue;
        }
        for (const Run& run : _runs[i]) {
            const int runLeft = lineLeft + static_cast<int>(run.x);
            const int runRight = runLeft + static_cast<int>(std::ceil(run.width)) + 2 * _outlineWidth;
            // A run lying across a seam passes this test for both pieces and is drawn into each,
            // every piece holding its own share.
            if (runRight + reach <= left || runLeft - reach >= left + bitmap.width) continue;
            _ttf->drawLine(_lines[i].substr(run.begin, run.end - run.begin), _textColor, _outlineWidth, _outlineColor,
                           bitmap, runLeft - left, lineTop - top);
        }
    }
    return Texture2D::createWithRGBA(bitmap.rgba.data(), bitmap.width, bitmap.height);
}

// Renders the piece on first use and keeps it; the returned pointer is owned by _pieces and lasts
// until the entry is dropped. The key numbers the pieces row by row: with 3 columns, column 2 of
// row 1 is 5. drawPieces() takes the key apart with the same column count, so _pieces must be
// cleared whenever the picture's width changes, as relayout() does.
Texture2D* Label::pieceAt(int column, int row)
{
    const int columns = (_pictureWidth + kPieceSize - 1) / kPieceSize;
    RefPtr<Texture2D>& piece = _pieces[row * columns + column];
    if (!piece) piece = renderPiece(column, row);
    return piece.get();
}

bool Label::hasPicture() const { return _ttf && !_lines.empty() && _pictureWidth > 0 && _pictureHeight > 0; }

// Only the top-left piece when the picture has several; null for a bitmap font or an empty text.
Texture2D* Label::getTexture() { return hasPicture() ? pieceAt(0, 0) : nullptr; }

void Label::drawPieces(Renderer& renderer, const AffineTransform& transform, const Color4B& color)
{
    if (!hasPicture()) return;
    const int columns = (_pictureWidth + kPieceSize - 1) / kPieceSize;
    const int rows = (_pictureHeight + kPieceSize - 1) / kPieceSize;
    const float pictureTop = _textureOrigin.y + static_cast<float>(_pictureHeight);
    // The pieces to draw, first and last of each way; a text of one piece is drawn as it is, a
    // text in pieces keeps only those the screen shows.
    int firstColumn = 0, lastColumn = columns - 1, firstRow = 0, lastRow = rows - 1;
    const Stage* stage = Stage::current();
    if (columns * rows > 1 && stage) {
        // A transform squashed flat has no inverse to find the visible part with. The last column
        // and row become -1 instead, so nothing is drawn and all the pieces are let go.
        const bool flat = transform.a * transform.d - transform.b * transform.c == 0;
        const Rect screen = transform.inverse().apply(Rect{Vec2::ZERO, stage->getVisibleSize()});
        // Rounds down rather than towards zero: a screen edge at -100 must give -1, which leaves
        // the range empty, where a plain cast would give 0 and draw the first piece.
        const auto piece = [](float pixels) { return static_cast<int>(std::floor(pixels / kPieceSize)); };
        firstColumn = std::max(piece(screen.getMinX() - _textureOrigin.x), 0);
        lastColumn = flat ? -1 : std::min(piece(screen.getMaxX() - _textureOrigin.x), columns - 1);
        // Rows count downwards from the top of the picture, so the upper edge of the screen gives
        // the first row and the lower edge the last.
        firstRow = std::max(piece(pictureTop - screen.getMaxY()), 0);
        lastRow = flat ? -1 : std::min(piece(pictureTop - screen.getMinY()), rows - 1);
        // Pieces that left the screen are dropped, so a long scrolling text holds only the
        // textures it shows; one that comes back is rendered anew.
        std::erase_if(_pieces, [&](const auto& entry) {
            const int column = entry.first % columns, row = entry.first / columns;
            return column < firstColumn || column > lastColumn || row < firstRow || row > lastRow;
        });
    }
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            Texture2D* texture = pieceAt(column, row);
            const float left = _textureOrigin.x + static_cast<float>(column * kPieceSize);
            const float top = pictureTop - static_cast<float>(row * kPieceSize);
            // The size comes from the texture, as the pieces of the last column and row may be
            // smaller than kPieceSize.
            const float right = left + static_cast<float>(texture->getPixelsWide());
            const float bottom = top - static_cast<float>(texture->getPixelsHigh());
            const Quad quad{worldVertex(transform, left, top, 0, 0, color),
                            worldVertex(transform, left, bottom, 0, 1, color),
                            worldVertex(transform, right, top, 1, 0, color),
                            worldVertex(transform, right, bottom, 1, 1, color)};
            renderer.drawQuads(texture, nullptr, _blend, &quad, 1);
        }
    }
}

// Colour and opacity are applied to the vertices at each draw, so fading or tinting a label needs
// neither a new layout nor newly rendered pieces.
void Label::draw(Renderer& renderer, const AffineTransform& transform)
{
    renderer.drawNode(*this, transform);
    const Color4B color = premultipliedTint(getDisplayedColor(), getDisplayedOpacity());
    if (_kind == FontKind::TrueType) {
        drawPieces(renderer, transform, color);
        return;
    }
    std::vector<Quad> quads;
    // One draw call per page, as each page is a texture of its own; glyphs are picked out by page
    // number.
    for (std::size_t page = 0; page < _pages.size(); ++page) {
        if (!_pages[page]) continue;
        quads.clear();
        for (const GlyphQuad& glyph : _glyphQuads) {
            if (glyph.page != static_cast<int>(page)) continue;
            // Works on a copy: the stored quads must stay in node space for the next draw, which
            // may come with another transform.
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
