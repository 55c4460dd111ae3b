#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

#include <litehtml/litehtml.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class DrawNode;
class Node;
class TrueTypeFont;
} // namespace engine

namespace engine::html {

// What litehtml asks of the engine for one page. Fonts are the engine's TrueType faces
// (DejaVu Sans, Sans Mono or Serif by the family asked for, bold from weight 600); drawing
// becomes nodes under a canvas node, in the order litehtml paints: a label for each run of
// text on one line in one font and colour, a draw node for each run of plain shapes
// (backgrounds, borders, list markers, underlines) and a sprite for each picture.
//
// litehtml measures in pixels from the page's top-left corner, y down; one pixel is one point
// of the canvas, whose y goes up from the page's bottom edge. Pictures are asked for once per
// address and drawn once they are given; background pictures are drawn once, not tiled. Style
// sheets that a page links to are not fetched, and nothing clips what overflows a box. Main
// thread only.
class HtmlContainer final : public litehtml::document_container {
public:
    // Asks for the picture at an absolute address; it comes back through setPicture.
    using PictureRequest = std::function<void(const std::string& url)>;
    static constexpr int kDefaultFontSize = 24; // points

    HtmlContainer(std::string baseUrl, PictureRequest requestPicture);
    ~HtmlContainer();
    HtmlContainer(const HtmlContainer&) = delete;
    HtmlContainer& operator=(const HtmlContainer&) = delete;

    // The viewport the page is laid out in, in points.
    void setViewport(const Size& viewport) { _viewport = viewport; }
    // The picture asked for at `url`; nullptr when there is none to show.
    void setPicture(const std::string& url, Texture2D* texture);

    // What litehtml draws until endDrawing() goes into `canvas`, over a page `pageHeight` high.
    void beginDrawing(Node* canvas, int pageHeight);
    void endDrawing();

    // The absolute address of the link clicked since the last call, or "".
    std::string takeClickedLink();

    // --- litehtml::document_container ---
    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight, litehtml::font_style italic,
                                   unsigned int decoration, litehtml::font_metrics* fm) override;
    void delete_font(litehtml::uint_ptr font) override;
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) override;
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr font,
                   litehtml::web_color color, const litehtml::position& pos) override;
    int pt_to_px(int pt) const override;
    int get_default_font_size() const override;
    const litehtml::tchar_t* get_default_font_name() const override;
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool redraw_on_ready) override;
    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& draw_pos,
                      bool root) override;
    void set_caption(const litehtml::tchar_t* caption) override;
    void set_base_url(const litehtml::tchar_t* base_url) override;
    void link(const std::shared_ptr<litehtml::document>& doc, const litehtml::element::ptr& el) override;
    void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr& el) override;
    void set_cursor(const litehtml::tchar_t* cursor) override;
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
    void import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) override;
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius, bool valid_x,
                  bool valid_y) override;
    void del_clip() override;
    void get_client_rect(litehtml::position& client) const override;
    std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t* tag_name,
                                                      const litehtml::string_map& attributes,
                                                      const std::shared_ptr<litehtml::document>& doc) override;
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

private:
    struct Font {
        std::shared_ptr<TrueTypeFont> face;
        std::string file;
        int size = 0;
        unsigned decoration = 0;
        int ascent = 0, height = 0, xHeight = 0;
    };
    // Words drawn one after the other on one line, in one font and colour, become one label.
    struct TextRun {
        std::string text;
        litehtml::uint_ptr font = 0;
        litehtml::web_color color;
        int left = 0, top = 0, right = 0;
    };

    const Font* fontFor(litehtml::uint_ptr handle) const;
    // `src` made absolute against `baseUrl` (or the page's address when it is empty).
    std::string absolute(const std::string& src, const char* baseUrl = nullptr) const;
    Texture2D* pictureFor(const std::string& src, const char* baseUrl) const;
    void flushText();
    DrawNode* shapes();
    void fillRect(int x, int y, int width, int height, const litehtml::web_color& color);
    void addSprite(Texture2D* texture, int x, int y, int width, int height);
    // Page coordinates (y down) to the canvas's (y up).
    Vec2 toCanvas(float x, float y) const;

    std::string _baseUrl;
    PictureRequest _requestPicture;
    Size _viewport;
    std::vector<Font> _fonts; // a font's handle is its index + 1
    std::map<std::string, RefPtr<Texture2D>> _pictures; // by absolute address; null until given
    std::string _clickedLink;

    Node* _canvas = nullptr;
    int _pageHeight = 0;
    DrawNode* _shapes = nullptr; // the draw node shapes go to now, until text or a picture is drawn
    std::optional<TextRun> _run;
};

} // namespace engine::html
