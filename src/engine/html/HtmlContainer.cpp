/*
 * Answers litehtml's callbacks for fonts, pictures, links and painting, and builds engine nodes
 * from the paint calls. Between beginDrawing and endDrawing, words collect in a pending text run
 * and shapes in a current draw node; adding one kind to the canvas closes the other, so the order
 * of the canvas's children repeats the paint order. Layout and drawing share the font table,
 * reached by handle, and the picture map, keyed by absolute address. A picture is entered as null
 * when first requested and filled by setPicture, after which the page must be laid out and drawn
 * again to show it.
 */
#include "engine/html/HtmlContainer.h"

#include "engine/base/Unicode.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TrueTypeFont.h"

#include <litehtml/url.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <locale>
#include <stdexcept>
#include <utility>

namespace engine::html {

namespace {

// Ends in a slash because fontFile appends the file name directly.
const char* const kFontFolder = "/usr/share/fonts/truetype/dejavu/";
// There are two weights to choose from: 500 still gives the regular face, 600 and 700 give the
// bold one.
constexpr int kBoldWeight = 600;
constexpr unsigned kCircleSegments = 24;

std::string lower(std::string text)
{
    // The cast to unsigned char is needed: std::tolower is undefined for negative values, which
    // the bytes of non-ASCII UTF-8 letters are where char is signed.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// DejaVu's file for the first family of a CSS font list. Italics come from the oblique faces,
// which not every machine has: without them the text stays upright.
std::string fontFile(const std::string& families, int weight, bool italic)
{
    // Later families in the list are not tried as fallbacks. Without a comma, find gives npos and
    // substr takes the whole string; an empty list ends as DejaVuSans.
    const std::string first = lower(families.substr(0, families.find(',')));
    const bool mono = first.find("mono") != std::string::npos || first.find("courier") != std::string::npos;
    // "sans" has to be ruled out because "sans-serif" contains "serif" too. So "Georgia, serif"
    // gives DejaVuSerif, while "sans-serif" gives DejaVuSans.
    const bool serif = !mono && first.find("sans") == std::string::npos &&
                       (first.find("serif") != std::string::npos || first.find("times") != std::string::npos ||
                        first.find("georgia") != std::string::npos);
    const std::string family = mono ? "DejaVuSansMono" : serif ? "DejaVuSerif" : "DejaVuSans";
    const bool bold = weight >= kBoldWeight;
    const std::string slanted = serif ? "Italic" : "Oblique";
    const std::string upright = kFontFolder + family + (bold ? "-Bold" : "") + ".ttf";
    if (!italic) return upright;
    // The dash belongs to both cases: bold serif gives "DejaVuSerif-BoldItalic.ttf", regular sans
    // gives "DejaVuSans-Oblique.ttf".
    const std::string leaning = kFontFolder + family + (bold ? "-Bold" : "-") + slanted + ".ttf";
    return FileUtils::getInstance()->isFileExist(leaning) ? leaning : upright;
}

Color4F colorOf(const litehtml::web_color& color)
{
    return Color4F{Color4B{color.red, color.green, color.blue, color.alpha}};
}

// Case changes of any alphabet (Vietnamese letters included), through the C library's
// Unicode tables; where the machine has none, only ASCII letters change.
std::string changeCase(const std::string& text, litehtml::text_transform how)
{
    // Built on the first call and kept, since std::locale throws where the name is unknown and
    // looking it up for each word would be wasted work.
    static const std::locale unicode = [] {
        try {
            return std::locale("C.UTF-8");
        } catch (const std::runtime_error&) {
            return std::locale::classic();
        }
    }();
    const auto& ctype = std::use_facet<std::ctype<wchar_t>>(unicode);
    std::string out;
    bool first = true;
    for (std::size_t i = 0; i < text.size();) {
        // The loop has no step of its own: decodeUtf8 moves i past the character it reads.
        auto c = static_cast<wchar_t>(decodeUtf8(text, i));
        if (how == litehtml::text_transform_uppercase || (how == litehtml::text_transform_capitalize && first))
            c = ctype.toupper(c);
        else if (how == litehtml::text_transform_lowercase)
            c = ctype.tolower(c);
        first = false;
        appendUtf8(out, static_cast<char32_t>(c));
    }
    // Capitalize touches just the first character of the text it is given: "hello world" becomes
    // "Hello world". The length in bytes may change, which is why a new string is built.
    return out;
}

} // namespace

HtmlContainer::HtmlContainer(std::string baseUrl, PictureRequest requestPicture)
    : _baseUrl(std::move(baseUrl)), _requestPicture(std::move(requestPicture))
{
}

HtmlContainer::~HtmlContainer() = default;

// The map's reference keeps the texture alive for later drawings. Nodes already drawn do not
// change; the caller has to lay out again.
void HtmlContainer::setPicture(const std::string& url, Texture2D* texture) { _pictures[url] = texture; }

// The canvas is borrowed, not owned. Clearing _shapes and _run keeps a new drawing from adding to
// nodes or text of an earlier one.
void HtmlContainer::beginDrawing(Node* canvas, int pageHeight)
{
    _canvas = canvas;
    _pageHeight = pageHeight;
    _shapes = nullptr;
    _run.reset();
}

void HtmlContainer::endDrawing()
{
    // Must come before _canvas is cleared: the last run of text is still pending and its label is
    // added to the canvas here.
    flushText();
    _canvas = nullptr;
    _shapes = nullptr;
}

// Reading the link also empties it, so one click is reported once.
std::string HtmlContainer::takeClickedLink() { return std::exchange(_clickedLink, std::string()); }

// Handle 0 is what create_font returns on failure, so it finds nothing here. The pointer holds
// only until the next create_font, which may move the vector's elements.
const HtmlContainer::Font* HtmlContainer::fontFor(litehtml::uint_ptr handle) const
{
    return handle >= 1 && handle <= _fonts.size() ? &_fonts[handle - 1] : nullptr;
}

std::string HtmlContainer::absolute(const std::string& src, const char* baseUrl) const
{
    // A base that is itself relative is first resolved against the page's address. With a page at
    // /a/page.html, base "img/" and src "x.png" give /a/img/x.png. The inner call passes no base,
    // so the recursion ends after one step.
    const std::string base = baseUrl && *baseUrl ? absolute(baseUrl) : _baseUrl;
    if (base.empty()) return src;
    return litehtml::resolve(litehtml::url(base), litehtml::url(src)).string();
}

// Gives nullptr alike for an address never requested, one still awaited and one that failed;
// callers then draw nothing or report size 0.
Texture2D* HtmlContainer::pictureFor(const std::string& src, const char* baseUrl) const
{
    const auto it = _pictures.find(absolute(src, baseUrl));
    return it == _pictures.end() ? nullptr : it->second.get();
}

Vec2 HtmlContainer::toCanvas(float x, float y) const { return Vec2{x, static_cast<float>(_pageHeight) - y}; }

DrawNode* HtmlContainer::shapes()
{
    // Flushing comes first for two reasons: the pending text was painted earlier and must lie
    // beneath the shape, and adding its label clears _shapes, which the test below has to see.
    // Callers make sure that a canvas is set.
    flushText();
    if (!_shapes) {
        _shapes = DrawNode::create();
        _canvas->addChild(_shapes);
    }
    return _shapes;
}

void HtmlContainer::fillRect(int x, int y, int width, int height, const litehtml::web_color& color)
{
    if (width <= 0 || height <= 0 || color.alpha == 0) return;
    // The corners are bottom-left and top-right once y is flipped. On a page 1000 high, a 100 by
    // 30 box at (10, 20) runs from (10, 950) to (110, 980).
    shapes()->drawSolidRect(toCanvas(static_cast<float>(x), static_cast<float>(y + height)),
                            toCanvas(static_cast<float>(x + width), static_cast<float>(y)), colorOf(color));
}

void HtmlContainer::addSprite(Texture2D* texture, int x, int y, int width, int height)
{
    if (!texture || width <= 0 || height <= 0) return;
    flushText();
    Sprite* sprite = Sprite::createWithTexture(texture);
    // Anchored at its top-left corner, so the position litehtml gives can be used without adding
    // the height.
    sprite->setAnchorPoint(Vec2{0, 1});
    sprite->setPosition(toCanvas(static_cast<float>(x), static_cast<float>(y)));
    // Stretches the texture to the box, each axis by itself: 200 by 100 pixels in a 50 by 50 box
    // scale by 0.25 and 0.5.
    sprite->setScale(static_cast<float>(width) / static_cast<float>(texture->getPixelsWide()),
                     static_cast<float>(height) / static_cast<float>(texture->getPixelsHigh()));
    _canvas->addChild(sprite);
    // Later shapes need a new draw node; the old one lies beneath this sprite.
    _shapes = nullptr;
}

void HtmlContainer::flushText()
{
    if (!_run) return;
    // The run is taken out of _run before anything is drawn: fillRect below calls shapes(), which
    // calls flushText again, and that call must find nothing pending.
    const TextRun run = std::move(*_run);
    _run.reset();
    // Not null here: draw_text stores a run only for a handle that fontFor knows, and fonts are
    // not removed.
    const Font* font = fontFor(run.font);
    // Spaces between runs show nothing unless a line runs under or through them.
    if (font->decoration == 0 && run.text.find_first_not_of(' ') == std::string::npos) return;
    Label* label = Label::createWithTTF(TTFConfig{font->file, static_cast<float>(font->size)}, run.text);
    label->setTextColor(Color4B{run.color.red, run.color.green, run.color.blue, run.color.alpha});
    label->setAnchorPoint(Vec2{0, 1});
    label->setPosition(toCanvas(static_cast<float>(run.left), static_cast<float>(run.top)));
    _canvas->addChild(label);
    // Makes the lines below, and shapes painted later, start a draw node above this label.
    _shapes = nullptr;

    const int thickness = std::max(1, font->size / 16);
    // With top 100, ascent 22 and thickness 1, the baseline is at 122 and the underline covers 123
    // to 124.
    const int baseline = run.top + font->ascent;
    if (font->decoration & litehtml::font_decoration_underline)
        fillRect(run.left, baseline + thickness, run.right - run.left, thickness, run.color);
    if (font->decoration & litehtml::font_decoration_linethrough)
        fillRect(run.left, baseline - font->xHeight / 2, run.right - run.left, thickness, run.color);
    if (font->decoration & litehtml::font_decoration_overline)
        fillRect(run.left, run.top, run.right - run.left, thickness, run.color);
}

// --- fonts and text ---

litehtml::uint_ptr HtmlContainer::create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                              litehtml::font_style italic, unsigned int decoration,
                                              litehtml::font_metrics* fm)
{
    Font font;
    font.file = fontFile(faceName ? faceName : "", weight, italic == litehtml::fontStyleItalic);
    font.size = std::max(1, size);
    font.face = TrueTypeFont::get(font.file, static_cast<float>(font.size));
    // Returning 0 leaves fm untouched; text in such a font measures 0 wide and is not drawn.
    if (!font.face) return 0;
    font.decoration = decoration;
    font.ascent = font.face->getAscent();
    font.height = font.face->getHeight();
    font.xHeight = font.face->getXHeight();
    if (fm) {
        fm->ascent = font.ascent;
        fm->height = font.height;
        fm->descent = font.height - font.ascent;
        fm->x_height = font.xHeight;
        // Has litehtml send spaces to draw_text as well. Without them the gap between two words
        // would exceed the one pixel allowed there, and each word would become its own label.
        fm->draw_spaces = true;
    }
    _fonts.push_back(std::move(font));
    // The size after the push is the new font's index + 1, so a valid handle is never 0.
    return _fonts.size();
}

// Fonts are kept with the page: litehtml asks for each one once.
void HtmlContainer::delete_font(litehtml::uint_ptr) {}

int HtmlContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr handle)
{
    const Font* font = fontFor(handle);
    return font && text ? font->face->measure(text) : 0;
}

