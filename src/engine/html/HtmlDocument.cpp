/*
 * Ties a litehtml document to a container that draws into this node. init checks the nesting
 * limits, then parses, which may already request pictures; layout and each arriving picture lead
 * to relayout, which renders, empties the node and draws it again. Links are found by playing a
 * click through litehtml and reading what the container recorded.
 */
#include "engine/html/HtmlDocument.h"

#include "engine/base/RefPtr.h"
#include "engine/html/DefaultStyle.h"
#include "engine/html/HtmlContainer.h"
#include "engine/html/PageLimits.h"
#include "engine/render/TextureCache.h"

#include <algorithm>

namespace engine::html {

namespace {

// The default style sheet, parsed once for every page.
litehtml::context& defaultContext()
{
    static litehtml::context context;
    // The comma expression lets a static's initialiser run the load exactly once.
    static const bool loaded = (context.load_master_stylesheet(kDefaultStyleSheet), true);
    (void)loaded;
    return context;
}

} // namespace

HtmlDocument* HtmlDocument::create(const std::string& html, const std::string& baseUrl, PictureLoader loader)
{
    return createAutoreleased<HtmlDocument>(html, baseUrl, std::move(loader));
}

bool HtmlDocument::init(const std::string& html, const std::string& baseUrl, PictureLoader loader)
{
    Node::init();
    if (!isWithinLimits(html)) return false;
    _loader = std::move(loader);
    _container = std::make_unique<HtmlContainer>(baseUrl, [this](const std::string& url) {
        if (!_loader) return;
        // The page waits for its pictures, even when it is taken off the screen meanwhile.
        const RefPtr<HtmlDocument> self(this);
        _loader(url, [self, url](const std::string& file) { self->onPicture(url, file); });
    });
    _document = litehtml::document::createFromUTF8(html.c_str(), _container.get(), &defaultContext());
    return _document != nullptr;
}

// Defined here because unique_ptr needs the complete HtmlContainer, which the header only
// declares.
HtmlDocument::~HtmlDocument() = default;

void HtmlDocument::layout(const Size& viewport)
{
    if (_laidOut && viewport == _viewport) return;
    _viewport = viewport;
    relayout();
}

void HtmlDocument::relayout()
{
    _laidOut = true;
    _container->setViewport(_viewport);
    // A viewport of width 0 is laid out 1 pixel wide.
    const int width = std::max(1, static_cast<int>(_viewport.width));
    _document->render(width);
    const int height = _document->height();
    const int pageWidth = std::max(width, _document->width());
    // Nodes of the previous drawing go first, or the new ones would pile up on them.
    removeAllChildren();
    setContentSize(Size{static_cast<float>(pageWidth), static_cast<float>(height)});
    _container->beginDrawing(this, height);
    const litehtml::position everything(0, 0, pageWidth, height);
    _document->draw(0, 0, 0, &everything);
    _container->endDrawing();
    if (_onLayout) _onLayout();
}

void HtmlDocument::onPicture(const std::string& url, const std::string& file)
{
    Texture2D* texture = file.empty() ? nullptr : TextureCache::getInstance()->addImage(file);
    if (!texture) return;
    _container->setPicture(url, texture);
    // Its size was not known: the page around it moves.
    if (_laidOut) relayout();
}

std::string HtmlDocument::linkAt(const Vec2& point)
{
    if (!_laidOut) return "";
    const int x = static_cast<int>(point.x);
    // Flips y back to litehtml's: on a page 1000 high, point y 950 becomes 50.
    const int y = static_cast<int>(getContentSize().height - point.y);
    litehtml::position::vector changed;
    _document->on_lbutton_down(x, y, x, y, changed);
    _document->on_lbutton_up(x, y, x, y, changed);
    // Clears the hover state that the simulated press left behind.
    _document->on_mouse_leave(changed);
    return _container->takeClickedLink();
}

} // namespace engine::html
