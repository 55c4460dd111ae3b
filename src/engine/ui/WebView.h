#pragma once

#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include <functional>
#include <string>

namespace engine::ui {

// A page of the web shown as plain text. There is no browser engine on the desktop: the page
// is fetched over HTTP(S), its tags are stripped (line breaks, paragraphs and other blocks
// become line breaks, scripts, styles and the head are dropped, entities are decoded) and
// the text is shown wrapped to the view's width in a vertical scroll view. No script runs.
//
// A page that cannot be fetched (no answer, or a status other than 2xx) shows a one-line
// message in the view and calls the failure callback. Only the latest load counts: the
// answer of an earlier one is ignored. A load keeps the view alive until its answer arrives.
class WebView : public Widget {
public:
    using Callback = std::function<void(WebView* sender, const std::string& url)>;
    static constexpr const char* kLoadFailedMessage = "Không tải được trang.";
    static constexpr float kFontSize = 22;
    static constexpr float kPadding = 10;

    static WebView* create();
    bool init() override;

    void loadURL(const std::string& url);
    // Shows the text of `html` at once; the finish callback gets `baseURL`.
    void loadHTMLString(const std::string& html, const std::string& baseURL = "");
    void reload();
    const std::string& getURL() const { return _url; }
    // Accepted for the game's sake: the text always fits the view's width.
    void setScalesPageToFit(bool fit) { _scalesPageToFit = fit; }
    bool getScalesPageToFit() const { return _scalesPageToFit; }

    void setOnDidFinishLoading(Callback callback) { _onFinish = std::move(callback); }
    void setOnDidFailLoading(Callback callback) { _onFail = std::move(callback); }

    // The text shown now.
    const std::string& getShownText() const { return _text->getString(); }
    ScrollView* getScrollView() const { return _scroll.get(); }

    // The readable text of an HTML document.
    static std::string textFromHtml(const std::string& html);

protected:
    void onSizeChanged() override;

private:
    void show(const std::string& text);

    RefPtr<ScrollView> _scroll;
    RefPtr<Text> _text;
    std::string _url;
    bool _scalesPageToFit = false;
    unsigned _loadSerial = 0;
    Callback _onFinish, _onFail;
};

} // namespace engine::ui