void HtmlContainer::draw_text(litehtml::uint_ptr, const litehtml::tchar_t* text, litehtml::uint_ptr handle,
                              litehtml::web_color color, const litehtml::position& pos)
{
    const Font* font = fontFor(handle);
    if (!font || !text || !*text || !_canvas) return;
    // Measured as in text_width, so the run's right edge agrees with where litehtml places the
    // next word.
    const int width = font->face->measure(text);
    // litehtml places each word and each space by itself; joined up they make one label.
    const bool continues = _run && _run->font == handle && _run->top == pos.y && std::abs(_run->right - pos.x) <= 1 &&
                           _run->color.red == color.red && _run->color.green == color.green &&
                           _run->color.blue == color.blue && _run->color.alpha == color.alpha;
    // A run ending at 80 takes a word at 81 but not one at 83. The right edge is set from the
    // word's own position, so rounding does not add up along the line.
    if (continues) {
        _run->text += text;
        _run->right = pos.x + width;
        return;
    }
    flushText();
    _run = TextRun{text, handle, color, pos.x, pos.y, pos.x + width};
}

// 96 pixels and 72 points to the inch: 12 pt gives 16. Multiplying first keeps precision; the
// division rounds down, so 10 pt gives 13.
int HtmlContainer::pt_to_px(int pt) const { return pt * 96 / 72; }

