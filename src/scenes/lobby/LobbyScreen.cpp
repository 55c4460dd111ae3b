/*
 * Runs the lobby scene: init builds the sea, the busy indicator, the modal stack, the panels and
 * the banner, then starts the per-frame update and the touch ripples. Each update takes from the
 * response queue and passes what it gets through onUpdateResponseQueue to the handler registered
 * for its command. The handlers copy the server's values into Info and Config first and then have
 * the header, menu or panels redraw from them. Requests that must be answered put up a shield, and
 * the answering handler has to take it down again. Joining a room takes two answers: one names the
 * room and sets the play mode, the next lets the player in.
 */
#include "scenes/lobby/LobbyScreen.h"

#include "scenes/NoticeDialog.h"
#include "scenes/ScreenBackground.h"
#include "scenes/lobby/BuyCreditLayer.h"
#include "scenes/lobby/ChallengeRoom.h"
#include "scenes/lobby/ChoiceRoomLayer.h"
#include "scenes/lobby/HelpLayer.h"
#include "scenes/lobby/InviteCodeLayer.h"
#include "scenes/lobby/ItemInfoLayer.h"
#include "scenes/lobby/LobbyAnswer.h"
#include "scenes/lobby/LobbyPopups.h"
#include "scenes/lobby/LobbyRequests.h"
#include "scenes/lobby/LogoShine.h"
#include "scenes/lobby/MenuOptionLayer.h"
#include "scenes/lobby/MessageLayer.h"
#include "scenes/lobby/MoneyExchangeNode.h"
#include "scenes/lobby/NoticeBanner.h"
#include "scenes/lobby/SettingLayer.h"
#include "scenes/lobby/TopRichLayer.h"
#include "scenes/lobby/UserInfoLayer.h"
#include "scenes/lobby/UserStatisticNode.h"

#include "audio/AudioManager.h"
#include "flow/GameTransition.h"
#include "net/Command.h"
#include "net/ParamObject.h"
#include "net/ParamsKey.h"
#include "objects/CrippleSprite.h"
#include "objects/RandomUnit.h"
#include "platform/DeviceInfo.h"
#include "platform/GoogleAnalyticsManager.h"
#include "platform/TrackingEvent.h"
#include "state/Config.h"
#include "state/Info.h"
#include "state/StoredSettings.h"
#include "texts/ConstString.h"
#include "ui/DialogFactory.h"
#include "ui/PanelMotion.h"
#include "ui/Toast.h"

#include "engine/Director.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr const char* kBackground = "res/cross/n_main_menu_bg.png";
constexpr float kGridStep = 8;
constexpr const char* kBusyPicture = "loading.png";
// The notice banner's centre is this high above the window's bottom.
constexpr float kBannerY = 130;
// The busy indicator's pie grows and shrinks by this many percent a second.
constexpr float kBusySpeed = 50;
// Automatic ripples come after 2 to 4 s, anywhere on the design area, 5 to 35 points wide.
constexpr float kRippleWait = 2;
constexpr float kRippleWaitSpread = 2;
constexpr float kRippleRadius = 5;
constexpr float kRippleRadiusSpread = 30;
constexpr float kToastDelay = 0.3f;
constexpr float kUserInfoDelay = 0.2f;
// MyPathFun's legs, in seconds.
constexpr float kPathCurveSeconds = 0.6f;
constexpr float kPathLineSeconds = 0.7f;

// The user_info request's package member, as the server spells it (it is not among the keys).
constexpr const char* kEditionId = "edition_id";

std::string text(const std::string& key) { return ConstString::getInstance()->getString(key); }

