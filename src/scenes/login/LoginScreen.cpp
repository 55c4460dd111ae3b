/*
 * Runs the login scene: a menu, a login form and a registration form, with an overlay and a
 * spinner that cover them while a request is under way. Each login flow shows the busy state,
 * starts the time-out and goes through connectThen, which either sends at once or first connects
 * to the gate; registration takes the same road without the time-out. What the flows will send is
 * kept in members, because the sending may come later than the touch. Answers reach the screen
 * through file-wide listeners bound to the screen on stage, and through the response queue that
 * update empties. enterLobby ends the scene's work by stopping that update and saving the
 * remembered login.
 */
#include "scenes/login/LoginScreen.h"

#include "audio/AudioManager.h"
#include "audio/SoundName.h"
#include "flow/GameTransition.h"
#include "net/Command.h"
#include "net/Connector.h"
#include "net/ConnectorConstant.h"
#include "net/ParamObject.h"
#include "net/ParamsKey.h"
#include "objects/Form.h"
#include "platform/FacebookBridge.h"
#include "platform/GoogleAnalyticsManager.h"
#include "platform/TrackingEvent.h"
#include "scenes/NoticeDialog.h"
#include "scenes/ScreenBackground.h"
#include "scenes/loading/OrbitCache.h"
#include "scenes/login/FormWidgets.h"
#include "scenes/login/LoginRequest.h"
#include "scenes/login/PrivacyPolicyPanel.h"
#include "state/Config.h"
#include "state/Info.h"
#include "state/StoredSettings.h"
#include "texts/ConstString.h"
#include "ui/Toast.h"

#include "engine/Director.h"
#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/action/Repeat.h"
#include "engine/action/ScaleActions.h"
#include "engine/action/Sequence.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/FormKeys.h"
#include "engine/ui/ImageView.h"

#include <cstdio>

using namespace engine;
using ui::EditBox;

namespace {

constexpr const char* kBackground = "res/cross/n_main_menu_bg.png";
constexpr const char* kTitleArt = "res/cross/n_menu_chac.png";
constexpr const char* kTitleFish = "res/cross/fish.png";
constexpr const char* kVersionFont = "fonts/UVNNhanNang_R.TTF";
constexpr float kVersionFontSize = 30;
const Color4B kVersionColor{91, 46, 195, 255};
constexpr float kVersionMargin = 14;
constexpr const char* kInfoPanel = "button2_normal.png";
constexpr const char* kInfoPanelPressed = "button2_click.png";
constexpr const char* kInfoButton = "button2_info.png";
constexpr float kInfoInset = 60;

constexpr const char* kLoginButton = "res/hd/bt_dangnhap.png";
constexpr const char* kRegisterButton = "res/hd/bt_dangky.png";
constexpr const char* kQuickPlayButton = "res/hd/bt_choingay.png";
constexpr float kMenuButtonScale = 0.7f;
// Nine tenths of the resting 0.7, the same proportion as FormWidgets::kPressedScale.
constexpr float kMenuButtonPressedScale = 0.63f;
constexpr float kMenuButtonSpread = 160;  // either side of the centre line
constexpr float kMenuButtonLift = 10;     // above the bottom edge
constexpr float kQuickPlayScale = 0.8f;
constexpr float kQuickPlayPulse = 0.85f;
constexpr float kQuickPlayPulseSeconds = 0.4f;
constexpr float kQuickPlayBob = 5;
constexpr float kQuickPlayBobSeconds = 1;

constexpr const char* kOverlay = "marquee.png";
constexpr const char* kSpinner = "loading.png";
constexpr float kFormBoxOffset = 44;     // the login boxes, either side of the inner frame's centre
// Twice kFormBoxOffset, so the boxes of both forms stand 88 points apart.
constexpr float kRegisterBoxSpacing = 88;
constexpr float kFacebookButtonY = 150;
constexpr float kRememberY = 226;
constexpr float kRememberX = 150;        // the box, left of the panel's centre line
constexpr float kRememberLabelGap = 40;

// The login screen on stage, and a serial that changes whenever it does: an answer that arrives
// for a screen that has gone is dropped, even if a new screen sits at the same address.
unsigned s_serial = 0;
LoginScreen* s_onStage = nullptr;

// One listener for each step of each flow. They are static, so a pointer handed to the Connector
// stays valid after the screen has gone; bindListeners sets which screen they serve.
LoginScreen::UserConnectListener s_userConnect;
LoginScreen::UserLoginListener s_userLogin;
LoginScreen::UserConnectQuickPlayListener s_quickConnect;
LoginScreen::UserQuickLoginListener s_quickLogin;
LoginScreen::UserConnectLoginFaceListener s_faceConnect;
LoginScreen::UserLoginFaceListener s_faceLogin;
LoginScreen::GuestConnectToRegisterListener s_guestConnect;
LoginScreen::GuestRegisterListener s_guestRegister;

std::string text(const std::string& key) { return ConstString::getInstance()->getString(key); }

void toast(const std::string& key) { Toast::getInstance()->toast(text(key)); }

std::string textOf(const ValueMap& answer, const char* key)
{
    auto found = answer.find(key);
    // A missing key and a value that isn't a string both give an empty text, so callers need no
    // checks of their own.
    return found != answer.end() && found->second.getType() == Value::Type::String ? found->second.asString() : "";
}

Layer* addPanelLayer(Node* parent, bool visible)
{
    Layer* layer = Layer::create();
    layer->setVisible(visible);
    parent->addChild(layer, LoginScreen::kPanelZOrder);
    return layer;
}

} // namespace