int HtmlContainer::get_default_font_size() const { return kDefaultFontSize; }

const litehtml::tchar_t* HtmlContainer::get_default_font_name() const { return "sans-serif"; }

void HtmlContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt)
{
    if (tt != litehtml::text_transform_none) text = changeCase(text, tt);
}

// --- drawing ---

void HtmlContainer::draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker& marker)
{
    if (!_canvas) return;
    const litehtml::position& box = marker.pos;
    if (!marker.image.empty()) {
        // While the picture is missing, no marker is drawn at all, not even a plain one.
        addSprite(pictureFor(marker.image, marker.baseurl), box.x, box.y, box.width, box.height);
        return;
    }
    // Half the shorter side, so the circle stays inside a box that is not square.
    const float radius = static_cast<float>(std::min(box.width, box.height)) / 2;
    const Vec2 centre = toCanvas(static_cast<float>(box.x) + static_cast<float>(box.width) / 2,
                                 static_cast<float>(box.y) + static_cast<float>(box.height) / 2);
    switch (marker.marker_type) {
    case litehtml::list_style_type_circle:
        shapes()->drawCircle(centre, radius, 0, kCircleSegments, false, colorOf(marker.color));
        break;
    case litehtml::list_style_type_disc:
        shapes()->drawSolidCircle(centre, radius, 0, kCircleSegments, colorOf(marker.color));
        break;
    case litehtml::list_style_type_square: fillRect(box.x, box.y, box.width, box.height, marker.color); break;
    default: break; // numbered markers come as text
    }
}