// Balances arrive as 64-bit numbers; Info keeps 32 bits, so larger ones stop at the ends.
int toBalance(int64_t value)
{
    // The clamp runs on the 64-bit value, before the cast: 3,000,000,000 becomes 2,147,483,647,
    // where a bare cast would give a negative balance.
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

// When create() gives null the scene comes back empty, not null.
engine::Scene* LobbyScreen::createScene()
{
    engine::Scene* scene = engine::Scene::create();
    if (LobbyScreen* lobby = create()) scene->addChild(lobby);
    return scene;
}

LobbyScreen* LobbyScreen::create() { return engine::createAutoreleased<LobbyScreen>(); }

// The order matters: panels are built before initParameter fills them, the banner exists before
// anything asks whether to show it, and scheduleUpdate comes last, so no response is delivered to
// a half-built lobby.
bool LobbyScreen::init()
{
    if (!engine::Layer::init()) return false;
    Config::DISPATCH_ROUTER = true;
    engine::TextureCache::getInstance()->removeUnusedTextures();
    GoogleAnalyticsManager::sendScreenName(TrackingEvent::TRACKING_SCREEN_LOBBY);
    _fMode = MenuOptionLayer::MODE_QUICK;

    AudioManager::getInstance()->playMusic(MusicName::THEME_MENU, true);
    ConstString::getInstance()->loadConfig();
    scheduleOnce([this](float) { Toast::getInstance()->initToast(this, kToastZ); }, kToastDelay, "toast");

    // The member pointer is copied into each closure, which calls it on this lobby. The panels add
    // their own commands to the same table later, in buildPanels.
    for (const Route& route : ownRoutes())
        handle(route.command, [this, method = route.handle](ParamObject& params) { (this->*method)(params); });

    buildBusy();
    _modals.build(this, kShieldZ);
    buildRipple();
    _logo = LogoShine::build(this);
    _moneyExchange = MoneyExchangeNode::createME(*this);
    _moneyExchange->setVisible(false);
    addChild(_moneyExchange, kShieldZ);
    // The strip is built before the panels it opens. Its closures capture `this` and read
    // _topRich, _help and _invite only when tapped, by when buildPanels has set them; capturing
    // the pointers here would capture null.
    _sideStrip = SideStrip::build(*this, this, {[this] { _topRich->open(); }, [this] { _help->open(); },
                                                [this] { _invite->open(); }});
    buildPanels();
    // The request leaves after init has returned, so the owner of its answer, onUserInfo, and the
    // header it fills are both in place.
    scheduleOnce([this](float) { sendUserInfo(); }, kUserInfoDelay, "user_info");

    _banner = NoticeBanner::create();
    _banner->setPosition(getContentSize().width / 2, kBannerY);
    _banner->setVisible(false);
    addChild(_banner, kBusyZ);

    // Has to follow buildPanels and the banner's creation: openChallengeRooms uses _choiceRoom and
    // _banner without a null check.
    if (Config::GAME_TYPE == MenuOptionLayer::MODE_CHALLENGE) openChallengeRooms();

    initParameter();
    engine::EventListenerTouchOneByOne* touches = engine::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        ripple(touch->getLocation(), kTouchRippleRadius);
        // Claiming the touch is what brings its moves to onTouchMoved; with false a finger would
        // ripple the water only where it first lands.
        return true;
    };
    touches->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { ripple(touch->getLocation(), kTouchRippleRadius); };
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, this);
    scheduleUpdate();
    return true;
}

// Built hidden. showBusy only switches its visibility, while stepBusy keeps the pie moving in
// either state, so it appears at whatever percentage it has reached.
void LobbyScreen::buildBusy()
{
    const engine::Size window = getContentSize();
    _busy = engine::ProgressTimer::create(engine::Sprite::create(kBusyPicture));
    _busy->setType(engine::ProgressTimer::Type::RADIAL);
    _busy->setMidpoint({0.5f, 0.5f});
    _busy->setPosition(window.width / 2, window.height / 2);
    _busy->setVisible(false);
    addChild(_busy, kBusyZ);
}