Scene* LoginScreen::createScene()
{
    Scene* scene = Scene::create();
    scene->addChild(LoginScreen::create());
    return scene;
}

LoginScreen* LoginScreen::create() { return createAutoreleased<LoginScreen>(); }

LoginScreen::~LoginScreen()
{
    // A new login screen may have bound itself before this one is destroyed. Its binding must then
    // stay, so only the screen still on stage clears the listeners.
    if (s_onStage == this) bindListeners(nullptr);
}

// Points all eight listeners at the given screen, or at none for null. The serial rises in both
// cases, so a Facebook answer asked for under an earlier binding no longer matches.
void LoginScreen::bindListeners(LoginScreen* screen)
{
    s_onStage = screen;
    ++s_serial;
    for (StepListener* listener : std::initializer_list<StepListener*>{
             &s_userConnect, &s_userLogin, &s_quickConnect, &s_quickLogin, &s_faceConnect, &s_faceLogin,
             &s_guestConnect, &s_guestRegister}) {
        listener->screen = screen;
    }
}

bool LoginScreen::init()
{
    if (!Layer::init()) return false;
    Config::DISPATCH_ROUTER = true;
    Config::GAME_TYPE = 0;
    GoogleAnalyticsManager::sendScreenName(TrackingEvent::TRACKING_SCREEN_LOGIN);
    // Reads the built-in forms only when none are loaded yet, so coming back to this scene keeps
    // those already there.
    if (Form::_forms.empty()) OrbitCache::readBuiltIn();

    // Must come before buildLoginLayer, which puts these values into the boxes and the tick.
    _userName = StoredSettings::username();
    _password = StoredSettings::pass();
    _remember = StoredSettings::savePass();
    _connected = false;
    _finished = false;
    bindListeners(this);

    addTitleArt();
    addInformationButton();
    buildMenuLayer();
    buildLoginLayer();
    buildRegisterLayer();
    _connectingLayer = addPanelLayer(this, false);
    buildOverlayAndSpinner();
    _privacyPanel = PrivacyPolicyPanel::create(Config::PRIVACY_PAGE, [this] { closePrivacyPanel(); });
    addChild(_privacyPanel, kPrivacyZOrder);
    Toast::getInstance()->initToast(this, kToastZOrder);
    // Comes after the spinner has been built, since update uses it on every call.
    scheduleUpdate();
    return true;
}

