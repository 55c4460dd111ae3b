#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A TrueType face opened at one size, shared by every label that uses that file and size.
// Sizes are in points and one point is one pixel of the rendered text, so measurements are
// exact with or without a display. Main thread only; fonts stay open until the process ends.
class TrueTypeFont {
public:
    // Straight-alpha RGBA, rows top to bottom.
    struct Bitmap {
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgba;
    };

    // The face in `fontFile` (a name found through FileUtils, or an absolute path) at `size`
    // points, rounded to whole points. A missing or unreadable file logs once per file and
    // gives nullptr.
    static std::shared_ptr<TrueTypeFont> get(const std::string& fontFile, float size);

    ~TrueTypeFont();
    TrueTypeFont(const TrueTypeFont&) = delete;
    TrueTypeFont& operator=(const TrueTypeFont&) = delete;

    // Height of one rendered line and the distance between the tops of two lines, in pixels.
    int getHeight() const;
    int getLineSkip() const;
    // Pixels from a line's top to its baseline, and from the baseline to the top of an "x".
    int getAscent() const;
    int getXHeight() const;
    // Width of `utf8` set on one line, kerning included (without any outline).
    int measure(const std::string& utf8) const;
    // Pixels by which the marks of `utf8` rise above the line's top (stacked Vietnamese marks
    // such as those of "Ắ" do): drawn, they land above the line's top-left corner.
    int inkAbove(const std::string& utf8) const;
    // Draws `utf8` on one line into `target` with its top-left corner at (x, y). With
    // `outline` > 0 the glyphs get an outline that many pixels wide in `outlineColor`, drawn
    // beneath the fill, and the line covers measure() + 2 * outline by getHeight() + 2 * outline
    // pixels, plus inkAbove() rows above it. Pixels outside the target are dropped.
    void drawLine(const std::string& utf8, const Color4B& color, int outline, const Color4B& outlineColor,
                  Bitmap& target, int x, int y) const;

private:
    struct Faces;
    explicit TrueTypeFont(std::unique_ptr<Faces> faces);
    std::unique_ptr<Faces> _faces;
};

} // namespace engine
