#pragma once

#include "engine/html/HtmlDocument.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

#include <functional>
#include <string>

namespace engine::ui {

// A page of the web in a view: fetched over HTTP(S) and drawn by the engine's HTML engine
// (html::HtmlDocument) on a white canvas: headings, paragraphs, lists, tables, pictures and
// links as the page's HTML and CSS say. No script runs. The page is laid out to the view's
// width, once per load and again when the width changes (or a picture arrives); a page longer
// than the view scrolls vertically.
//
// Pictures come through the loader that every view shares (setPictureLoader): the game's
// image cache. A tap on a link opens it in the system's browser, web addresses only
// (SystemBrowser); a drag scrolls instead.
//
// A page that cannot be fetched (no answer, or a status other than 2xx) or laid out (one that
// nests too deeply, html::PageLimits) shows kLoadFailedMessage in the view and calls the
// failure callback. Only the latest load counts:
// the answer of an earlier one is ignored. A load keeps the view alive until its answer arrives.
class WebView : public Widget {
public:
    using Callback = std::function<void(WebView* sender, const std::string& url)>;
    static constexpr const char* kLoadFailedMessage = "Không tải được trang.";

    static WebView* create();
    bool init() override;

    void loadURL(const std::string& url);
    // Shows `html` at once, its relative addresses taken from `baseURL`; the finish (or the
    // failure) callback gets `baseURL`.
    void loadHTMLString(const std::string& html, const std::string& baseURL = "");
    void reload();
    const std::string& getURL() const { return _url; }
    // A page wider than the view (a large picture, a wide table) is shown smaller, so that it
    // fits across; without, what is wider is cut at the view's edge. Off by default.
    void setScalesPageToFit(bool fit);
    bool getScalesPageToFit() const { return _scalesPageToFit; }

    void setOnDidFinishLoading(Callback callback) { _onFinish = std::move(callback); }
    void setOnDidFailLoading(Callback callback) { _onFail = std::move(callback); }

    // The page on show; nullptr before the first one.
    html::HtmlDocument* getPage() const { return _page.get(); }
    ScrollView* getScrollView() const { return _scroll.get(); }

    // How every web view gets its pictures; without a loader pages show none.
    static void setPictureLoader(html::HtmlDocument::PictureLoader loader);

protected:
    ~WebView() override;
    void onSizeChanged() override;

private:
    // False, with nothing shown, for a page that cannot be laid out (html::PageLimits).
    bool show(const std::string& html, const std::string& baseURL);
    void placePage();
    void openLinkAt(const Vec2& worldPoint);

    RefPtr<ScrollView> _scroll;
    // Takes the taps on the page (the scroll view takes the drags); holds the page.
    RefPtr<Widget> _pageHolder;
    RefPtr<html::HtmlDocument> _page;
    std::string _url;
    bool _scalesPageToFit = false;
    unsigned _loadSerial = 0;
    Callback _onFinish, _onFail;
};

} // namespace engine::ui
