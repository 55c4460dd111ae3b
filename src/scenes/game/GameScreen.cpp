// The room itself: the components it is made of and the order it builds them in, its frame,
// its cover and bottom menu, the finger on the sea, the way out, and the table of the messages
// it handles with the component that owns each.

#include "scenes/game/GameScreen.h"

#include "scenes/ScreenBackground.h"
#include "scenes/game/RoomButton.h"
#include "scenes/game/RoomPanels.h"
#include "scenes/game/RoomZOrder.h"

#include "audio/AudioManager.h"
#include "flow/GameTransition.h"
#include "net/Command.h"
#include "net/Connector.h"
#include "net/ParamObject.h"
#include "objects/RandomUnit.h"
#include "platform/GoogleAnalyticsManager.h"
#include "platform/TrackingEvent.h"
#include "state/Config.h"
#include "ui/PanelMotion.h"
#include "ui/Toast.h"

#include "engine/Director.h"
#include "engine/action/Actions.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

using namespace engine;
using ui::TextureResType;

namespace {

constexpr float kMenuSeconds = 0.2f;
// The menu layer rests at y 0, so this drops its buttons 200 points when it is moved away.
constexpr float kMenuAwayY = -200;

} // namespace

// --- creation ---

Scene* GameScreen::createScene(int mode)
{
    // When the room cannot be built, the scene comes back empty, not as null.
    Scene* scene = Scene::create();
    if (GameScreen* room = create(mode)) scene->addChild(room);
    return scene;
}

// Returns null when init() fails, after releasing the half-built room. A finished room is
// autoreleased, so the caller must add it to a parent to keep it, as createScene() does.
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

// C++ builds members in the order the class declares them, whatever this list says. Each component
// takes references to those listed before it, so the declaration must keep this order. The seats'
// callbacks reach _match, which is built after _seats: they may only be called once the
// constructor is done.
GameScreen::GameScreen(int mode)
    : _fMode(mode),
      _seats(*this, mode,
             {.localPlayerWaits = [this](int seat) { _match.showWaitingNote(seat); },
              .playerLeft = [this] { _match.onPlayerLeft(); },
              .gunFanChanged = [this](bool open) { hideLayerWhileChoicegun(open); }}),
      _sea(*this),
      _kills(*this, mode, _seats),
      _items(*this, _seats, _sea, _kills),
      _shots(*this, mode, _seats, _sea, _items, _kills),
      _match(*this, mode, _seats, _sea, _kills),
      _chat(_seats),
      _notices(*this, mode, _seats)
{
    setFMode(mode);
    Config::GAME_TYPE = mode;
}

// Builds every layer first and asks for the table last. The answer is handled from update(), which
// is scheduled at the very end, so the handlers find the covers, layers and buttons in place.
bool GameScreen::init()
{
    if (!Layer::init()) return false;
    // Textures nobody holds any more are dropped before the room loads its own, so the two sets
    // need not share the memory.
    TextureCache::getInstance()->removeUnusedTextures();
    Config::GET_STATISTIC = false;
    GoogleAnalyticsManager::sendScreenName(TrackingEvent::TRACKING_SCREEN_PLAY);

    setFLastSend(0);
    _notices.listen();
    Toast::getInstance()->initToast(this, RoomZ::kToasts);

    // One cover serves all panels: showDialog() shows it and removeDialog() hides it, so it has to
    // exist before the first panel opens.
    _cover = addCover(this);
    _match.buildResultCover();
    createRandomBg();
    _seats.buildSeatMarker();
    addBubbles();
    _sea.buildFishLayer();
    _shots.buildBulletLayer();

    _menuLayer = Layer::create();
    addChild(_menuLayer, RoomZ::kMenu);
    createMenuBottom(_menuLayer);

    Layer* chat = Layer::create();
    addChild(chat, RoomZ::kMenu);
    _chat.createChatLayer(chat);

    // A challenge gets the waiting dialog and no items; the other modes get the items and no
    // waiting dialog.
    if (_fMode == MODE_CHALLENGE) {
        Layer* waiting = Layer::create();
        addChild(waiting, RoomZ::kCovers);
        _match.createWaitingDialog(waiting);
    } else {
        _items.buildItemsAndEffects();
    }

    Layer* effect = Layer::create();
    addChild(effect, RoomZ::kCovers);
    _kills.createEffectLayer(effect);
    Layer* levelUp = Layer::create();
    addChild(levelUp, RoomZ::kCovers);
    _match.createLevelUpLayer(levelUp);

    _shots.listenForDroppedRequests();
    Connector::getInstance()->send(Command::GAME + Command::TABLE_INFO, ParamObject::create());
    // The touch listener is added in gameStart(), so the sea does not react to a finger until this
    // delay is over.
    scheduleOnce([this](float dt) { gameStart(dt); }, kGameStartDelay, "gameStart");
    scheduleUpdate();
    return true;
}

