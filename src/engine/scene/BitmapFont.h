#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// A bitmap font in the BMFont text format: glyph rectangles on one or more page images, with
// offsets, advances and kerning in pixels. Shared by every label that uses the file.
class BitmapFont {
public:
    struct Glyph {
        int x = 0, y = 0;          // top-left of the glyph image in its page
        int width = 0, height = 0; // glyph image size
        int xoffset = 0, yoffset = 0; // from the pen (line top) to the image's top-left, y down
        int xadvance = 0;
        int page = 0;
    };

    // The font in `fntFile` (found through FileUtils), parsed once and kept for the process.
    // A missing or malformed file logs once per file and gives nullptr.
    static std::shared_ptr<const BitmapFont> get(const std::string& fntFile);
    // Parses the text of a .fnt file; page file names are taken relative to `directory`.
    // On failure returns nullptr and says why in `error`.
    static std::shared_ptr<BitmapFont> parse(const std::string& text, const std::string& directory,
                                             std::string* error);

    int getLineHeight() const { return _lineHeight; }
    int getBase() const { return _base; }
    int getScaleW() const { return _scaleW; }
    int getScaleH() const { return _scaleH; }
    // Page image paths by page id.
    const std::vector<std::string>& getPageFiles() const { return _pageFiles; }
    // nullptr for a character the font does not have.
    const Glyph* getGlyph(char32_t id) const;
    // The pen adjustment when `second` directly follows `first` (0 when none).
    int getKerning(char32_t first, char32_t second) const;

private:
    int _lineHeight = 0, _base = 0, _scaleW = 1, _scaleH = 1;
    std::vector<std::string> _pageFiles;
    std::unordered_map<char32_t, Glyph> _glyphs;
    std::map<std::pair<char32_t, char32_t>, int> _kerning;
};

} // namespace engine
