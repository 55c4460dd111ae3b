/*
 * Opens fonts through SDL_ttf, shares them by full path and whole point size, and blends rendered
 * lines into a caller's RGBA bitmap. Measurements use the plain fill face. drawLine() takes a
 * separate face for the outline and sends both passes through renderOnto(), which lets SDL_ttf
 * render a surface, and composite(), which blends it in and clips it to the bitmap.
 */
#include "engine/scene/TrueTypeFont.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace engine {

// Path and size are kept so that outline faces can be opened later, on first use. The fill face is
// never null, as get() builds this only after opening it.
struct TrueTypeFont::Faces {
    std::string path;
    int size = 0;
    TTF_Font* fill = nullptr;
    // SDL_ttf keeps the outline width on the face, so every width gets its own face.
    mutable std::map<int, TTF_Font*> outlined;

    TTF_Font* withOutline(int outline) const
    {
        if (auto it = outlined.find(outline); it != outlined.end()) return it->second;
        TTF_Font* face = TTF_OpenFont(path.c_str(), size);
        if (face) TTF_SetFontOutline(face, outline);
        else logError("cannot open the font \"" + path + "\" for an outline: " + TTF_GetError());
        // A failed open is stored as null too, so each width is tried and logged once per font.
        outlined[outline] = face;
        return face;
    }
};

namespace {

bool ensureTtfInit()
{
    if (TTF_WasInit()) return true;
    if (TTF_Init() == 0) return true;
    logError(std::string("cannot start the font rasteriser: ") + TTF_GetError());
    return false;
}

// `src` over `target` at (x, y), both straight alpha.
void composite(SDL_Surface* rendered, TrueTypeFont::Bitmap& target, int x, int y)
{
    // RGBA32 puts the bytes in the order R, G, B, A on any machine, matching the target's layout.
    SDL_Surface* src = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    if (!src) return;
    SDL_LockSurface(src);
    for (int row = 0; row < src->h; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= target.height) continue;
        const auto* in = static_cast<const std::uint8_t*>(src->pixels) + row * src->pitch;
        for (int col = 0; col < src->w; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= target.width) continue;
            const std::uint8_t* s = in + col * 4;
            // Skipping clear pixels also keeps outA above zero for the division below.
            if (s[3] == 0) continue;
            std::uint8_t* d = target.rgba.data() + (static_cast<std::size_t>(ty) * target.width + tx) * 4;
            const float sa = s[3] / 255.f, da = d[3] / 255.f;
            // A channel of 255 at alpha 128 over an opaque 0 gives 128 at alpha 255. Over an empty
            // pixel da is 0, so dividing by outA gives back 255, at alpha 128.
            const float outA = sa + da * (1 - sa);
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<std::uint8_t>(std::lround((s[c] * sa + d[c] * da * (1 - sa)) / outA));
            d[3] = static_cast<std::uint8_t>(std::lround(outA * 255));
        }
    }
    SDL_UnlockSurface(src);
    SDL_FreeSurface(src);
}

void renderOnto(TTF_Font* face, const std::string& utf8, const Color4B& color, TrueTypeFont::Bitmap& target,
                int x, int y)
{
    if (!face || utf8.empty()) return;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(face, utf8.c_str(), SDL_Color{color.r, color.g, color.b, color.a});
    if (!surface) return; // a line of zero width (only characters the face cannot show)
    // Marks taller than the face's ascent make SDL_ttf's surface grow at the top, which moves
    // the baseline down: lift the surface back so every line sits on its own baseline.
    const int above = std::max(0, surface->h - (TTF_FontHeight(face) + 2 * TTF_GetFontOutline(face)));
    // With a face height of 20 and an outline of 2, a surface is normally 24 high; one of 27 makes
    // `above` 3, so a line asked for at y = 10 is drawn from 7.
    composite(surface, target, x, y - above);
    SDL_FreeSurface(surface);
}

} // namespace