// Added before the menu and the header, which share its z-order 0, so they draw over the water.
// Only the height is stretched: in a window 1600 high the vertical scale is 1600 / 1280 = 1.25. If
// the sprite can't be created the lobby goes on without water, and _ripple stays null.
void LobbyScreen::buildRipple()
{
    const engine::Size window = getContentSize();
    _ripple = ens::CrippleSprite::create(kBackground, kGridStep);
    if (!_ripple) return;
    _ripple->setPosition(window.width / 2, window.height / 2);
    _ripple->setScaleY(window.height / 1280);
    _ripple->scheduleUpdate();
    addChild(_ripple);
    continueIntoMargin(_ripple, kBackground);
}

// Builds the panels hidden, and the menu and the header visible. The callbacks given to them reach
// other panels through `this` at the moment of the call, so a panel may open one that is created
// further down, as the settings do with the item list.
void LobbyScreen::buildPanels()
{
    _statistic = UserStatisticNode::create(*this);
    _statistic->setVisible(false);
    addChild(_statistic, kStatisticZ);

    // Panels of one z-order lie in the order they are added.
    const auto addPanel = [this](engine::Node* panel) {
        panel->setVisible(false);
        addChild(panel, kPanelZ);
    };
    _invite = InviteCodeLayer::create(*this);
    addPanel(_invite);
    _choiceRoom = ChoiceRoomLayer::create(*this, [this] { visibleLayer(_menu, true); },
                                          [this] { _fMode = MenuOptionLayer::MODE_CHALLENGE; });
    // Not added through addPanel because it also needs its tag; its z-order and hidden start are
    // the same.
    _choiceRoom->setVisible(false);
    addChild(_choiceRoom, kPanelZ, ChoiceRoomLayer::kTag);

    MenuOptionLayer::Actions menu;
    menu.waitForRoom = [this](int shieldZ) { waitForRoom(shieldZ); };
    menu.exit = [this] { askToLeave(); };
    menu.buyCredit = [this] { _buyCredit->open(); };
    menu.giftExchange = [this] { _moneyExchange->open(); };
    menu.messages = [this] { _messages->open(); };
    menu.settings = [this] { _settings->open(); };
    _menu = MenuOptionLayer::create(*this, std::move(menu));
    addChild(_menu, 0, MenuOptionLayer::kTag);
    _userInfo = UserInfoLayer::create();
    addChild(_userInfo, 0, UserInfoLayer::kTag);
    ButtonTouch statistics;
    // The name is read at the tap, not now, since onUserInfo may still replace Info::USER_NAME.
    statistics.action = [] { LobbyRequests::userStatistic(Info::USER_NAME); };
    addButtonTouch(_userInfo->getAvatarBorder(), std::move(statistics));

    _settings = SettingLayer::create(*this, [this] { _itemInfo->open(); });
    addPanel(_settings);
    _topRich = TopRichLayer::create(*this);
    addPanel(_topRich);
    // The messages panel reports its unread count here, and the menu shows it on its badge.
    _messages = MessageLayer::create(*this, [this](int unread) { _menu->showUnreadMail(unread); });
    addPanel(_messages);
    _buyCredit = BuyCreditLayer::create(*this);
    addPanel(_buyCredit);
    _help = HelpLayer::create(*this);
    addPanel(_help);
    _itemInfo = ItemInfoLayer::create(*this);
    addPanel(_itemInfo);
}

// The answer comes back under the same command, to onUserInfo. The build id joins four parts with
// dashes: platform "p", package "a.b", partner "x" and configuration "c" give "p-a.b-x-c".
void LobbyScreen::sendUserInfo()
{
    const std::string package = DeviceInfo::getPackageName();
    ParamObject* params = ParamObject::create();
    params->PutUtfString(ParamsKey::TITLE, "");
    params->PutUtfString(ParamsKey::AVATAR, "");
    params->PutUtfString(ParamsKey::DEVICE_ID, DeviceInfo::getDeviceID());
    params->PutUtfString(ParamsKey::PLATFORM, DeviceInfo::getPlatform());
    params->PutUtfString(kEditionId, package);
    params->PutUtfString(ParamsKey::BUILD_ID,
                         Config::PLATFORM_NAME + "-" + package + "-" + Config::PARTNER + "-" + Config::BUILD_CONFIG);
    LobbyRequests::send(Command::USER_INFO, params);
}

