#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class BitmapFont;
class TrueTypeFont;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// A TrueType face and size for a label; sizes in points.
struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12;
};

// A line or block of UTF-8 text, from a TrueType font (rasterised into one texture per label)
// or from a bitmap font (one quad per glyph, one draw call per page). The content size is the
// size of the laid-out text, outline included, or the fixed dimensions when they are set; an
// empty text has size zero. Text wraps at spaces within the dimensions' width or the maximum
// line width (a word longer than a whole line is broken between characters); "\n" starts a
// new line. The anchor is the centre by default.
//
// Layout, and so the content size, follows every change at once; the TrueType texture is
// rendered again only when something it shows changed, at the next draw or getTexture().
// A TrueType text larger than kPieceSize pixels either way (a long news line, a long letter)
// is drawn in pieces of at most kPieceSize a side, each rendered only while it is on screen
// and let go once it has left: any length draws, in memory bounded by what the screen shows.
// A missing font file logs once and leaves the label empty, of size zero.
class Label : public Node {
public:
    // The largest side of a texture a label makes, within what every GPU we run on takes.
    static constexpr int kPieceSize = 2048;

    static Label* create();
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlign = TextHAlignment::LEFT,
                                TextVAlignment vAlign = TextVAlignment::TOP);
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlign = TextHAlignment::LEFT, float maxLineWidth = 0);
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlign = TextHAlignment::LEFT, float maxLineWidth = 0);
    // `fontName` is a font file when one of that name exists, otherwise DejaVu Sans.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlign = TextHAlignment::LEFT,
                                       TextVAlignment vAlign = TextVAlignment::TOP);

    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // The text after wrapping, one entry per line.
    const std::vector<std::string>& getLines() const { return _lines; }
    int getStringNumLines() const { return static_cast<int>(_lines.size()); }

    // --- fonts ---
    void setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return _ttfConfig; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return _ttfConfig.fontSize; }
    void setBMFontFilePath(const std::string& fntFile);
    const std::string& getBMFontFilePath() const { return _bmFontFile; }
    // Distance between the tops of two lines, in points (0 without a font).
    float getLineHeight() const;

    // --- look (TrueType only; bitmap fonts are tinted with setColor) ---
    // The colour the glyphs are rendered in (default white). setColor still tints the result.
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }
    // An outline `width` points wide around every glyph, beneath the fill; it grows the
    // content size by 2 * width each way. A width of 0 removes it.
    void enableOutline(const Color4B& color, int width);
    int getOutlineSize() const { return _outlineWidth; }
    const Color4B& getOutlineColor() const { return _outlineColor; }

    // --- box ---
    void setAlignment(TextHAlignment hAlign);
    void setAlignment(TextHAlignment hAlign, TextVAlignment vAlign);
    void setHorizontalAlignment(TextHAlignment hAlign) { setAlignment(hAlign, _vAlign); }
    void setVerticalAlignment(TextVAlignment vAlign) { setAlignment(_hAlign, vAlign); }
    TextHAlignment getHorizontalAlignment() const { return _hAlign; }
    TextVAlignment getVerticalAlignment() const { return _vAlign; }
    // A fixed box: a width of 0 does not wrap, a height of 0 follows the text.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return _dimensions; }
    void setWidth(float width) { setDimensions(width, _dimensions.height); }
    void setHeight(float height) { setDimensions(_dimensions.width, height); }
    // Wraps at this width (0 = never) while the content size follows the widest line.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return _maxLineWidth; }

    const BlendFunc& getBlendFunc() const { return _blend; }
    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }

    // The TrueType text rendered now if it is stale; nullptr for an empty or bitmap-font label.
    // A text drawn in pieces gives its top-left piece.
    Texture2D* getTexture();

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    ~Label() override;

private:
    enum class FontKind { None, TrueType, Bitmap };

    // A new label showing `text`, laid out as given; its font is the caller's to set.
    static Label* createLaidOut(const std::string& text, TextHAlignment hAlign, TextVAlignment vAlign,
                                const Size& dimensions, float maxLineWidth);
    void relayout();
    float measure(const std::string& text) const;
    void layoutGlyphs(float boxWidth, float textTop);
    void cutLongLines();
    // A TrueType text with something to render.
    bool hasPicture() const;
    // The piece of the TrueType picture at column `column` and row `row`, counted from its
    // top-left corner.
    RefPtr<Texture2D> renderPiece(int column, int row) const;
    Texture2D* pieceAt(int column, int row);
    void drawPieces(Renderer& renderer, const AffineTransform& transform, const Color4B& color);
    float wrapWidth() const;
    float alignOffset(float lineWidth, float boxWidth) const;

    std::string _text;
    std::vector<std::string> _lines;
    std::vector<float> _lineWidths;

    FontKind _kind = FontKind::None;
    TTFConfig _ttfConfig;
    std::shared_ptr<TrueTypeFont> _ttf;
    std::string _bmFontFile;
    std::shared_ptr<const BitmapFont> _bmFont;

    Color4B _textColor = Color4B::WHITE;
    Color4B _outlineColor = Color4B::BLACK;
    int _outlineWidth = 0;
    TextHAlignment _hAlign = TextHAlignment::LEFT;
    TextVAlignment _vAlign = TextVAlignment::TOP;
    Size _dimensions;
    float _maxLineWidth = 0;
    BlendFunc _blend = BlendFunc::ALPHA_PREMULTIPLIED;

    // TrueType: the whole text's picture in pixels, with room for the first line's tall marks
    // over it, and where its bottom-left corner sits in the content box.
    int _pictureWidth = 0, _pictureHeight = 0, _headroom = 0;
    Vec2 _textureOrigin;
    // A line too wide for one piece is drawn as runs: bytes [begin, end) of it, `x` pixels from
    // its start and `width` wide. Empty for a line drawn whole.
    struct Run {
        std::size_t begin, end;
        float x, width;
    };
    std::vector<std::vector<Run>> _runs;
    // The pieces rendered since the text or its look last changed, by row * columns + column.
    std::map<int, RefPtr<Texture2D>> _pieces;
    // Bitmap font: glyph quads in node space (white; tinted when drawn), grouped by page.
    struct GlyphQuad {
        int page;
        Quad quad;
    };
    std::vector<GlyphQuad> _glyphQuads;
    std::vector<RefPtr<Texture2D>> _pages;
};

} // namespace engine
