// The room itself: what it builds for each mode, its frame, its clocks, its panels, the back
// key and the table of the messages it handles.

#include "scenes/game/GameScreen.h"

#include "scenes/game/RoomButton.h"

#include "audio/AudioManager.h"
#include "flow/GameTransition.h"
#include "net/Command.h"
#include "net/Connector.h"
#include "net/ParamObject.h"
#include "net/ParamsKey.h"
#include "objects/RandomUnit.h"
#include "objects/Torpedo.h"
#include "objects/UserNode.h"
#include "platform/GoogleAnalyticsManager.h"
#include "platform/TrackingEvent.h"
#include "state/Config.h"
#include "texts/ConstString.h"
#include "ui/DialogFactory.h"
#include "ui/PanelMotion.h"
#include "ui/Toast.h"

#include "engine/Director.h"
#include "engine/action/Actions.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

#include <cstdio>

using namespace engine;
using ui::TextureResType;

namespace {

constexpr const char* kCoverPicture = "marquee.png";
constexpr float kChatSeconds = 0.4f;
constexpr float kMenuSeconds = 0.2f;
constexpr float kMenuAwayY = -200;
constexpr int kEffectsZ = 2;
constexpr int kNets = 10;

std::string text(const std::string& key) { return ConstString::getInstance()->getString(key); }

} // namespace

// --- creation ---

Scene* GameScreen::createScene(int mode)
{
    Scene* scene = Scene::create();
    if (GameScreen* room = create(mode)) scene->addChild(room);
    return scene;
}

GameScreen* GameScreen::create(int mode)
{
    auto* room = new GameScreen(mode);
    if (!room->init()) {
        room->release();
        return nullptr;
    }
    room->autorelease();
    return room;
}

GameScreen::GameScreen(int mode)
    : _fMode(mode),
      _hits([this](Bullet& bullet, EnemyFishNode& fish) { reportHit(bullet, fish); },
            [this](EnemyFishNode& fish) { reportTorpedoHit(fish); })
{
    setFMode(mode);
    Config::GAME_TYPE = mode;
}

bool GameScreen::init()
{
    if (!Layer::init()) return false;
    const Size window = Director::getInstance()->getWinSize();
    TextureCache::getInstance()->removeUnusedTextures();
    Config::GET_STATISTIC = false;
    GoogleAnalyticsManager::sendScreenName(TrackingEvent::TRACKING_SCREEN_PLAY);

    setFLastSend(0);
    _fMySeat = 0;
    _fShootTimer = 0;
    _fTouchHeld = false;
    _fTorpedoOn = false;
    setKeyboardEnabled(true);
    Toast::getInstance()->initToast(this, kToastZ);

    buildCovers();
    createRandomBg();
    buildSeatMarker();
    for (float x : {window.width / 2 - 300, window.width / 2 + 300}) {
        ParticleSystem* bubbles = ParticleSystem::create("particle_sys_blister.plist");
        bubbles->setPosition(x, 120);
        addChild(bubbles, 0);
    }

    _fishLayer = Node::create();
    _fishLayer->setAnchorPoint(Vec2::ZERO);
    addChild(_fishLayer, 0);

    _bulletLayer = Node::create();
    addChild(_bulletLayer, kBulletZ, kBulletLayerTag);
    _ring = std::make_unique<BulletRing>(_bulletLayer);

    _menuLayer = Layer::create();
    addChild(_menuLayer, kMenuZ);
    createMenuBottom(_menuLayer);

    _chatLayer = Layer::create();
    _chatLayer->setScaleY(0);
    _chatLayer->setVisible(false);
    addChild(_chatLayer, kMenuZ);
    createChatLayer(_chatLayer);

    if (_fMode == MODE_CHALLENGE) {
        _waitingLayer = Layer::create();
        addChild(_waitingLayer, kCoverZ);
        createWaitingDialog(_waitingLayer);
    } else {
        buildItemsAndEffects();
    }

    _effectLayer = Layer::create();
    addChild(_effectLayer, kCoverZ);
    createEffectLayer(_effectLayer);
    _levelUpLayer = Layer::create();
    addChild(_levelUpLayer, kCoverZ);
    createLevelUpLayer(_levelUpLayer);

    listenForDroppedRequests();
    Connector::getInstance()->send(Command::GAME + Command::TABLE_INFO, ParamObject::create());
    scheduleOnce([this](float dt) { gameStart(dt); }, kGameStartDelay, "gameStart");
    scheduleUpdate();
    return true;
}

