#pragma once

#include "engine/scene/Node.h"

#include <functional>
#include <string>

namespace engine {
class Sprite;
namespace ui {
class WebView;
}
} // namespace engine

// The privacy-policy panel of the login scene: a tall frame at the screen's centre with a title,
// a heading, a back button on its top-left corner and, a moment after it opens, the policy page
// in a web view. Hidden until open(); the back button, or the back key while it shows, hides it
// again and tells `onBack`.
class PrivacyPolicyPanel : public engine::Node {
public:
    static constexpr const char* kHeading = "Privacy Policy";
    static constexpr float kWebViewDelay = 0.25f; // seconds after opening
    static constexpr float kDesignHeight = 1280;

    // `url`: the policy page's address.
    static PrivacyPolicyPanel* create(const std::string& url, std::function<void()> onBack);
    bool init(const std::string& url, std::function<void()> onBack);

    void open();
    // Hides the panel and drops the page; does not tell onBack.
    void close();

    engine::Sprite* getFrame() const { return _frame; }
    // nullptr until kWebViewDelay after open().
    engine::ui::WebView* getWebView() const { return _webView; }

private:
    // What the back button does: a click, close(), then `onBack`.
    void goBack();

    engine::Sprite* _frame = nullptr; // child
    engine::ui::WebView* _webView = nullptr;
    std::string _url;
    std::function<void()> _onBack;
};