void HtmlContainer::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool)
{
    if (!src || !*src) return;
    const std::string url = absolute(src, baseurl);
    // The null entry goes in before the request because the loader may answer at once through
    // setPicture. It stays after a failure, so the address is not requested again.
    if (!_pictures.emplace(url, nullptr).second) return;
    if (_requestPicture) _requestPicture(url);
}

void HtmlContainer::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                                   litehtml::size& sz)
{
    const Texture2D* texture = src ? pictureFor(src, baseurl) : nullptr;
    // A missing picture reports 0 by 0 and takes its real size in a later layout.
    sz.width = texture ? texture->getPixelsWide() : 0;
    sz.height = texture ? texture->getPixelsHigh() : 0;
}

void HtmlContainer::draw_background(litehtml::uint_ptr, const litehtml::background_paint& bg)
{
    if (!_canvas) return;
    if (bg.image.empty()) {
        fillRect(bg.clip_box.x, bg.clip_box.y, bg.clip_box.width, bg.clip_box.height, bg.color);
        return;
    }
    addSprite(pictureFor(bg.image, bg.baseurl.c_str()), bg.position_x, bg.position_y, bg.image_size.width,
              bg.image_size.height);
}

void HtmlContainer::draw_borders(litehtml::uint_ptr, const litehtml::borders& borders,
                                 const litehtml::position& box, bool)
{
    if (!_canvas) return;
    // Each visible side is a filled rectangle, whatever its line style; rounded corners are
    // ignored. Left and right are painted last and cover the corners where colours differ.
    const auto drawn = [](const litehtml::border& side) {
        return side.width > 0 && side.style != litehtml::border_style_none && side.style != litehtml::border_style_hidden;
    };
    if (drawn(borders.top)) fillRect(box.x, box.y, box.width, borders.top.width, borders.top.color);
    if (drawn(borders.bottom))
        fillRect(box.x, box.bottom() - borders.bottom.width, box.width, borders.bottom.width, borders.bottom.color);
    if (drawn(borders.left)) fillRect(box.x, box.y, borders.left.width, box.height, borders.left.color);
    if (drawn(borders.right))
        fillRect(box.right() - borders.right.width, box.y, borders.right.width, box.height, borders.right.color);
}

void HtmlContainer::set_clip(const litehtml::position&, const litehtml::border_radiuses&, bool, bool) {}

void HtmlContainer::del_clip() {}

// --- the page ---

// The page's title is not shown: the view has its own heading.
void HtmlContainer::set_caption(const litehtml::tchar_t*) {}

void HtmlContainer::set_base_url(const litehtml::tchar_t* base_url)
{
    // A relative address is resolved against the old base before replacing it. Addresses resolved
    // from now on start from the new one.
    if (base_url && *base_url) _baseUrl = absolute(base_url);
}

void HtmlContainer::link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) {}

void HtmlContainer::on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr&)
{
    // A link to a place in this page leads nowhere else.
    if (!url || !*url || *url == '#') return;
    // Only remembered here; HtmlDocument::linkAt collects it after simulating the click.
    _clickedLink = absolute(url);
}

void HtmlContainer::set_cursor(const litehtml::tchar_t*) {}

void HtmlContainer::import_css(litehtml::tstring&, const litehtml::tstring&, litehtml::tstring&) {}

void HtmlContainer::get_client_rect(litehtml::position& client) const
{
    client = litehtml::position(0, 0, static_cast<int>(_viewport.width), static_cast<int>(_viewport.height));
}

std::shared_ptr<litehtml::element> HtmlContainer::create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                                                                 const std::shared_ptr<litehtml::document>&)
{
    return nullptr; // litehtml's own element for every tag
}

void HtmlContainer::get_media_features(litehtml::media_features& media) const
{
    media.type = litehtml::media_type_screen;
    // The page sees the viewport as its whole screen, so width and device-width queries agree.
    media.width = media.device_width = static_cast<int>(_viewport.width);
    media.height = media.device_height = static_cast<int>(_viewport.height);
    media.color = 8;
    media.color_index = 0;
    media.monochrome = 0;
    // Matches the 96 pixels per inch of pt_to_px.
    media.resolution = 96;
}

void HtmlContainer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const
{
    language = "vi";
    culture = "vi-VN";
}

} // namespace engine::html