void LoginScreen::addTitleArt()
{
    const Size visible = Director::getInstance()->getVisibleSize();
    addScreenBackground(this, kBackground);

    Sprite* title = Sprite::create(kTitleArt);
    title->setAnchorPoint(Vec2{0.5f, 1});
    title->setPosition(visible.width * 0.5f, visible.height);
    addChild(title);
    Sprite* fish = Sprite::create(kTitleFish);
    fish->setAnchorPoint(Vec2{0.5f, 1});
    // Hangs the fish by its top edge from the title's lower edge: with a window 720 high and a
    // title 200 high, its top is at 520.
    fish->setPosition(visible.width * 0.5f, visible.height - title->getContentSize().height);
    addChild(fish);

    char version[64];
    // Longer text is cut to 63 characters and the closing zero, so the buffer is never overrun.
    std::snprintf(version, sizeof version, "%s %s", text(ConstString::getInstance()->Version).c_str(), kVersionNumber);
    Label* label = Label::createWithTTF(version, kVersionFont, kVersionFontSize);
    label->setTextColor(kVersionColor);
    label->setAnchorPoint(Vec2{0, 1});
    label->setPosition(kVersionMargin, visible.height - kVersionMargin);
    addChild(label);
}

void LoginScreen::addInformationButton()
{
    const Size visible = Director::getInstance()->getVisibleSize();
    _infoPanel = ui::ImageView::create(kInfoPanel, ui::TextureResType::PLIST);
    _infoPanel->setPosition(Vec2{visible.width - kInfoInset, visible.height - kInfoInset});
    addChild(_infoPanel);
    ui::Button* info = ui::Button::create(kInfoButton, "", "", ui::TextureResType::PLIST);
    info->setName("privacy_open");
    info->setPosition(_infoPanel->getContentSize().width * 0.5f, _infoPanel->getContentSize().height * 0.5f);
    info->addTouchEventListener([this](Ref*, ui::Widget::TouchEventType type) {
        // Moving the finger leaves the picture as it is. The press shows the pressed picture,
        // release and cancel both restore the normal one, and only a release goes on to open the
        // panel.
        if (type == ui::Widget::TouchEventType::MOVED) return;
        const bool pressed = type == ui::Widget::TouchEventType::BEGAN;
        _infoPanel->loadTexture(pressed ? kInfoPanelPressed : kInfoPanel, ui::TextureResType::PLIST);
        if (type != ui::Widget::TouchEventType::ENDED) return;
        AudioManager::getInstance()->playSound(SoundName::CLICK);
        openPrivacyPanel();
    });
    _infoPanel->addChild(info);
}

void LoginScreen::buildMenuLayer()
{
    const Size visible = Director::getInstance()->getVisibleSize();
    _menuLayer = addPanelLayer(this, true);

    ui::Button* login = ui::Button::create(kLoginButton);
    login->setScale(kMenuButtonScale);
    // getContentSize ignores the scale, so the height on screen has to be worked out. A picture
    // 100 high shows 70 high; its centre at 35 + 10 = 45 puts its lower edge 10 above the
    // window's.
    const float loginHeight = login->getContentSize().height * kMenuButtonScale;
    const float rowY = loginHeight * 0.5f + kMenuButtonLift;
    login->setPosition(visible.width * 0.5f - kMenuButtonSpread, rowY);
    login->setName("menu_login");
    FormWidgets::scaleOnPress(login, kMenuButtonPressedScale, kMenuButtonScale, [this] { showForm(_loginLayer); });
    _menuLayer->addChild(login);

    ui::Button* reg = ui::Button::create(kRegisterButton);
    reg->setScale(kMenuButtonScale);
    reg->setPosition(visible.width * 0.5f + kMenuButtonSpread, rowY);
    reg->setName("menu_register");
    FormWidgets::scaleOnPress(reg, kMenuButtonPressedScale, kMenuButtonScale, [this] { showForm(_registerLayer); });
    _menuLayer->addChild(reg);

    ui::Button* quick = ui::Button::create(kQuickPlayButton);
    quick->setScale(kQuickPlayScale);
    const float quickHeight = quick->getContentSize().height * kQuickPlayScale;
    // Stands the quick-play button right on the top edge of the row. With both pictures 100 high
    // the row ends at 45 + 35 = 80, and the centre is at 80 + 40 = 120.
    const Vec2 place{visible.width * 0.5f, rowY + loginHeight * 0.5f + quickHeight * 0.5f};
    quick->setPosition(place);
    quick->setName("quick_play");
    // Uses a plain click listener: scaleOnPress would set the scale too and compete with the
    // endless pulse below.
    quick->addClickEventListener([this](Ref*) {
        AudioManager::getInstance()->playSound(SoundName::CLICK);
        quickPlay();
    });
    // Height grows first, then width, then height shrinks, then width, which gives a soft wobble
    // of 1.6 seconds a round. The last step returns to the starting scale, so the loop has no
    // jump.
    quick->runAction(RepeatForever::create(Sequence::create(
        ScaleTo::create(kQuickPlayPulseSeconds, kQuickPlayScale, kQuickPlayPulse),
        ScaleTo::create(kQuickPlayPulseSeconds, kQuickPlayPulse, kQuickPlayPulse),
        ScaleTo::create(kQuickPlayPulseSeconds, kQuickPlayPulse, kQuickPlayScale),
        ScaleTo::create(kQuickPlayPulseSeconds, kQuickPlayScale, kQuickPlayScale))));
    // Changes only the position, so it can run beside the pulse. The targets are fixed points 5
    // above and 5 below the place, so the button doesn't drift however long it runs.
    quick->runAction(RepeatForever::create(
        Sequence::create(MoveTo::create(kQuickPlayBobSeconds, place + Vec2{0, kQuickPlayBob}),
                         MoveTo::create(kQuickPlayBobSeconds, place - Vec2{0, kQuickPlayBob}))));
    _menuLayer->addChild(quick);
}