void LobbyScreen::openChallengeRooms()
{
    // At once, without the panel motion: the lobby starts on the room list.
    _modals.push(_choiceRoom, ModalStack::Backdrop::kShield, [this] { _choiceRoom->back(); });
    // Going round open() also goes round visibleLayer, which would have updated the banner, so
    // that is done by hand below. The rooms themselves come later, with the answer to the list
    // request, in onChallengeListRoom.
    _choiceRoom->setVisible(true);
    updateBannerVisibility();
    LobbyRequests::listChallengeRooms();
}

// Nothing here ends the wait by itself. The handlers of the possible answers hide the indicator
// and release or drop the shield, so a new request sent after this call needs a handler that does
// both.
void LobbyScreen::waitForRoom(int shieldZ)
{
    _modals.hold(shieldZ);
    showBusy(true);
}

// Shows what Info and Config already hold, so the lobby has content before the server answers;
// onUserInfo and onLobbyInfo later write over the same values. Every panel touched here must have
// been built.
void LobbyScreen::initParameter()
{
    _menu->showUnreadMail(0);
    _userInfo->showPlayer(Info::NAME_DISPLAY, Info::MONEY, Info::GOLD);
    _userInfo->loadAvatar(Info::URL_AVATAR);
    _choiceRoom->rebuildTableFees();
    _itemInfo->showItems(ItemInfoLayer::itemsOf(Config::itemInfor));
    _buyCredit->rebuildRates();
    _buyCredit->rebuildCardTypes();
}

// The only place where the lobby takes responses: once updates are unscheduled, no more messages
// reach it. A handler run from here may itself leave for the game, and the banner lines below
// still run in that frame.
void LobbyScreen::update(float dt)
{
    stepBusy(dt);
    stepAutomaticRipple(dt);
    ResponsePump::deliverResponse(*GameTransition::getInstance()->getResponseController(), *this);
    if (!_banner) return;
    // Takes up a text that Config already holds, without waiting for a new lobby_info. Once the
    // banner has a text this no longer applies, and onLobbyInfo replaces the text directly.
    if (_banner->getText().empty() && !Config::textAdvertisment.empty()) showBannerText(Config::textAdvertisment);
    _banner->scroll(dt);
}

// The pie goes up to 100 and back to 0. At 50 percent a second each way takes 2 s, so a frame of
// 0.02 s moves it by 1. The direction turns in the frame that reaches an end and shows from the
// next one.
void LobbyScreen::stepBusy(float dt)
{
    const float step = kBusySpeed * dt;
    if (_busyRising) {
        _busy->setPercentage(_busy->getPercentage() + step);
        if (_busy->getPercentage() >= 100) _busyRising = false;
    } else {
        _busy->setPercentage(_busy->getPercentage() - step);
        if (_busy->getPercentage() <= 0) _busyRising = true;
    }
}

void LobbyScreen::stepAutomaticRipple(float dt)
{
    _rippleTimer += dt;
    // The limit is drawn again each frame, not once per ripple. Up to 2 s no draw lets a ripple
    // through, at 3 s about half of them do, and past 4 s all do. The timer starts at 5, so the
    // first frame already makes one.
    if (_rippleTimer <= kRippleWait + kRippleWaitSpread * randomUnit()) return;
    _rippleTimer = 0;
    const engine::Vec2 point{randomUnit() * 720, randomUnit() * 1280};
    // A draw of 0.5 gives a radius of 5 + 30 * 0.5 = 20.
    ripple(point, kRippleRadius + kRippleRadiusSpread * randomUnit());
}

// Shared by fingers, the automatic ripples and the panels, which reach it through LobbyHost. Does
// nothing when buildRipple could not create the water.
void LobbyScreen::ripple(const engine::Vec2& point, float radius)
{
    if (_ripple) _ripple->doTouch(point, kRippleDepth, radius);
}

