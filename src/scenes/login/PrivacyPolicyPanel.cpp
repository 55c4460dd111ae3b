/*
 * Builds the policy panel once, hidden, then shows and hides that same node tree; only the web
 * page comes and goes. open() makes the panel visible and queues a delayed action that creates the
 * web view, while close() cancels that action and removes the view. The back button and the back
 * key both end in goBack(), which closes the panel before it calls the owner's callback. _webView
 * links these steps: it is null while no page exists.
 */
#include "scenes/login/PrivacyPolicyPanel.h"

#include "audio/AudioManager.h"
#include "audio/SoundName.h"
#include "scenes/login/FormWidgets.h"

#include "engine/Director.h"
#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "engine/event/EventListenerBack.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/WebView.h"

using namespace engine;

namespace {

constexpr const char* kFrame = "user_infor_frame.png";
constexpr const char* kTitle = "title.png";
constexpr const char* kBack = "button2_back.png";
constexpr const char* kBackPanel = "button2_normal.png";
constexpr const char* kBackPanelPressed = "button2_click.png";
constexpr float kHeadingSize = 40;
const Color4B kHeadingColor{255, 241, 1, 255};
const Color4B kHeadingOutline{136, 9, 54, 255};
constexpr int kHeadingOutlineWidth = 2;
const Size kWebViewSize{500, 700};

} // namespace

PrivacyPolicyPanel* PrivacyPolicyPanel::create(const std::string& url, std::function<void()> onBack)
{
    return createAutoreleased<PrivacyPolicyPanel>(url, std::move(onBack));
}

bool PrivacyPolicyPanel::init(const std::string& url, std::function<void()> onBack)
{
    _url = url;
    _onBack = std::move(onBack);
    const Size visible = Director::getInstance()->getVisibleSize();
    _frame = Sprite::createWithSpriteFrameName(kFrame);
    _frame->setPosition(visible.width * 0.5f, visible.height * 0.5f);
    // The children inherit this scale, so they are placed in the frame's own unscaled units. A
    // visible height of 960 gives 960 / 1280 = 0.75.
    _frame->setScale(visible.height / kDesignHeight);
    addChild(_frame);
    const Size size = _frame->getContentSize();

    Sprite* title = Sprite::createWithSpriteFrameName(kTitle);
    title->setPosition(size.width * 0.5f, size.height - title->getContentSize().height * 0.5f);
    _frame->addChild(title);
    Label* heading = Label::createWithTTF(kHeading, FormWidgets::kFont, kHeadingSize);
    heading->setTextColor(kHeadingColor);
    heading->enableOutline(kHeadingOutline, kHeadingOutlineWidth);
    heading->setPosition(title->getPosition());
    _frame->addChild(heading);

    ui::Layout* backPanel = ui::Layout::create();
    backPanel->setBackGroundImage(kBackPanel, ui::TextureResType::PLIST);
    backPanel->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    backPanel->setPosition(Vec2{30, size.height - 25});
    _frame->addChild(backPanel);
    ui::Button* back = ui::Button::create(kBack, "", "", ui::TextureResType::PLIST);
    back->setName("privacy_back");
    back->setPosition(backPanel->getContentSize().width * 0.5f, backPanel->getContentSize().height * 0.5f);
    back->addTouchEventListener([this, backPanel](Ref*, ui::Widget::TouchEventType type) {
        if (type == ui::Widget::TouchEventType::BEGAN) {
            backPanel->setBackGroundImage(kBackPanelPressed, ui::TextureResType::PLIST);
            return;
        }
        // A drag keeps the pressed picture. ENDED and CANCELED both restore the normal one, but
        // only ENDED goes back, so a cancelled touch leaves the panel open.
        if (type == ui::Widget::TouchEventType::MOVED) return;
        backPanel->setBackGroundImage(kBackPanel, ui::TextureResType::PLIST);
        if (type == ui::Widget::TouchEventType::ENDED) goBack();
    });
    backPanel->addChild(back);
    // The back key is the back button while the panel shows.
    eventDispatcher().addEventListenerWithSceneGraphPriority(EventListenerBack::create([this] {
        goBack();
        return true;
    }),
                                                             this);
    setVisible(false);
    return true;
}

void PrivacyPolicyPanel::goBack()
{
    AudioManager::getInstance()->playSound(SoundName::CLICK);
    // Closing comes first so that the callback finds the panel hidden and the page gone.
    close();
    if (_onBack) _onBack();
}

void PrivacyPolicyPanel::open()
{
    setVisible(true);
    // Restarts the wait rather than queueing a second one: opened at 0 s and again at 0.1 s, the
    // panel makes its page at 0.35 s.
    stopAllActions();
    runAction(Sequence::create(DelayTime::create(kWebViewDelay), CallFunc::create([this] {
        // A repeated open() without a close() keeps the page that is already there.
        if (_webView) return;
        _webView = ui::WebView::create();
        _webView->setContentSize(kWebViewSize);
        const Size size = _frame->getContentSize();
        _webView->setPosition(size.width * 0.5f, size.height * 0.5f);
        _webView->setScalesPageToFit(true);
        _frame->addChild(_webView);
        _webView->loadURL(_url);
    })));
}

void PrivacyPolicyPanel::close()
{
    // Cancels a page still waiting for its delay. Otherwise a close within 0.25 s of opening would
    // be followed by a web view created inside the hidden panel.
    stopAllActions();
    setVisible(false);
    if (!_webView) return;
    _webView->removeFromParent();
    // The frame held the view as its child, so the pointer is dropped with it. Null also makes the
    // next open() build a new view and load the address again.
    _webView = nullptr;
}