void LoginScreen::buildLoginLayer()
{
    ConstString* texts = ConstString::getInstance();
    _loginLayer = addPanelLayer(this, false);
    const FormWidgets::Panel form = FormWidgets::addPanel(_loginLayer, "title_login.png", "frame_dangnhap.png");
    const Size inner = form.inner->getContentSize();
    _nameBox = FormWidgets::addEditBox(form.inner, "login_name",
                                       Vec2{inner.width * 0.5f, inner.height * 0.5f + kFormBoxOffset},
                                       text(texts->LoginName), EditBox::InputFlag::INITIAL_CAPS_WORD);
    // Filled from the stored settings; both boxes stay empty when nothing was remembered.
    _nameBox->setText(_userName);
    _passwordBox = FormWidgets::addEditBox(form.inner, "login_password",
                                           Vec2{inner.width * 0.5f, inner.height * 0.5f - kFormBoxOffset},
                                           text(texts->Password), EditBox::InputFlag::PASSWORD);
    _passwordBox->setText(_password);

    const float centre = form.panel->getContentSize().width * 0.5f;
    // The empty box, and the ticked one over it while the box is ticked.
    _rememberBox = ui::CheckBox::create("check_box_up.png", "check_box_down.png", ui::TextureResType::PLIST);
    _rememberBox->setPosition(Vec2{centre - kRememberX, kRememberY});
    _rememberBox->setSelected(_remember);
    _rememberBox->setName("login_remember");
    form.panel->addChild(_rememberBox);
    Label* remember = Label::createWithTTF(text(texts->RememberPassword), FormWidgets::kFont, FormWidgets::kFontSize);
    remember->setAnchorPoint(Vec2{0, 0.5f});
    // Anchored at its left edge, the label starts 150 - 40 = 110 points left of the centre line,
    // whatever its length.
    remember->setPosition(centre - kRememberX + kRememberLabelGap, kRememberY);
    form.panel->addChild(remember);

    FormWidgets::addButton(form.panel, "button_facebook.png", Vec2{centre, kFacebookButtonY},
                           [this] { facebookLogin(); })
        ->setName("login_facebook");
    // The boxes must exist by now: their order in the list is the order in which Tab visits them.
    FormWidgets::addFormButtons(form.panel, "login", "button_login.png", [this] { closeForm(_loginLayer); },
                                [this] { accountLogin(); }, {_nameBox, _passwordBox});
}