void LobbyScreen::showBusy(bool show) { _busy->setVisible(show); }

engine::Action* LobbyScreen::MyPathFun(float a, float b, float d)
{
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::BezierBy::create(kPathCurveSeconds, {{-a, 0}, {-a, b}, {0, b}}),
        engine::MoveBy::create(kPathLineSeconds, engine::Vec2{d, 0}),
        engine::BezierBy::create(kPathCurveSeconds, {{a, 0}, {a, -b}, {0, -b}}),
        engine::MoveBy::create(kPathLineSeconds, engine::Vec2{-d, 0})));
}

// Callers that also change the modal stack must do so first, as open and close do, because the
// banner's visibility is worked out here from the stack as it stands.
void LobbyScreen::visibleLayer(engine::Node* layer, bool show)
{
    if (layer == _menu) _menuAway = !show;
    updateBannerVisibility();

    if (show) {
        layer->setVisible(true);
        playPanelOpening(layer);
        return;
    }
    // Ends an opening that is still running, which would otherwise go on changing the same opacity
    // and scale as the closing. Hide comes last in the sequence, so the layer stays visible while
    // it fades.
    layer->stopAllActions();
    layer->runAction(engine::Sequence::create(panelClosing(), engine::Hide::create()));
}

// The panel goes on the stack before it is shown, so the banner check in visibleLayer already
// counts it and hides the banner.
void LobbyScreen::open(engine::Node* panel, ModalStack::Backdrop backdrop, std::function<void()> back)
{
    _modals.push(panel, backdrop, std::move(back));
    visibleLayer(panel, true);
}

// Removed from the stack before the closing motion, so the banner can come back while the panel is
// still fading, provided no other panel is open.
void LobbyScreen::close(engine::Node* panel)
{
    _modals.remove(panel);
    visibleLayer(panel, false);
}

// Holds the shield at 23, one above the panels at 22, so the panel that asked is covered too. It
// stays until the handler of the answer releases it, as onRechargeCard does.
void LobbyScreen::waitForAnswer() { _modals.hold(kQuestionDialogZ); }

void LobbyScreen::handle(const std::string& command, Handler handler) { _routes.add(command, std::move(handler)); }

// The text is set first because an empty one keeps the banner hidden.
void LobbyScreen::showBannerText(const std::string& text)
{
    _banner->setText(text);
    updateBannerVisibility();
}

// Worked out only when called: code that changes the text, the menu's presence or the open panels
// has to call this afterwards.
void LobbyScreen::updateBannerVisibility()
{
    _banner->setVisible(!Config::VERIFY_APPSTORE && !_banner->getText().empty() && !_menuAway && _modals.empty());
}

// Unscheduling the update stops the lobby from taking further responses off the queue while the
// scene changes. Dropping the shield here also covers the challenge case, in which onJoinRoom has
// not released it.
void LobbyScreen::goToGameLayer(int mode)
{
    showBusy(false);
    _modals.dropShield();
    unscheduleUpdate();
    GameTransition::getInstance()->goToGameScene(mode);
}

void LobbyScreen::askToLeave()
{
    ConstString* texts = ConstString::getInstance();
    ask(text(texts->Confirm), text(texts->ConfirmLeaveRoom), [] { engine::Director::getInstance()->end(); });
}

void LobbyScreen::ask(const std::string& title, const std::string& content, std::function<void()> onYes)
{
    DialogFactory* dialog = new DialogFactory(
        this, kQuestionDialogZ, title, content, "", DialogFactory::kCentredFrame, DialogFactory::kTitle,
        DialogFactory::kTextContent, DialogFactory::kYesNoButtons,
        [onYes = std::move(onYes)](DialogFactory* shown, const std::string&) {
            // The dialog's own callback holds onYes, so it runs before remove() takes the dialog
            // away. "No" only removes the dialog.
            onYes();
            shown->remove();
        },
        [](DialogFactory* shown, const std::string&) { shown->remove(); });
    dialog->show();
}

// --- messages ---

