#pragma once

#include "engine/scene/Node.h"

#include <functional>
#include <memory>
#include <string>

namespace litehtml {
class document;
}

namespace engine::html {

class HtmlContainer;

// A page of HTML and CSS, laid out by litehtml and drawn with the engine's nodes (labels,
// draw nodes, sprites; HtmlContainer says how). The page is laid out when layout() is given
// a new viewport and again when a picture arrives, never per frame: between layouts it is a
// still tree of nodes. Its content size is the page's: the viewport's width (wider where
// something does not fit, a large picture or a wide table), and as high as the page runs.
// Node space has its origin at the page's bottom-left corner. No script runs.
class HtmlDocument : public Node {
public:
    // Fetches the picture at an absolute address and tells `done` the local file that holds
    // it, or "" when there is none; on the main thread, at once or at a later frame.
    using PictureLoader = std::function<void(const std::string& url, std::function<void(const std::string& file)> done)>;

    // `html` in UTF-8; relative addresses in it are taken from `baseUrl`. Without a loader the
    // page shows no pictures. nullptr for a page that nests too deeply to lay out (PageLimits).
    static HtmlDocument* create(const std::string& html, const std::string& baseUrl, PictureLoader loader);
    bool init(const std::string& html, const std::string& baseUrl, PictureLoader loader);

    // Lays the page out for a viewport of that size (points) and draws it anew; nothing
    // happens when it is laid out for that size already.
    void layout(const Size& viewport);
    // The absolute address of the link at `point` (node space), or "" where there is none.
    std::string linkAt(const Vec2& point);
    // Called after every layout, when the content size may have changed.
    void setOnLayout(std::function<void()> callback) { _onLayout = std::move(callback); }

protected:
    ~HtmlDocument() override;

private:
    void relayout();
    void onPicture(const std::string& url, const std::string& file);

    std::unique_ptr<HtmlContainer> _container;
    // After the container: the document goes first, and calls its container as it goes.
    std::shared_ptr<litehtml::document> _document;
    PictureLoader _loader;
    std::function<void()> _onLayout;
    Size _viewport;
    bool _laidOut = false;
};

} // namespace engine::html