void LoginScreen::buildRegisterLayer()
{
    ConstString* texts = ConstString::getInstance();
    _registerLayer = addPanelLayer(this, false);
    const FormWidgets::Panel form = FormWidgets::addPanel(_registerLayer, "title_register.png", "frame_dangky.png");
    const Size inner = form.inner->getContentSize();
    const float x = inner.width * 0.5f;
    const float y = inner.height * 0.5f;
    _registerNameBox = FormWidgets::addEditBox(form.inner, "register_name", Vec2{x, y + kRegisterBoxSpacing},
                                               text(texts->RegisterName), EditBox::InputFlag::INITIAL_CAPS_WORD);
    _registerPasswordBox = FormWidgets::addEditBox(form.inner, "register_password", Vec2{x, y}, text(texts->Password),
                                                   EditBox::InputFlag::PASSWORD);
    _registerConfirmBox = FormWidgets::addEditBox(form.inner, "register_confirm", Vec2{x, y - kRegisterBoxSpacing},
                                                  text(texts->ConfirmPassword), EditBox::InputFlag::PASSWORD);
    // Closing returns to the menu and leaves the typed text in the boxes, as closeForm only
    // switches visibility.
    FormWidgets::addFormButtons(form.panel, "register", "button_register.png", [this] { closeForm(_registerLayer); },
                                [this] { registerAccount(); },
                                {_registerNameBox, _registerPasswordBox, _registerConfirmBox});
}

void LoginScreen::buildOverlayAndSpinner()
{
    const Size visible = Director::getInstance()->getVisibleSize();
    _overlay = ui::ImageView::create(kOverlay, ui::TextureResType::PLIST);
    _overlay->setScale9Enabled(true);
    _overlay->setContentSize(visible);
    _overlay->setPosition(Vec2{visible.width * 0.5f, visible.height * 0.5f});
    // While it is visible the overlay takes the touches that land on it, so whatever lies below it
    // can't be pressed. Showing and hiding it is how the screen is locked and released.
    _overlay->setTouchEnabled(true);
    _overlay->setSwallowTouches(true);
    _overlay->setVisible(false);
    addChild(_overlay, kOverlayZOrder);

    _spinner = ProgressTimer::create(Sprite::create(kSpinner));
    // A radial timer draws only a part of the circle, given by its percentage, which update moves
    // up and down.
    _spinner->setType(ProgressTimer::Type::RADIAL);
    _spinner->setPosition(visible.width * 0.5f, visible.height * 0.5f);
    _spinner->setVisible(false);
    addChild(_spinner, kSpinnerZOrder);
    // While a request is under way, the forms' keys wait as their buttons do.
    ui::addKeyShield(_spinner);
}

void LoginScreen::showForm(Layer* form)
{
    // The overlay, the menu and the form change together; closeForm reverses all three.
    _overlay->setVisible(true);
    _menuLayer->setVisible(false);
    form->setVisible(true);
}

void LoginScreen::closeForm(Layer* form)
{
    _overlay->setVisible(false);
    _menuLayer->setVisible(true);
    form->setVisible(false);
}

void LoginScreen::openPrivacyPanel()
{
    // The privacy panel borrows the overlay at its busy height; closePrivacyPanel hides it and
    // then gives it back its usual z-order.
    _overlay->setLocalZOrder(kOverlayBusyZOrder);
    _overlay->setVisible(true);
    _privacyPanel->open();
}

void LoginScreen::closePrivacyPanel()
{
    _overlay->setVisible(false);
    _overlay->setLocalZOrder(kOverlayZOrder);
}

void LoginScreen::update(float dt)
{
    // The percentage runs up to 100 and back to 0 without end. At 99 with a step of 3 it would be
    // 102, so it is held at 100 and the direction turns; the same happens at 0.
    float percent = _spinner->getPercentage() + (_spinnerRising ? 1 : -1) * kSpinnerSpeed * dt;
    if (percent >= 100) {
        percent = 100;
        _spinnerRising = false;
    } else if (percent <= 0) {
        percent = 0;
        _spinnerRising = true;
    }
    _spinner->setPercentage(percent);
    // Answers are handed over only from here, so a screen whose update is unscheduled takes no
    // more from the queue.
    ResponsePump::deliverResponse(*GameTransition::getInstance()->getResponseController(), *this);
}