void GameScreen::buildCovers()
{
    const Size window = Director::getInstance()->getWinSize();
    for (RefPtr<ui::ImageView>* cover : {&_cover, &_resultCover}) {
        ui::ImageView* image = ui::ImageView::create(kCoverPicture, TextureResType::PLIST);
        image->setScale9Enabled(true);
        image->setContentSize(window);
        image->setPosition(window.width / 2, window.height / 2);
        image->setTouchEnabled(true);
        image->setSwallowTouches(true);
        addChild(image, kCoverZ);
        *cover = image;
    }
    _resultCover->setVisible(false);
}

void GameScreen::createRandomBg()
{
    static const char* const backgrounds[] = {"res/cross/BG0.png", "res/cross/BG1.png", "res/cross/BG2.png"};
    if (_fMode < 0 || _fMode > 2) return; // other modes have no sea
    const Size window = Director::getInstance()->getWinSize();
    const Size screen = Director::getInstance()->getFrameSize();
    _background = Sprite::create(backgrounds[_fMode]);
    _background->setPosition(window.width / 2, window.height / 2);
    if (screen.width > 0 && window.height > 0)
        _background->setScaleY(screen.height / (window.height * screen.width / window.width));
    addChild(_background, 0);
}

void GameScreen::buildSeatMarker()
{
    _markerText = Sprite::createWithSpriteFrameName("text_location.png");
    _markerArrow = Sprite::createWithSpriteFrameName("arrow_location.png");
    for (Sprite* marker : {_markerText.get(), _markerArrow.get()}) {
        marker->setPosition(-300, -300);
        addChild(marker, 0);
    }
}

void GameScreen::buildItemsAndEffects()
{
    const Size window = Director::getInstance()->getWinSize();
    const Vec2 centre{window.width / 2, window.height / 2};
    for (RefPtr<Torpedo>& torpedo : _torpedoes) {
        torpedo = Torpedo::createTorpedo(Vec2{1, 1}, Torpedo::kItemBounces, "");
        torpedo->setVisible(false);
        addChild(torpedo, kTorpedoZ);
    }
    _items = ItemBox::build(this, [this](int item) { useItemButton(item); });
    addRoomButtonTouch(_items.box, [this] { _items.togglePanel(); });

    _bomb = SkeletonAnimation::createWithJsonFile("res/hd/bom.json", "res/hd/bom.atlas", 2);
    _thunder = SkeletonAnimation::createWithJsonFile("res/hd/thunder.json", "res/hd/thunder.atlas", 1);
    _thunder->setScaleY(window.height / 1280);
    for (SkeletonAnimation* skeleton : {_bomb.get(), _thunder.get()}) {
        skeleton->setPosition(centre);
        skeleton->setVisible(false);
        addChild(skeleton, kEffectsZ);
    }
    _freeze = Sprite::create("res/cross/broken-freeze.png");
    _freeze->setPosition(centre);
    _freeze->setVisible(false);
    addChild(_freeze, kEffectsZ);
    _freezeParticles = ParticleSystem::create("particle_texture.plist");
    _freezeParticles->setPosition(centre);
    _freezeParticles->stopSystem();
    addChild(_freezeParticles, kEffectsZ);
    for (int i = 0; i < kNets; ++i) {
        SkeletonAnimation* net = SkeletonAnimation::createWithJsonFile("res/hd/tronsang.json", "res/hd/tronsang.atlas", 1);
        net->setVisible(false);
        addChild(net, kEffectsZ);
        _nets.push_back(net);
    }
}