// The picture follows from the mode, not from chance: mode 1 takes BG1.png. The range check also
// keeps the index inside the three-entry array; any other mode returns before _background is set.
void GameScreen::createRandomBg()
{
    static const char* const backgrounds[] = {"res/cross/BG0.png", "res/cross/BG1.png", "res/cross/BG2.png"};
    if (_fMode < 0 || _fMode > 2) return; // other modes have no sea
    _background = addScreenBackground(this, backgrounds[_fMode]);
}

void GameScreen::addBubbles()
{
    const Size window = Director::getInstance()->getWinSize();
    // Two sources at equal distances from the middle: in a window 800 points wide they stand at x
    // 100 and 700.
    for (float x : {window.width / 2 - 300, window.width / 2 + 300}) {
        ParticleSystem* bubbles = ParticleSystem::create("particle_sys_blister.plist");
        bubbles->setPosition(x, 120);
        addChild(bubbles, RoomZ::kSea);
    }
}

void GameScreen::createMenuBottom(Layer* layer)
{
    const Size window = Director::getInstance()->getWinSize();
    _chatButton = ui::Button::create("icon_chat.png", "icon_chat.png", "icon_chat.png", TextureResType::PLIST);
    const Size chat = _chatButton->getContentSize();
    // The two buttons stand either side of the middle with 10 points between them. In a window 800
    // wide, a chat button 80 wide is centred at 445, so its left edge is at 405, while the back
    // button's right edge is at 395. The back button also takes its height from this one, so the
    // chat button is placed first.
    _chatButton->setPosition(window.width / 2 + chat.width / 2 + 5, chat.height / 2);
    _chatButton->setName("room_chat");
    addRoomButtonTouch(_chatButton, [this] { _chat.toggleChatLayer(); });
    layer->addChild(_chatButton, RoomZ::kMenu);

    _backButton = ui::Button::create("button_back.png", "button_back.png", "button_back.png", TextureResType::PLIST);
    _backButton->setPosition(window.width / 2 - _backButton->getContentSize().width / 2 - 5, _chatButton->getPositionY());
    _backButton->setName("room_back");
    addRoomButtonTouch(_backButton, [this] { _notices.askToLeave(); });
    layer->addChild(_backButton, RoomZ::kMenu);
}

// --- the frame ---

void GameScreen::gameStart(float)
{
    // Cutting off the fraction gives four equal shares: 0.30 becomes 1.2, then 1, and plays
    // THEME_1. Whatever is not 1, 2 or 3 falls through to THEME_0.
    const int r = static_cast<int>(randomUnit() * 4);
    const MusicName& track = r == 1 ? MusicName::THEME_1 : r == 2 ? MusicName::THEME_2 : r == 3 ? MusicName::THEME_3
                                                                                              : MusicName::THEME_0;
    AudioManager::getInstance()->playMusic(track, true);
    enabledTouchEvent(true);
}

// The old listener is always removed first, so enabling twice still leaves one listener and a
// touch is not counted double. Disabling stops after the removal.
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

// One frame: the shots move on, the server's answers are handled, waiting requests go out, then
// hits are looked for, so the hit pass sees the sea as this frame's messages left it. A handler
// may call goToLobby() or goToLoading(); the check of _leaving then ends the frame before anything
// more is sent or hit.
void GameScreen::update(float dt)
{
    _shots.update(dt);
    GameTransition* transition = GameTransition::getInstance();
    ResponsePump::deliverResponsesLocked(*transition->getResponseController(), *this);
    if (_leaving) return;
    ResponsePump::deliverRequest(*transition->getRequestController(), *this, dt);
    _shots.hitPass();
}