void LoginScreen::onUpdateResponseQueue(const std::string& command, ParamObject* params)
{
    ConstString* texts = ConstString::getInstance();
    if (command == Command::NOTIFY_ALL) {
        // A notice may come without parameters; it is then shown with an empty text.
        const std::string content = params ? params->GetUtfString(ParamsKey::CONTENT) : "";
        showNotice(this, kMessageDialogZOrder, content, nullptr);
    } else if (command == Command::CONNET_LOST) {
        // Leaves the busy state first. That also stops the time-out, so its dialog can't appear on
        // top of this one.
        showIdle(kOverlayRestZOrder);
        showNotice(this, kMessageDialogZOrder, text(texts->NetworkError),
                   [] { GameTransition::getInstance()->goToLoadingScene(); });
    }
}

// --- the flows ---

void LoginScreen::showBusy()
{
    // Raises the overlay before showing it. Each flow that calls this has to reach showIdle, or
    // leave the scene, for the forms to be usable again.
    _overlay->setLocalZOrder(kOverlayBusyZOrder);
    _overlay->setVisible(true);
    _spinner->setVisible(true);
}

void LoginScreen::showIdle(int overlayZOrder)
{
    // The time-out is an action on the spinner, so this line is what cancels it. Hiding the
    // spinner alone would let it fire later.
    _spinner->stopAllActions();
    _spinner->setVisible(false);
    _overlay->setVisible(false);
    _overlay->setLocalZOrder(overlayZOrder);
}

void LoginScreen::startTimeOut()
{
    // An earlier countdown is stopped before the new one starts, so at most one is running and it
    // counts from the latest request.
    _finished = false;
    _spinner->stopAllActions();
    _spinner->runAction(
        Sequence::create(DelayTime::create(kTimeOutSeconds), CallFunc::create([this] { onTimeOut(); })));
}

void LoginScreen::onTimeOut()
{
    // A countdown that ends after enterLobby has done its work shows nothing.
    if (_finished) return;
    showIdle(kOverlayRestZOrder);
    ConstString* texts = ConstString::getInstance();
    // Confirming this notice ends the application, while the notice for a lost connection leads
    // back to the loading scene.
    showNotice(this, kTimeOutDialogZOrder, text(texts->Connection_Lost), [] { Director::getInstance()->end(); });
}

// With a connection already made, the request goes out at once. Otherwise only the connection is
// started and `send` isn't called here: carrying on is up to the listener, which is why each flow
// passes its own.
void LoginScreen::connectThen(IResponseCommonListener* listener, void (LoginScreen::*send)())
{
    if (_connected) {
        (this->*send)();
        return;
    }
    Connector::getInstance()->connect(ConnectorConstant::GATE_HOST, ConnectorConstant::GATE_PORT, listener);
}

void LoginScreen::accountLogin()
{
    showBusy();
    // Copied into members because sendAccountLogin may run only after the connection is up, and
    // reads them then.
    _userName = _nameBox->getText();
    _password = _passwordBox->getText();
    Info::USER_NAME = _userName;
    ConstString* texts = ConstString::getInstance();
    // An empty name is reported before an empty password, so with both missing the player sees the
    // text about the name. Nothing has been sent and no countdown started at this point.
    if (_userName.empty() || _password.empty()) {
        showIdle(kOverlayRestZOrder);
        toast(_userName.empty() ? texts->NoLoginName : texts->NoPassword);
        return;
    }
    startTimeOut();
    connectThen(&s_userConnect, &LoginScreen::sendAccountLogin);
}

void LoginScreen::sendAccountLogin()
{
    Connector::getInstance()->login(_userName, _password, LoginRequest::account(_userName, _password), "",
                                    &s_userLogin);
}

void LoginScreen::quickPlay()
{
    // The stored quick-play name is set only in Info; the login itself goes out with an empty name
    // and password.
    Info::USER_NAME = StoredSettings::userNameQuickPlay();
    showBusy();
    startTimeOut();
    connectThen(&s_quickConnect, &LoginScreen::sendQuickPlay);
}

void LoginScreen::sendQuickPlay()
{
    Connector::getInstance()->login("", "", LoginRequest::quickPlay(), "", &s_quickLogin);
}