void GameScreen::createMenuBottom(Layer* layer)
{
    const Size window = Director::getInstance()->getWinSize();
    _chatButton = ui::Button::create("icon_chat.png", "icon_chat.png", "icon_chat.png", TextureResType::PLIST);
    const Size chat = _chatButton->getContentSize();
    _chatButton->setPosition(window.width / 2 + chat.width / 2 + 5, chat.height / 2);
    _chatButton->setName("room_chat");
    addRoomButtonTouch(_chatButton, [this] { toggleChatLayer(); });
    layer->addChild(_chatButton, kMenuZ);

    _backButton = ui::Button::create("button_back.png", "button_back.png", "button_back.png", TextureResType::PLIST);
    _backButton->setPosition(window.width / 2 - _backButton->getContentSize().width / 2 - 5, _chatButton->getPositionY());
    _backButton->setName("room_back");
    addRoomButtonTouch(_backButton, [this] { askToLeave(); });
    layer->addChild(_backButton, kMenuZ);
}

void GameScreen::listenForDroppedRequests()
{
    // Requests dropped on the way back from the background never reach the server, so the
    // "fire"s among them will never be answered.
    EventListenerCustom* listener =
        EventListenerCustom::create(GameTransition::REQUESTS_DROPPED_EVENT, [this](EventCustom* event) {
            const auto* dropped = static_cast<const std::vector<RefPtr<Response>>*>(event->getUserData());
            if (!dropped) return;
            for (const RefPtr<Response>& request : *dropped)
                if (request->getParams() && Connector::commandOf(*request->getParams()) == Command::FIRE)
                    _fPendingFire = std::max(0, _fPendingFire - 1);
        });
    Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

// --- the frame ---

void GameScreen::gameStart(float)
{
    const int r = static_cast<int>(randomUnit() * 4);
    const MusicName& track = r == 1 ? MusicName::THEME_1 : r == 2 ? MusicName::THEME_2 : r == 3 ? MusicName::THEME_3
                                                                                              : MusicName::THEME_0;
    AudioManager::getInstance()->playMusic(track, true);
    enabledTouchEvent(true);
}

void GameScreen::enabledTouchEvent(bool enabled)
{
    EventDispatcher& events = Director::getInstance()->getEventDispatcher();
    if (_touchListener) {
        events.removeEventListener(_touchListener);
        _touchListener = nullptr;
    }
    if (!enabled) return;
    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return onLayerTouchBegan(touch, event); };
    listener->onTouchMoved = [this](Touch* touch, Event* event) { onLayerTouchMoved(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { onLayerTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](Touch* touch, Event* event) { onLayerTouchCancelled(touch, event); };
    events.addEventListenerWithSceneGraphPriority(listener, this);
    _touchListener = listener;
}

void GameScreen::update(float dt)
{
    _fShootTimer += dt;
    if (_fTouchHeld && _fShootTimer >= kShotInterval) userShooting();
    hideLayerWhileChoicegun();
    GameTransition* transition = GameTransition::getInstance();
    ResponsePump::deliverResponsesLocked(*transition->getResponseController(), *this);
    if (_leaving) return;
    ResponsePump::deliverRequest(*transition->getRequestController(), *this, dt);
    hitPass();
}

void GameScreen::hideLayerWhileChoicegun()
{
    const Size window = Director::getInstance()->getWinSize();
    if (Config::choiceGun && !_fMenuAway) {
        _fMenuAway = true;
        if (_fMySeat < 2) {
            _menuLayer->stopAllActions();
            _menuLayer->runAction(MoveTo::create(kMenuSeconds, Vec2{0, kMenuAwayY}));
        } else if (_items.isBuilt()) {
            _items.box->stopAllActions();
            _items.box->runAction(MoveTo::create(kMenuSeconds, Vec2{window.width / 2, window.height + 200}));
            _items.closePanel();
        }
    } else if (!Config::choiceGun && _fMenuAway) {
        _fMenuAway = false;
        _menuLayer->runAction(MoveTo::create(kMenuSeconds, Vec2::ZERO));
        if (_items.isBuilt()) {
            _items.box->stopAllActions();
            _items.box->runAction(MoveTo::create(kMenuSeconds, Vec2{window.width / 2, 0.95f * window.height}));
        }
    }
}

void GameScreen::onUpdateResponseQueue(const std::string& command, ParamObject* params)
{
    if (_leaving) return;
    if (!params) params = ParamObject::create();
    for (const Route& route : routes()) {
        if (route.command != command) continue;
        if (route.handle) (this->*route.handle)(params);
        return;
    }
}

void GameScreen::onUpdateRequestQueue(const std::string& command, ParamObject* params)
{
    Connector::getInstance()->request(command, params);
}

const std::vector<GameScreen::Route>& GameScreen::routes()
{
    static const std::vector<Route> table = {
        {Command::TABLE_INFO, &GameScreen::onTableInfo},
        {Command::GET_USER_STATISTIC, &GameScreen::onUserStatistic},
        {Command::ENTER_GAME, &GameScreen::onEnterGame},
        {Command::NEW_PLAYER_ENTER, &GameScreen::onNewPlayerEnter},
        {Command::PREPARE_NEW_MATCH, &GameScreen::onPrepareNewMatch},
        {Command::CL_BET, nullptr}, // the bet of a match: nothing to show
        {Command::START, &GameScreen::onStart},
        {Command::CL_FINISH_MATCH, &GameScreen::onFinishMatch},
        {Command::STAND_UP, &GameScreen::onStandUp},
        {Command::CHANGE_GUN, &GameScreen::onChangeGun},
        {Command::FIRE, &GameScreen::onFire},
        {Command::PLAYER_FIRE, &GameScreen::onPlayerFire},
        {Command::NEW_FISH_ENTER, &GameScreen::onNewFishEnter},
        {Command::FISH_DEAD, &GameScreen::onFishDead},
        {Command::PICK_UP_ITEM, &GameScreen::onPickUpItem},
        {Command::USE_ITEM, &GameScreen::onUseItem},
        {Command::FIRE_HIT_ITEM, nullptr}, // the server takes the report: nothing to show
        {Command::FISH_DEAD_ITEM, &GameScreen::onFishDeadItem},
        {Command::CONFIRM_ITEM_TIME_OUT, nullptr}, // the same
        {Command::ITEM_TIME_OUT, &GameScreen::onItemTimeOut},
        {Command::CHANGE_ITEM_STATE, &GameScreen::onChangeItemState},
        {Command::QL_TOTAL_RESULT, &GameScreen::onQuickPlayResult},
        {Command::FL_TOTAL_RESULT, &GameScreen::onFreePlayResult},
        {Command::LEAVE_ROOM, &GameScreen::onLeaveRoom},
        {Command::PLAYER_LEAVE, &GameScreen::onPlayerLeave},
        {Command::ONCHAT, &GameScreen::onChat},
        {Command::LEVEL_UP, &GameScreen::onLevelUp},
        {Command::COMEBACK, &GameScreen::onComeback},
        {Command::CONNET_LOST, &GameScreen::onConnectionLost},
        {Command::NOTIFY_ALL, &GameScreen::onNotifyAll},
    };
    return table;
}

void GameScreen::goToLobby()
{
    if (_leaving) return;
    _leaving = true;
    unscheduleUpdate();
    GameTransition::getInstance()->goToLobbyScene();
}

void GameScreen::goToLoading()
{
    if (_leaving) return;
    _leaving = true;
    unscheduleUpdate();
    GameTransition::getInstance()->goToLoadingScene();
}

void GameScreen::runAfter(float seconds, std::function<void()> then)
{
    runAction(Sequence::create(DelayTime::create(seconds > 0 ? seconds : 0), CallFunc::create(std::move(then))));
}

// --- seats ---

UserNode* GameScreen::getSeat(int seat) const
{
    if (seat < 0 || seat >= UserNode::kSeats) return nullptr;
    return dynamic_cast<UserNode*>(getChildByTag(kSeatTag + seat));
}

int GameScreen::checkUserRemain() const
{
    int taken = 0;
    for (int seat = 0; seat < UserNode::kSeats; ++seat) taken += getChildByTag(kSeatTag + seat) != nullptr;
    return taken;
}

const std::string& GameScreen::getSeatName(int seat) const { return _fSeatNames.at(static_cast<std::size_t>(seat)); }

const std::string& GameScreen::getSeatTitle(int seat) const { return _fSeatTitles.at(static_cast<std::size_t>(seat)); }

const std::string& GameScreen::getSeatAvatar(int seat) const
{
    return _fSeatAvatars.at(static_cast<std::size_t>(seat));
}

Torpedo* GameScreen::getTorpedo(int seat) const
{
    if (seat < 0 || seat >= UserNode::kSeats) return nullptr;
    return _torpedoes[static_cast<std::size_t>(seat)].get();
}

// --- panels ---

void GameScreen::showDialog(Node* panel)
{
    panel->setVisible(true);
    _cover->setVisible(true);
    if (panel->getChildren().empty()) return;
    playPanelOpening(panel->getChildren().front());
}

void GameScreen::removeDialog(Node* panel)
{
    _cover->setVisible(false);
    if (panel->getChildren().empty()) {
        panel->setVisible(false);
        return;
    }
    Node* content = panel->getChildren().front();
    content->stopAllActions();
    content->runAction(Sequence::create(panelClosing(), CallFunc::create([panel] { panel->setVisible(false); })));
}

void GameScreen::toggleChatLayer()
{
    _chatLayer->stopAllActions();
    if (!_fChatOpen) {
        _chatLayer->setVisible(true);
        _chatLayer->runAction(EaseBackOut::create(ScaleTo::create(kChatSeconds, 1)));
        _fChatOpen = true;
    } else {
        _chatLayer->runAction(Sequence::create(EaseBackIn::create(ScaleTo::create(kChatSeconds, 1, 0)), Hide::create()));
        _fChatOpen = false;
    }
}

void GameScreen::turnOffChatLayer()
{
    _chatLayer->stopAllActions();
    _chatLayer->setScaleY(0);
    _chatLayer->setVisible(false);
    _fChatOpen = false;
}

void GameScreen::onKeyReleased(EventKeyboard::KeyCode keyCode, Event*)
{
    if (keyCode == EventKeyboard::KeyCode::KEY_BACK) askToLeave();
}

void GameScreen::askToLeave()
{
    ConstString* texts = ConstString::getInstance();
    auto* dialog = new DialogFactory(
        this, kQuestionZ, text(texts->Confirm), text(texts->ConfirmLeaveRoom), "", DialogFactory::kCentredFrame,
        DialogFactory::kTitle, DialogFactory::kTextContent, DialogFactory::kYesNoButtons,
        [](DialogFactory* asked, const std::string&) {
            Connector::getInstance()->send(Command::GAME + Command::STAND_UP, ParamObject::create());
            asked->remove();
        },
        [](DialogFactory* asked, const std::string&) { asked->remove(); });
    dialog->show();
}

// --- clocks ---

void GameScreen::startMatchClock(int seconds)
{
    if (!_waiting.isBuilt()) return; // only challenge rooms have a match clock
    _fMatchSeconds = seconds;
    Label* clock = _waiting.clock;
    clock->setVisible(true);
    _waiting.clockBackdrop->setVisible(true);
    clock->setString("00:" + std::to_string(seconds));
    tickEverySecond(clock, &GameScreen::tickMatchClock);
}

void GameScreen::tickEverySecond(Label* label, void (GameScreen::*tick)())
{
    label->stopAllActions();
    label->runAction(RepeatForever::create(
        Sequence::create(CallFunc::create([this, tick] { (this->*tick)(); }), DelayTime::create(1))));
}

void GameScreen::tickMatchClock()
{
    Label* clock = _waiting.clock;
    if (_fMatchSeconds < 1) {
        clock->setString("");
        clock->stopAllActions();
        clock->setVisible(false);
        _waiting.clockBackdrop->setVisible(false);
        return;
    }
    clock->setString((_fMatchSeconds < 10 ? "00:0" : "00:") + std::to_string(_fMatchSeconds));
    --_fMatchSeconds;
}

void GameScreen::tickPrepareCountdown()
{
    Label* countdown = _waiting.countdown;
    if (_fPrepareSeconds < 1) {
        countdown->setString("");
        countdown->stopAllActions();
        removeDialog(_waitingLayer);
        return;
    }
    countdown->setString(std::to_string(_fPrepareSeconds) + "s");
    --_fPrepareSeconds;
}

void GameScreen::startPrepareCountdown(int seconds)
{
    _fPrepareSeconds = seconds;
    Label* countdown = _waiting.countdown;
    countdown->setString(std::to_string(seconds) + "s");
    tickEverySecond(countdown, &GameScreen::tickPrepareCountdown);
}

void GameScreen::openWaitingDialog(const std::string& messageKey)
{
    _waiting.message->setString(text(messageKey));
    _waiting.placeCountdown();
    showDialog(_waitingLayer);
}
