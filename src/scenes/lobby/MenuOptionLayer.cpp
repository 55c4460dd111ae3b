/*
 * Builds the lobby's menu: three animated play-mode medallions and a bottom bar of five buttons.
 * Taps are registered through the host; a medallion puts up the wait and sends its mode's request,
 * while a bar button only runs the action it was given. The lobby later adjusts the menu through
 * showUnreadMail and applyPermissions, which decide what shows on the bar.
 */
#include "scenes/lobby/MenuOptionLayer.h"

#include "scenes/lobby/LobbyRequests.h"
#include "scenes/lobby/LobbyScreen.h"

#include "net/Command.h"
#include "state/Config.h"
#include "utils/Utils.h"

#include "engine/Director.h"
#include "engine/action/MoveActions.h"
#include "engine/action/Repeat.h"
#include "engine/action/ScaleActions.h"
#include "engine/action/Sequence.h"
#include "engine/ui/Button.h"

namespace {

using engine::ui::Button;
using engine::ui::TextureResType;

// `request` refers to one of Command's strings and doesn't own it. `scale` is the resting scale,
// from which breathing and press growth are derived.
struct ModeButton {
    const char* name;
    const char* image;
    float scale;
    const std::string& request;
    int shieldZ;
};

// The mode is the row's index, so the rows must stay in the order of the MODE_ values: 0 quick, 1
// challenge, 2 free. There is no range check; callers pass 0 to kModes - 1.
const ModeButton& modeButton(int mode)
{
    static const ModeButton buttons[MenuOptionLayer::kModes] = {
        {"play_quick", "res/hd/bt_tudo.png", 0.8f, Command::QUICKPLAY, LobbyScreen::kShieldZ},
        {"play_challenge", "res/hd/bt_thachdau.png", 0.8f, Command::CHALLENGE_LIST_ROOM, LobbyScreen::kShieldZForChallenge},
        {"play_free", "res/hd/bt_mienphi.png", 0.6f, Command::FREEPLAY, LobbyScreen::kShieldZForChallenge},
    };
    return buttons[mode];
}

// The two side medallions sit this far either side of the middle.
constexpr float kModeSpread = 185;
// A pressed medallion grows by a tenth of its size over this many seconds.
constexpr float kPressGrowth = 1.1f;
constexpr float kPressSeconds = 0.1f;
// Lets a release stop the growth alone and leave breathing and bobbing running.
constexpr int kPressActionTag = 1;
// Breathing: each of the four steps of the loop lasts this long and swells by kBreath.
constexpr float kBreathStepSeconds = 0.4f;
constexpr float kBreath = 0.05f;
// Bobbing: a second up to kBob above the resting height, a second down to kBob below it.
constexpr float kBobSeconds = 1;
constexpr float kBob = 5;

// Bottom bar: its buttons share one height; a pressed one is squashed to this height.
constexpr float kBarY = 59;
constexpr float kBarPressedScaleY = 0.8f;
// The unread count sits on the messages button's upper right.
const engine::Vec2 kBadgePlace{90, 90};
constexpr float kBadgeTextSize = 20;
constexpr const char* kBadgeFont = "fonts/iciel Cadena.ttf";

} // namespace

MenuOptionLayer* MenuOptionLayer::create(LobbyHost& host, Actions actions)
{
    return engine::createAutoreleased<MenuOptionLayer>(host, std::move(actions));
}

bool MenuOptionLayer::init(LobbyHost& host, Actions actions)
{
    if (!engine::Layer::init()) return false;
    // Host and actions are stored before any button is added: the buttons register their touches
    // through _host, and the bar buttons copy their action from _actions.
    _host = &host;
    _actions = std::move(actions);
    // Lets the fade that the lobby runs on this layer reach the buttons; without it they would
    // stay opaque.
    setCascadeOpacityEnabled(true);
    for (int mode = 0; mode < kModes; ++mode) addModeButton(mode);

    // The bar's centres lie 141 apart around 360, the middle of a 720-wide layout.
    _exit = addBarButton("icon_thoat.png", "exit", 78, _actions.exit);
    _buyCredit = addBarButton("icon_naptien.png", "buy_credit", 219, _actions.buyCredit);
    _giftExchange = addBarButton("icon_doithuong.png", "gift_exchange", 360, _actions.giftExchange);
    _messages = addBarButton("icon_tinnhan.png", "messages", 501, _actions.messages);
    _settings = addBarButton("icon_caidat.png", "settings", 642, _actions.settings);
    for (engine::ui::Button* payment : {_buyCredit, _giftExchange, _messages})
        payment->setVisible(Config::PAYMENT_PERMISION_CONFIG);
    return true;
}