// Makes room for the open gun fan and undoes it on closing. Repeated calls with the same state are
// ignored, so the motions are not started again. A seat number below 2 sends the bottom menu away,
// any other the item box.
void GameScreen::hideLayerWhileChoicegun(bool gunFanOpen)
{
    if (gunFanOpen == _fMenuAway) return;
    _fMenuAway = gunFanOpen;
    if (gunFanOpen) {
        if (_seats.getMySeat() < 2) {
            _menuLayer->stopAllActions();
            _menuLayer->runAction(MoveTo::create(kMenuSeconds, Vec2{0, kMenuAwayY}));
        } else {
            _items.getItemBox().moveAway();
        }
    } else {
        // Both are brought back without asking for the seat, so it does not matter if that changed
        // while the fan was open. A menu that never left just moves from 0 to 0.
        _menuLayer->runAction(MoveTo::create(kMenuSeconds, Vec2::ZERO));
        _items.getItemBox().moveBack();
    }
}

// --- the finger on the sea ---

bool GameScreen::onLayerTouchBegan(Touch* touch, Event*)
{
    _shots.holdFinger(touch->getLocation());
    turnOffChatLayer();
    // Claiming the touch is what brings its later moves and its end here; without it the held
    // finger would never be lifted.
    return true;
}

void GameScreen::onLayerTouchMoved(Touch* touch, Event*)
{
    _shots.moveFinger(touch->getLocation());
}

void GameScreen::onLayerTouchEnded(Touch*, Event*)
{
    _shots.liftFinger();
}

// A cancelled touch gets no ended call, so it has to lift the finger itself, or _shots would go on
// holding it.
void GameScreen::onLayerTouchCancelled(Touch* touch, Event* event)
{
    onLayerTouchEnded(touch, event);
}

// --- messages ---

void GameScreen::onUpdateResponseQueue(const std::string& command, ParamObject* params)
{
    // Several messages can arrive in one frame; those that follow the one that made the room leave
    // are dropped here.
    if (_leaving) return;
    // Handlers get an empty object in place of null, so they can read members without checking the
    // pointer.
    if (!params) params = ParamObject::create();
    for (const Route& route : routes()) {
        // The first route with the command wins, so a second entry for the same command would
        // never be reached. A null handler means known but nothing to do; a command without a
        // route is passed over just as silently.
        if (route.command != command) continue;
        if (route.handle) route.handle(*this, params);
        return;
    }
}

void GameScreen::onUpdateRequestQueue(const std::string& command, ParamObject* params)
{
    // Takes the requests that update() has released from the request queue and passes them to the
    // connection.
    Connector::getInstance()->request(command, params);
}

// Turns a component's method into a plain function that a route can hold. With &GameScreen::_seats
// and &RoomSeats::onChangeGun it calls room._seats.onChangeGun(params).
template <auto owner, auto handle>
void GameScreen::handledBy(GameScreen& room, ParamObject* params)
{
    ((room.*owner).*handle)(params);
}

template <auto handle>
void GameScreen::handledByTheRoom(GameScreen& room, ParamObject* params)
{
    (room.*handle)(params);
}