const std::vector<LobbyScreen::Route>& LobbyScreen::ownRoutes()
{
    // Built at the first call, not at program start, so it doesn't depend on Command's strings
    // being initialised before this file's statics. A Route keeps a reference to its command, so
    // entries must name strings that live as long as the program, never temporaries.
    static const std::vector<Route> table = {
        {Command::CONFIRM_INVITE_CODE, &LobbyScreen::onConfirmInviteCode},
        {Command::NOTIFY_ALL, &LobbyScreen::onNotifyAll},
        {Command::POPUP, &LobbyScreen::onPopup},
        {Command::GIFT_EXCHANGE, &LobbyScreen::onGiftExchange},
        {Command::RECHARGE_CARD, &LobbyScreen::onRechargeCard},
        {Command::UPDATE_INFO, &LobbyScreen::onUpdateInfo},
        {Command::LOBBY_INFO, &LobbyScreen::onLobbyInfo},
        {Command::USER_INFO, &LobbyScreen::onUserInfo},
        {Command::QUICKPLAY, &LobbyScreen::onQuickPlay},
        {Command::FREEPLAY, &LobbyScreen::onFreePlay},
        {Command::JOIN_ROOM, &LobbyScreen::onJoinRoom},
        {Command::CHALLENGE_FIND_ROOM, &LobbyScreen::onChallengeFindRoom},
        {Command::CHALLENGE_LIST_ROOM, &LobbyScreen::onChallengeListRoom},
        {Command::CONNET_LOST, &LobbyScreen::onConnectionLost},
    };
    return table;
}

// The result is dropped on purpose: false only means that no part of the lobby owns the command.
void LobbyScreen::onUpdateResponseQueue(const std::string& command, ParamObject* params)
{
    _routes.deliver(command, params);
}

// Config is written before each rebuild or permission call, since those take no arguments; called
// earlier they would work from the old values. The message may come more than once, so lists are
// replaced, not added to.
void LobbyScreen::onLobbyInfo(ParamObject& params)
{
    const std::string bannerText = params.GetUtfString(ParamsKey::BANNER_TEXT);
    Config::PAYMENT_PERMISION_LOBBY = params.GetBool(ParamsKey::PAYMENT_PERMISSION);
    Config::CASHOUT_PERMISSION = params.GetBool(ParamsKey::CASHOUT_PERMISSION);
    _menu->applyPermissions();

    Config::textAdvertisment = bannerText;
    showBannerText(bannerText);

    const std::string rule = params.GetUtfString(ParamsKey::RULE_CASHOUT);
    // The rules are fetched again only when the address is present and has changed; a repeated
    // message costs no new request.
    if (!rule.empty() && rule != Config::REGULATION_EXCHANGE_URL) {
        Config::REGULATION_EXCHANGE_URL = rule;
        _moneyExchange->fetchRules();
    }

    Config::table_fee = params.GetStringArray(ParamsKey::TABLE_FEE);
    _choiceRoom->rebuildTableFees();

    Config::itemInfor.clear();
    std::vector<ItemInfoLayer::Item> items;
    for (const ParamObject* item : params.GetParamObjectArray(ParamsKey::ITEM)) {
        const std::string name = item->GetUtfString(ParamsKey::NAME);
        const std::string des = item->GetUtfString(ParamsKey::DES);
        // Config keeps an item as one string, "name.description", which initParameter turns back
        // into items through itemsOf. The id is not part of that string and goes only to the list
        // shown now.
        Config::itemInfor.push_back(name + "." + des);
        items.push_back({item->GetInt(ParamsKey::ID), name, des});
    }
    _itemInfo->showItems(items);

    // Without a card section the card types and rates known so far stay as they are.
    if (const ParamObject* card = params.GetParamObject(ParamsKey::CARD)) {
        Config::cardType = card->GetStringArray(ParamsKey::TELCO);
        Config::cardValue.clear();
        for (const ParamObject* rate : card->GetParamObjectArray(ParamsKey::EXCHANGE_RATE)) {
            Config::cardValue.push_back(rate->GetInt(ParamsKey::MONEY_IN_GAM));
        }
        _buyCredit->rebuildCardTypes();
        _buyCredit->rebuildRates();
    }
}