std::shared_ptr<TrueTypeFont> TrueTypeFont::get(const std::string& fontFile, float size)
{
    static std::map<std::pair<std::string, int>, std::shared_ptr<TrueTypeFont>> s_fonts;
    static std::set<std::string> s_reported;

    // 12.4 becomes 12, 12.5 becomes 13 and 0.3 becomes 1, so nearby sizes share one cache entry.
    const int points = std::max(1, static_cast<int>(std::lround(size)));
    const std::string path = FileUtils::getInstance()->fullPathForFilename(fontFile);
    const auto key = std::make_pair(path, points);
    if (auto it = s_fonts.find(key); it != s_fonts.end()) return it->second;
    if (path.empty() || !ensureTtfInit()) {
        // Failures are not cached: every later call tries again, and only the log line is held
        // back, by the name as the caller gave it.
        if (s_reported.insert(fontFile).second) logError("cannot find the font \"" + fontFile + "\"");
        return nullptr;
    }
    TTF_Font* face = TTF_OpenFont(path.c_str(), points);
    if (!face) {
        if (s_reported.insert(fontFile).second)
            logError("cannot open the font \"" + fontFile + "\": " + TTF_GetError());
        return nullptr;
    }
    auto faces = std::make_unique<Faces>();
    faces->path = path;
    faces->size = points;
    faces->fill = face;
    // The constructor is private, which rules out std::make_shared here.
    std::shared_ptr<TrueTypeFont> font(new TrueTypeFont(std::move(faces)));
    s_fonts[key] = font;
    return font;
}

TrueTypeFont::TrueTypeFont(std::unique_ptr<Faces> faces) : _faces(std::move(faces)) {}

TrueTypeFont::~TrueTypeFont()
{
    // The cache lives until exit, possibly after SDL_ttf has been shut down by someone else.
    if (!TTF_WasInit()) return;
    TTF_CloseFont(_faces->fill);
    for (auto& [outline, face] : _faces->outlined)
        if (face) TTF_CloseFont(face);
}

int TrueTypeFont::getHeight() const { return TTF_FontHeight(_faces->fill); }

int TrueTypeFont::getLineSkip() const { return TTF_FontLineSkip(_faces->fill); }

int TrueTypeFont::getAscent() const { return TTF_FontAscent(_faces->fill); }

int TrueTypeFont::getXHeight() const
{
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    // maxY is counted upwards from the baseline, so it is the height of the "x" itself; half the
    // ascent stands in when the metrics cannot be read.
    if (TTF_GlyphMetrics32(_faces->fill, 'x', &minX, &maxX, &minY, &maxY, &advance) != 0) return getAscent() / 2;
    return maxY;
}

int TrueTypeFont::measure(const std::string& utf8) const
{
    if (utf8.empty()) return 0;
    int width = 0, height = 0;
    if (TTF_SizeUTF8(_faces->fill, utf8.c_str(), &width, &height) != 0) return 0;
    return width;
}

int TrueTypeFont::inkAbove(const std::string& utf8) const
{
    if (utf8.empty()) return 0;
    int width = 0, height = 0;
    if (TTF_SizeUTF8(_faces->fill, utf8.c_str(), &width, &height) != 0) return 0;
    // A text height of 27 on a face 24 high gives 3, the rows by which renderOnto() lifts the same
    // line when it is drawn without an outline.
    return std::max(0, height - TTF_FontHeight(_faces->fill));
}

void TrueTypeFont::drawLine(const std::string& utf8, const Color4B& color, int outline, const Color4B& outlineColor,
                            Bitmap& target, int x, int y) const
{
    // The outline goes first so that the fill covers its inner part. Its surface is wider by
    // `outline` on each side, so with an outline of 2 at (10, 10) the fill starts at (12, 12). If
    // the outline face cannot be opened, the fill is still drawn; a negative width counts as none.
    if (outline > 0) renderOnto(_faces->withOutline(outline), utf8, outlineColor, target, x, y);
    renderOnto(_faces->fill, utf8, color, target, x + std::max(outline, 0), y + std::max(outline, 0));
}

} // namespace engine
