/*
 * Loads a page's HTML from the network or from a string, and keeps the page placed inside a
 * vertical scroll view. Both loads end in show(), which swaps the old page for the new one; when
 * that fails, a small built-in page goes through show() instead and the failure callback runs. A
 * page's layout callback, a resize and the fit switch all lead to placePage(), which sets scale,
 * scrollable area and scroll offset together. _loadSerial ties an answer to the load that asked
 * for it.
 */
#include "engine/ui/WebView.h"

#include "engine/network/HttpClient.h"
#include "engine/platform/SystemBrowser.h"

#include <algorithm>

namespace engine::ui {

namespace {

// Built on first use and returned by reference, so setPictureLoader() replaces it in place; show()
// reads it for each new page.
html::HtmlDocument::PictureLoader& pictureLoader()
{
    static html::HtmlDocument::PictureLoader loader;
    return loader;
}

std::string failurePage()
{
    return std::string("<p style=\"margin-top: 2em; text-align: center\">") + WebView::kLoadFailedMessage + "</p>";
}

} // namespace

void WebView::setPictureLoader(html::HtmlDocument::PictureLoader loader) { pictureLoader() = std::move(loader); }

WebView* WebView::create() { return createAutoreleased<WebView>(); }

// A page waiting for its pictures may outlive the view.
WebView::~WebView()
{
    if (_page) _page->setOnLayout(nullptr);
}

bool WebView::init()
{
    Widget::init();
    _scroll = ScrollView::create();
    _scroll->setDirection(ScrollView::Direction::VERTICAL);
    _scroll->setBounceEnabled(true);
    _scroll->setBackGroundColor(Color4B::WHITE);
    _pageHolder = Widget::create();
    // Widget::init() centres the anchor, but placePage() works out lower-left corners.
    _pageHolder->setAnchorPoint(Vec2{0, 0});
    _pageHolder->setTouchEnabled(true);
    // onTouchEnded() stores the release point before it runs the click callback, so this reads the
    // point of the tap just finished.
    _pageHolder->addClickEventListener([this](Ref*) { openLinkAt(_pageHolder->getTouchEndPosition()); });
    _scroll->addChild(_pageHolder);
    addChild(_scroll);
    _ignoreSize = false;
    return true;
}

void WebView::loadURL(const std::string& url)
{
    _url = url;
    // With two loads under way, the first holds serial 1 while _loadSerial is 2, so its answer is
    // dropped.
    const unsigned serial = ++_loadSerial;
    HttpRequest* request = HttpRequest::create();
    request->setRequestType(HttpRequest::Type::GET);
    request->setUrl(url);
    const RefPtr<WebView> self(this);
    request->setResponseCallback([self, serial, url](HttpResponse* response) {
        if (serial != self->_loadSerial) return;
        if (!response->isSucceed() || !self->show(response->getResponseData(), url)) {
            self->show(failurePage(), url);
            if (self->_onFail) self->_onFail(self.get(), url);
            return;
        }
        if (self->_onFinish) self->_onFinish(self.get(), url);
    });
    HttpClient::getInstance()->send(request);
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL)
{
    _url = baseURL;
    // No request goes out here, yet the serial moves on: the answer to an earlier loadURL() would
    // otherwise replace this page.
    ++_loadSerial;
    if (!show(html, baseURL)) {
        show(failurePage(), baseURL);
        if (_onFail) _onFail(this, baseURL);
        return;
    }
    if (_onFinish) _onFinish(this, baseURL);
}

void WebView::reload()
{
    // _url is the last address given to either kind of load, so after loadHTMLString() this
    // fetches baseURL.
    if (!_url.empty()) loadURL(_url);
}

bool WebView::show(const std::string& html, const std::string& baseURL)
{
    // The old page is silenced first, so a late picture of its own no longer triggers placePage().
    // It is gone even when the new page cannot be created.
    if (_page) {
        _page->setOnLayout(nullptr);
        _page->removeFromParent();
    }
    _page = html::HtmlDocument::create(html, baseURL, pictureLoader());
    if (!_page) return false;
    _page->setAnchorPoint(Vec2{0, 0});
    // A picture that arrives moves what is below it; the reader stays where they were.
    _page->setOnLayout([this] { placePage(); });
    _pageHolder->addChild(_page);
    _page->layout(getContentSize());
    // Comes last because placePage() keeps the scroll distance, which still belongs to the page
    // before.
    _scroll->jumpToTop();
    return true;
}

void WebView::setScalesPageToFit(bool fit)
{
    if (fit == _scalesPageToFit) return;
    _scalesPageToFit = fit;
    placePage();
}

void WebView::placePage()
{
    const Size& view = getContentSize();
    // Distance scrolled down from the top, read before the sizes below change. With a view 400
    // high and an inner area of 1000, the top is at y = -600; a container at -500 is scrolled by
    // 100. If the area grows to 1200, the last line puts it at 400 - 1200 + 100 = -700.
    const float scrolled = _scroll->getInnerContainerPosition().y - (view.height - _scroll->getInnerContainerSize().height);
    const Size page = _page ? _page->getContentSize() : Size::ZERO;
    // Only shrinks: a page 800 wide in a view of 400 gets 0.5, a narrower one stays at 1.
    const float scale = _scalesPageToFit && page.width > view.width ? view.width / page.width : 1;
    if (_page) _page->setScale(scale);
    const Size shown{page.width * scale, page.height * scale};
    const Size inner{view.width, std::max(shown.height, view.height)};
    _scroll->setInnerContainerSize(inner);
    _pageHolder->setContentSize(shown);
    // y points up, so a short page needs lifting to touch the top: 300 high in a view of 400 sits
    // at y = 100.
    _pageHolder->setPosition(Vec2{0, inner.height - shown.height});
    _scroll->setInnerContainerPosition(Vec2{0, view.height - inner.height + scrolled});
}

void WebView::onSizeChanged()
{
    _scroll->setContentSize(getContentSize());
    if (_page) _page->layout(getContentSize());
    placePage();
}

void WebView::openLinkAt(const Vec2& worldPoint)
{
    if (!_page) return;
    // The conversion undoes scroll and scale, so linkAt() gets a point in the page's own layout.
    const std::string url = _page->linkAt(_page->convertToNodeSpace(worldPoint));
    if (!url.empty()) SystemBrowser::openURL(url);
}

} // namespace engine::ui