// Info is updated before the calls that pass its values on, so the header shows this message's
// name and balances.
void LobbyScreen::onUserInfo(ParamObject& params)
{
    Info::NAME_DISPLAY = params.GetUtfString(ParamsKey::TITLE);
    // For login type 2 the user name comes from the stored settings, not from the message. The
    // statistics request sends this name.
    if (Info::LOGIN_TYPE == 2) Info::USER_NAME = StoredSettings::userNameQuickPlay();
    Info::MONEY = toBalance(params.GetLong(ParamsKey::MONEY));
    Info::GOLD = toBalance(params.GetLong(ParamsKey::GOLD));
    _userInfo->showPlayer(Info::NAME_DISPLAY, Info::MONEY, Info::GOLD);
    Config::CLIENT_KEY = params.GetUtfString(ParamsKey::SECRET_KEY);
    Info::URL_AVATAR = params.GetUtfString(ParamsKey::AVATAR);
    _userInfo->loadAvatar(Info::URL_AVATAR);
    Info::INVITE_CODE = params.GetUtfString(ParamsKey::INVITE_CODE);
    Info::CCIC = params.GetBool(ParamsKey::CAN_CONFIRM_INVITE_CODE);
    // Tells the page whether the message had an invite code field at all, which the string alone
    // can't show: a missing field and an empty code need telling apart.
    _invite->fillCodePage(params.ContainsKey(ParamsKey::INVITE_CODE));
}

void LobbyScreen::onQuickPlay(ParamObject& params) { onPlayAnswer(params, MenuOptionLayer::MODE_QUICK); }

void LobbyScreen::onFreePlay(ParamObject& params) { onPlayAnswer(params, MenuOptionLayer::MODE_FREE); }

// Three outcomes: "success" true changes nothing, not even the wait; "success" false, or no room
// name, ends the wait and shows a refusal; a room name alone goes on to join it. In the last case
// shield and busy indicator stay on until onJoinRoom.
void LobbyScreen::onPlayAnswer(ParamObject& params, int mode)
{
    // An answer with "success" is a refusal (false) or a notice (true); a room comes without it.
    const bool hasSuccess = params.ContainsKey(ParamsKey::SUCCESS);
    if (hasSuccess && params.GetBool(ParamsKey::SUCCESS)) return;
    const std::string room = hasSuccess ? "" : params.GetUtfString(ParamsKey::ROOM);
    if (room.empty()) {
        _modals.release();
        showBusy(false);
        toastRefusal(params, ConstString::getInstance()->QuickPlayNotFound);
        return;
    }
    // Set only once there is a room, because onJoinRoom takes the mode for the game scene from
    // _fMode.
    _fMode = mode;
    Info::ROOM_NAME = room;
    LobbyRequests::joinRoom(room);
}

// The second answer of a join. Success leaves for the game in the mode set by the answer before
// it; a refusal keeps the player in the lobby with a toast.
void LobbyScreen::onJoinRoom(ParamObject& params)
{
    showBusy(false);
    // In a challenge the room list stays open, over the shield, for another choice.
    if (_fMode != MenuOptionLayer::MODE_CHALLENGE) _modals.release();
    if (params.GetBool(ParamsKey::SUCCESS)) {
        goToGameLayer(_fMode);
    } else {
        toastRefusal(params, ConstString::getInstance()->ErrorJoinRoom);
    }
}