void LoginScreen::facebookLogin()
{
    showBusy();
    // Starts before Facebook is asked, so the time the player spends there counts as well.
    startTimeOut();
    const unsigned serial = s_serial;
    // Captures the serial and not `this`, as the screen may be gone by the time Facebook answers.
    // If the screen was bound as 5 and a new one is 6, the answer is dropped.
    FacebookBridge::loginFacebook([serial](const ValueMap& answer) {
        if (s_onStage && s_serial == serial) s_onStage->onFacebookAnswer(answer);
    });
}

void LoginScreen::onFacebookAnswer(const ValueMap& answer)
{
    _fbResult = textOf(answer, "result");
    _fbName = textOf(answer, "name");
    _fbId = textOf(answer, "id");
    _fbFirstName = textOf(answer, "first_name");
    _fbLastName = textOf(answer, "last_name");
    _fbAvatar = textOf(answer, "avatar");
    _fbAccessToken = textOf(answer, "access_token");
    Info::USER_NAME = _fbId;
    // Anything but "success" counts as a failure, a missing result included, since textOf makes
    // that an empty text. showIdle then stops the countdown started in facebookLogin.
    if (_fbResult != "success") {
        toast(ConstString::getInstance()->LoginFaceFail);
        showIdle(kOverlayRestZOrder);
        return;
    }
    connectThen(&s_faceConnect, &LoginScreen::sendFacebookLogin);
}

void LoginScreen::sendFacebookLogin()
{
    // The Facebook id takes the place of the login name, and the password stays empty.
    Connector::getInstance()->login(_fbId, "", LoginRequest::facebook(_fbId, _fbName, _fbAvatar), "", &s_faceLogin);
}

void LoginScreen::registerAccount()
{
    const std::string name = _registerNameBox->getText();
    const std::string password = _registerPasswordBox->getText();
    // The checks run before the busy state is shown, so a refused registration leaves the form
    // open as it was and shows only the toast.
    const std::string refusal = LoginRequest::registrationRefusal(name, password, _registerConfirmBox->getText());
    if (!refusal.empty()) {
        toast(refusal);
        return;
    }
    // Kept for sendRegistration, and again for onRegistered, which fills the login form with them.
    _userName = name;
    _password = password;
    showBusy();
    Info::USER_NAME = name;
    connectThen(&s_guestConnect, &LoginScreen::sendRegistration);
}

void LoginScreen::sendRegistration()
{
    Connector::getInstance()->registerAcount(LoginRequest::registration(_userName, _password), "", &s_guestRegister);
}

void LoginScreen::onRegistered()
{
    // Hands the new account over to the login form: the overlay and spinner go, the boxes take the
    // registered name and password, and the forms change places. The player still has to press
    // login.
    showIdle(kOverlayZOrder);
    toast(ConstString::getInstance()->RegisterSuccess);
    _nameBox->setText(_userName);
    _nameBox->setName("login_name");
    _passwordBox->setText(_password);
    _passwordBox->setName("login_password");
    _loginLayer->setVisible(true);
    _registerLayer->setVisible(false);
}

void LoginScreen::enterLobby(int loginType)
{
    // Also read after the login: with type 1, Facebook, the lobby's statistics card doesn't let
    // the name and picture be changed.
    Info::LOGIN_TYPE = loginType;
    unscheduleUpdate();
    GameTransition::getInstance()->goToLobbyScene();
    // Reads the tick and both boxes, so the form's nodes must still exist here. It runs for every
    // login type, not just the account login.
    saveRememberedLogin();
    _finished = true;
}

void LoginScreen::saveRememberedLogin()
{
    const bool remember = _rememberBox->isSelected();
    StoredSettings::setSavePass(remember);
    // Without the tick, empty texts replace whatever was stored, so removing the tick forgets the
    // earlier login at the next entry to the lobby.
    StoredSettings::setUsername(remember ? _nameBox->getText() : "");
    StoredSettings::setPass(remember ? _passwordBox->getText() : "");
    // Writes the settings out now and doesn't leave them to a later save.
    UserDefault::getInstance()->flush();
}