// The badge is made at the first call and reused afterwards. As a child of the messages button it
// disappears with it. Touch is off so that a tap on the badge goes to the button beneath. A count
// of 0 or less hides it.
void MenuOptionLayer::showUnreadMail(int count)
{
    if (!_unreadBadge) {
        _unreadBadge = Button::create("bgtext.png", "bgtext.png", "bgtext.png", TextureResType::PLIST);
        _unreadBadge->setTouchEnabled(false);
        _unreadBadge->setTitleFontName(kBadgeFont);
        _unreadBadge->setTitleFontSize(kBadgeTextSize);
        _unreadBadge->setPosition(kBadgePlace);
        _messages->addChild(_unreadBadge);
    }
    _unreadBadge->setTitleText(std::to_string(count));
    _unreadBadge->setVisible(count > 0);
}

void MenuOptionLayer::addModeButton(int mode)
{
    const ModeButton& kind = modeButton(mode);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    Button* button = Button::create(kind.image, kind.image, kind.image, TextureResType::LOCAL);
    // In a window 720 by 1280 this is 0.4 * 1280 + 110 = 622, with the side medallions at x 175
    // and 545.
    const float quickY = 0.4f * window.height + 110;
    engine::Vec2 place;
    switch (mode) {
    case MODE_QUICK: place = {window.width / 2 - kModeSpread, quickY}; break;
    case MODE_CHALLENGE: place = {window.width / 2 + kModeSpread, quickY}; break;
    // 0.3 is half of this button's 0.6 scale, so its lower edge lies 20 above the others' centres.
    // With a picture 200 high the centre is 622 + 60 + 20 = 702.
    default: place = {window.width / 2, quickY + 0.3f * button->getContentSize().height + 20}; break;
    }
    button->setName(kind.name);
    button->setPosition(place);
    button->setScale(kind.scale);
    addChild(button);
    _modeButtons[static_cast<std::size_t>(mode)] = button;

    const float s = kind.scale;
    // For a scale of 0.8 the loop goes through (0.8, 0.85), (0.85, 0.85), (0.85, 0.8) and back to
    // (0.8, 0.8) in 1.6 s: height swells first, then width.
    button->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(kBreathStepSeconds, s, s + kBreath),
        engine::ScaleTo::create(kBreathStepSeconds, s + kBreath, s + kBreath),
        engine::ScaleTo::create(kBreathStepSeconds, s + kBreath, s), engine::ScaleTo::create(kBreathStepSeconds, s, s))));
    // The targets are absolute, so the button can't drift from its place however long it bobs.
    button->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveTo::create(kBobSeconds, place + engine::Vec2{0, kBob}),
                                 engine::MoveTo::create(kBobSeconds, place - engine::Vec2{0, kBob}))));

    const std::vector<int>& offered = Config::LIST_MODE_PLAY;
    // An empty list offers all modes; a list of 0 and 2 hides the challenge button.
    button->setVisible(offered.empty() || Utils::numberInArray(mode, offered));

    // The growth is stopped before the scale is reset, or it would go on enlarging the button
    // after a quick tap.
    const auto restore = [button, s] {
        button->stopAllActionsByTag(kPressActionTag);
        button->setScale(s);
    };
    LobbyHost::ButtonTouch touch;
    touch.press = [button, s] {
        engine::Action* grow = engine::ScaleTo::create(kPressSeconds, s * kPressGrowth);
        grow->setTag(kPressActionTag);
        button->runAction(grow);
    };
    touch.release = restore;
    // The shield goes up before the request is sent, so a second tap can't send another. Keeping
    // `kind` by reference is sound because the table is static.
    touch.action = [this, &kind] {
        _actions.waitForRoom(kind.shieldZ);
        LobbyRequests::send(kind.request);
    };
    touch.ripplesOnMove = true;
    _host->addButtonTouch(button, std::move(touch));
}

Button* MenuOptionLayer::addBarButton(const char* image, const char* name, float x, std::function<void()> action)
{
    Button* button = Button::create(image, image, image, TextureResType::PLIST);
    button->setName(name);
    button->setPosition(x, kBarY);
    addChild(button);
    LobbyHost::ButtonTouch touch;
    touch.press = [button] { button->setScaleY(kBarPressedScaleY); };
    touch.release = [button] { button->setScaleY(1); };
    touch.action = std::move(action);
    _host->addButtonTouch(button, std::move(touch));
    return button;
}

// With payment off in the configuration the three buttons stay hidden as init left them, whatever
// the server permits. Otherwise the cash-out permission governs both messages and gift exchange,
// and the payment permission only the credit button.
void MenuOptionLayer::applyPermissions()
{
    if (!Config::PAYMENT_PERMISION_CONFIG) return;
    _messages->setVisible(Config::CASHOUT_PERMISSION);
    _buyCredit->setVisible(Config::PAYMENT_PERMISION_LOBBY);
    _giftExchange->setVisible(Config::CASHOUT_PERMISSION);
}