// Built on the first call and shared by all rooms: the entries hold no room, which is why the
// handlers are given one at each call.
const std::vector<GameScreen::Route>& GameScreen::routes()
{
    // Every message the room handles, with the component that owns it.
    static const std::vector<Route> table = {
        {Command::TABLE_INFO, handledByTheRoom<&GameScreen::onTableInfo>},
        {Command::GET_USER_STATISTIC, handledBy<&GameScreen::_notices, &RoomNotices::onUserStatistic>},
        {Command::ENTER_GAME, handledBy<&GameScreen::_seats, &RoomSeats::onEnterGame>},
        {Command::NEW_PLAYER_ENTER, handledBy<&GameScreen::_seats, &RoomSeats::onNewPlayerEnter>},
        {Command::PREPARE_NEW_MATCH, handledBy<&GameScreen::_match, &RoomMatch::onPrepareNewMatch>},
        {Command::CL_BET, nullptr}, // the match's bet: nothing to show
        {Command::START, handledBy<&GameScreen::_match, &RoomMatch::onStart>},
        {Command::CL_FINISH_MATCH, handledBy<&GameScreen::_match, &RoomMatch::onFinishMatch>},
        {Command::STAND_UP, handledBy<&GameScreen::_notices, &RoomNotices::onStandUp>},
        {Command::CHANGE_GUN, handledBy<&GameScreen::_seats, &RoomSeats::onChangeGun>},
        {Command::FIRE, handledBy<&GameScreen::_shots, &RoomShots::onFire>},
        {Command::PLAYER_FIRE, handledBy<&GameScreen::_shots, &RoomShots::onPlayerFire>},
        {Command::NEW_FISH_ENTER, handledBy<&GameScreen::_sea, &RoomFish::onNewFishEnter>},
        {Command::FISH_DEAD, handledBy<&GameScreen::_shots, &RoomShots::onFishDead>},
        {Command::PICK_UP_ITEM, handledBy<&GameScreen::_items, &RoomItems::onPickUpItem>},
        {Command::USE_ITEM, handledBy<&GameScreen::_items, &RoomItems::onUseItem>},
        {Command::FIRE_HIT_ITEM, nullptr}, // the items' reports: the server takes them, nothing to show
        {Command::FISH_DEAD_ITEM, handledBy<&GameScreen::_items, &RoomItems::onFishDeadItem>},
        {Command::CONFIRM_ITEM_TIME_OUT, nullptr}, // the same
        {Command::ITEM_TIME_OUT, handledBy<&GameScreen::_items, &RoomItems::onItemTimeOut>},
        {Command::CHANGE_ITEM_STATE, handledBy<&GameScreen::_items, &RoomItems::onChangeItemState>},
        {Command::QL_TOTAL_RESULT, handledBy<&GameScreen::_match, &RoomMatch::onQuickPlayResult>},
        {Command::FL_TOTAL_RESULT, handledBy<&GameScreen::_match, &RoomMatch::onFreePlayResult>},
        {Command::LEAVE_ROOM, handledBy<&GameScreen::_notices, &RoomNotices::onLeaveRoom>},
        {Command::PLAYER_LEAVE, handledBy<&GameScreen::_seats, &RoomSeats::onPlayerLeave>},
        {Command::ONCHAT, handledBy<&GameScreen::_chat, &RoomChat::onChat>},
        {Command::LEVEL_UP, handledBy<&GameScreen::_match, &RoomMatch::onLevelUp>},
        {Command::COMEBACK, handledBy<&GameScreen::_notices, &RoomNotices::onComeback>},
        {Command::CONNET_LOST, handledBy<&GameScreen::_notices, &RoomNotices::onConnectionLost>},
        {Command::NOTIFY_ALL, handledBy<&GameScreen::_notices, &RoomNotices::onNotifyAll>},
    };
    return table;
}

// The second step of entering: init() asked for TABLE_INFO, and its arrival makes the room ask for
// ENTER_GAME, whose answer goes to _seats. The same params then serve the match, the seats and the
// fish in turn.
void GameScreen::onTableInfo(ParamObject* params)
{
    Connector::getInstance()->send(Command::GAME + Command::ENTER_GAME, ParamObject::create());
    _match.onTableInfo(params);
    _seats.seatTable(params);
    _sea.announceTable(params);
}

// --- panels ---

void GameScreen::showDialog(Node* panel)
{
    panel->setVisible(true);
    _cover->setVisible(true);
    // Only the panel's first child is animated, so a panel must hold its content in one node. An
    // empty panel is shown without motion.
    if (panel->getChildren().empty()) return;
    playPanelOpening(panel->getChildren().front());
}

// The cover goes at once, but the panel stays visible until its content has played the closing
// motion. An empty panel has nothing to play and is hidden directly.
void GameScreen::removeDialog(Node* panel)
{
    _cover->setVisible(false);
    if (panel->getChildren().empty()) {
        panel->setVisible(false);
        return;
    }
    Node* content = panel->getChildren().front();
    // An opening motion may still be running and would pull against the closing one.
    content->stopAllActions();
    content->runAction(Sequence::create(panelClosing(), CallFunc::create([panel] { panel->setVisible(false); })));
}

void GameScreen::hideCover() { _cover->setVisible(false); }

// --- what the components ask ---

void GameScreen::runAfter(float seconds, std::function<void()> then)
{
    // A negative time counts as 0: -0.5 still goes through the action, not through a direct call.
    // The wait is an action of the room itself, so stopping the room's actions drops the call too.
    runAction(Sequence::create(DelayTime::create(seconds > 0 ? seconds : 0), CallFunc::create(std::move(then))));
}

// Unlike the two ways out below, this leaves _leaving unset: a frame already under way runs to its
// end, and messages handed over in it are still handled.
void GameScreen::stopFrame() { unscheduleUpdate(); }

void GameScreen::goToLobby()
{
    // The flag is shared with goToLoading(), so whichever is called first decides where the player
    // goes and later calls do nothing. Unscheduling stops the coming frames; the flag stops the
    // one under way.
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