void LobbyScreen::onChallengeFindRoom(ParamObject& params)
{
    const std::string room = params.GetUtfString(ParamsKey::ROOM);
    // No room found comes as a refusal with the server's reason: there is nothing to join.
    if (isRefusal(params) || room.empty()) {
        showBusy(false);
        toastRefusal(params, ConstString::getInstance()->QuickPlayNotFound);
        return;
    }
    _fMode = MenuOptionLayer::MODE_CHALLENGE;
    // Stored before joining because onJoinRoom takes neither the room's name nor its index or fee
    // from its own answer.
    Info::ROOM_NAME = room;
    Info::ROOM_TITLE = params.GetInt(ParamsKey::INDEX);
    Info::ROOM_FEE = params.GetInt(ParamsKey::TABLE_FEE);
    LobbyRequests::joinRoom(room);
}

// Answers both the menu's challenge button and openChallengeRooms. In the second case the list is
// already on screen and no busy indicator was shown, so hiding it changes nothing.
void LobbyScreen::onChallengeListRoom(ParamObject& params)
{
    showBusy(false);
    // The wait is over; the room list keeps the shield under it.
    _modals.release();
    // Marks the menu as away, which keeps the banner hidden until the room list's callback shows
    // the menu again.
    visibleLayer(_menu, false);
    _choiceRoom->open();
    _choiceRoom->showRooms(ChallengeRoom::readList(params));
}

// Clears whatever wait was on, since its answer will not come any more. The notice lies above the
// panels and the question dialogs, and its callback leads to the loading scene.
void LobbyScreen::onConnectionLost(ParamObject&)
{
    showBusy(false);
    _modals.dropShield();
    showNotice(this, kMessageDialogZ, text(ConstString::getInstance()->NetworkError),
               [] { GameTransition::getInstance()->goToLoadingScene(); });
}

void LobbyScreen::onConfirmInviteCode(ParamObject& params)
{
    // Accepted or refused, the server says which; the page changes with the next user_info.
    _modals.release();
    toastMessage(params);
}

void LobbyScreen::onUpdateInfo(ParamObject& params)
{
    toastMessage(params);
    // A refusal carries the value the player keeps, so the field is applied either way.
    const std::string field = params.GetUtfString(ParamsKey::FIELD);
    const std::string value = params.GetUtfString(ParamsKey::VALUE);
    // A field other than these two changes nothing beyond the toast. A new title has to reach both
    // places that show the name, the header and the statistics card.
    if (field == ParamsKey::AVATAR) {
        Info::URL_AVATAR = value;
        _userInfo->loadAvatar(value);
    } else if (field == ParamsKey::TITLE) {
        Info::NAME_DISPLAY = value;
        _userInfo->showPlayer(Info::NAME_DISPLAY, Info::MONEY, Info::GOLD);
        _statistic->showName(value);
    }
}

void LobbyScreen::onRechargeCard(ParamObject& params)
{
    _modals.release();
    Toast::getInstance()->toast(params.GetUtfString(ParamsKey::MESSAGE));
    // The balance is read only on success; after a refusal the header keeps the old one.
    if (params.GetBool(ParamsKey::SUCCESS)) showNewMoney(params);
}

// Handled like a card top-up, but the busy indicator is switched off here as well.
void LobbyScreen::onGiftExchange(ParamObject& params)
{
    _modals.release();
    showBusy(false);
    Toast::getInstance()->toast(params.GetUtfString(ParamsKey::MESSAGE));
    if (params.GetBool(ParamsKey::SUCCESS)) showNewMoney(params);
}

// Only the money changes. showPlayer takes the whole header, so name and gold are passed again
// from Info.
void LobbyScreen::showNewMoney(const ParamObject& params)
{
    Info::MONEY = toBalance(params.GetLong(ParamsKey::MONEY));
    _userInfo->showPlayer(Info::NAME_DISPLAY, Info::MONEY, Info::GOLD);
}

void LobbyScreen::onNotifyAll(ParamObject& params)
{
    // No callback is given, so nothing further happens in the lobby when the notice is closed.
    showNotice(this, kMessageDialogZ, params.GetUtfString(ParamsKey::CONTENT), {});
}

void LobbyScreen::onPopup(ParamObject& params)
{
    // The message is dropped, not kept for later. The same flag hides the banner.
    if (Config::VERIFY_APPSTORE) return;
    showPopups(*this, params);
}
