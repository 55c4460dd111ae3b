#pragma once

#include "scenes/game/FishAnnouncement.h"
#include "scenes/game/HitPass.h"
#include "scenes/game/ItemBox.h"
#include "scenes/game/RoomPanels.h"

#include "flow/ResponsePump.h"
#include "objects/BulletRing.h"
#include "objects/Torpedo.h"

#include "engine/base/RefPtr.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class EnemyFishNode;
class ParamObject;
class UserNode;

namespace engine {
class Event;
class Scene;
class Touch;
} // namespace engine

// The fish room: up to four players around one sea, fish on the server's paths, a cannon per
// seat fired by touch. The room asks the server for its table, seats the players it is told
// of, puts on screen the fish the server announces, turns the local finger into "fire"
// requests, reports the hits of the local player's bullets and shows what the server decides:
// shots, kills, payouts, gun changes, items and special weapons, chat, challenge matches and
// their results. It decides nothing itself.
//
// Every frame it handles the queued server messages within the pump's time budget
// (onUpdateResponseQueue), sends at most one queued request no faster than every 0.12 s
// (onUpdateRequestQueue) and runs the hit pass over fish and bullets. Seats are children tagged
// 100 + seat at z 18; a missing child is an empty seat. Fish are children of the fish layer
// named by their server uid.
//
// Z-orders in the room: sea 0, the items' effects 2, torpedoes 10, flying pick-ups 17, seats 18,
// bullets 19, toasts and the item box 20, covers and the waiting, effect and level-up panels 21,
// the bottom menu, chat and result labels 22, questions 23, notices and summaries 24. Main
// thread only.
class GameScreen : public engine::Layer, public ResponseQueueScene, public RequestQueueScene {
public:
    enum Room_State : int {
        ROOM_WAITING = 0,   // a challenge room waiting for players
        ROOM_PLAYING = 1,   // shooting allowed; always so in quick play
        ROOM_FINISHED = 2,  // a challenge match has just ended, results on screen
        ROOM_PREPARING = 3, // a challenge match counts down to its start
    };

    static constexpr int MODE_QUICK = 0;
    static constexpr int MODE_CHALLENGE = 1;
    static constexpr int MODE_FREE = 2;

    static constexpr int kSeatTag = 100; // + seat
    static constexpr int kSeatZ = 18;
    static constexpr int kBulletLayerTag = 12;
    static constexpr int kBulletZ = 19;
    static constexpr int kTorpedoZ = 10;
    static constexpr int kToastZ = 20;
    static constexpr int kCoverZ = 21;
    static constexpr int kMenuZ = 22;
    static constexpr int kQuestionZ = 23;
    static constexpr int kNoticeZ = 24;
    static constexpr int kCoinZ = 4;
    // A held finger fires this often, in seconds.
    static constexpr float kShotInterval = 0.23f;
    // "fire" requests unanswered at which taps only draw local shots.
    static constexpr int kMaxPendingFire = 3;
    static constexpr float kGameStartDelay = 1.3f;
    // Fish on screen and waiting to appear beyond which announced fish are not created: a
    // message listing thousands of fish must not stall the room.
    static constexpr int kMaxFish = 300;

    // A new scene holding a new room in `mode` (0 quick play, 1 challenge, 2 free play).
    static engine::Scene* createScene(int mode);
    static GameScreen* create(int mode);
    explicit GameScreen(int mode);
    bool init() override;

    // --- the frame ---
    void update(float dt) override;
    // 1.3 s after init: the music starts and the sea takes fingers.
    void gameStart(float);
    // true: the sea takes fingers (one at a time, swallowed); false: it takes none.
    void enabledTouchEvent(bool enabled);
    // Moves the bottom menu and the item box out of the gun fan's way while it is open.
    void hideLayerWhileChoicegun();

    // --- the server's messages and the paced requests ---
    void onUpdateResponseQueue(const std::string& command, ParamObject* params) override;
    void onUpdateRequestQueue(const std::string& command, ParamObject* params) override;
    float getFLastSend() const override { return _fLastSend; }
    void setFLastSend(float seconds) override { _fLastSend = seconds; }

    // --- properties ---
    virtual int getFMode() const { return _fMode; }
    virtual void setFMode(int mode) { _fMode = mode; }
    virtual Room_State getFRoomState() const { return _fRoomState; }
    virtual void setFRoomState(Room_State state) { _fRoomState = state; }

    // --- panels ---
    // Opens a modal panel over the cover, or closes it and the cover.
    void showDialog(engine::Node* panel);
    void removeDialog(engine::Node* panel);
    // How many of the four seats are taken.
    int checkUserRemain() const;
    // The back key or the back button: asks whether to leave.
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;
    void askToLeave();
    void turnOffChatLayer();
    void showEffectLayer(int seat, int payout, bool big);
    void showLevelUpLayer(int level);
    void createRankResult(int seat, int index, int value);
    void createUserResult(int seat, const std::string& name, int money);

    // --- aiming and shooting ---
    bool onLayerTouchBegan(engine::Touch* touch, engine::Event* event);
    void onLayerTouchMoved(engine::Touch* touch, engine::Event* event);
    void onLayerTouchEnded(engine::Touch* touch, engine::Event* event);
    // A finger the system took away ends like a lifted one: the cannon stops firing.
    void onLayerTouchCancelled(engine::Touch* touch, engine::Event* event);
    // One shot of the local cannon at the finger, as its state allows.
    void userShooting();
    // Every live fish against the local torpedo and every flying bullet (see HitPass).
    void hitPass();

    // --- what the room holds, for its objects and for tests ---
    // The player in `seat`, or nullptr for an empty seat or one outside 0..3.
    UserNode* getSeat(int seat) const;
    engine::Node* getFishLayer() const { return _fishLayer.get(); }
    // The fish named `uid` in the fish layer, or nullptr.
    EnemyFishNode* findFish(const std::string& uid) const;
    BulletRing& getBulletRing() { return *_ring; }
    Torpedo* getTorpedo(int seat) const;
    int getMySeat() const { return _fMySeat; }
    int getPendingFire() const { return _fPendingFire; }
    bool isTouchHeld() const { return _fTouchHeld; }
    const engine::Vec2& getTouchPos() const { return _fTouchPos; }
    int getPlayerCount() const { return _fPlayerCount; }
    const std::vector<std::string>& getRoomNames() const { return _fRoomNames; }
    const std::string& getSeatName(int seat) const;
    const std::string& getSeatTitle(int seat) const;
    const std::string& getSeatAvatar(int seat) const;
    int getPrepareSeconds() const { return _fPrepareSeconds; }
    int getMatchSeconds() const { return _fMatchSeconds; }
    bool isNoticeShown() const { return _fNoticeShown; }
    bool hasFewPlayers() const { return _fFewPlayers; }
    bool isChatOpen() const { return _fChatOpen; }
    bool isMenuAway() const { return _fMenuAway; }
    engine::ui::ImageView* getCover() const { return _cover.get(); }
    engine::ui::ImageView* getResultCover() const { return _resultCover.get(); }
    engine::Sprite* getBackground() const { return _background.get(); }
    engine::Layer* getMenuLayer() const { return _menuLayer.get(); }
    engine::ui::Button* getChatButton() const { return _chatButton.get(); }
    engine::ui::Button* getBackButton() const { return _backButton.get(); }
    engine::Layer* getChatLayer() const { return _chatLayer.get(); }
    engine::Sprite* getSeatMarkerText() const { return _markerText.get(); }
    engine::Sprite* getSeatMarkerArrow() const { return _markerArrow.get(); }
    // Challenge rooms only (empty otherwise).
    const WaitingDialog& getWaitingDialog() const { return _waiting; }
    const EffectPanel& getEffectPanel() const { return _effect; }
    const LevelUpPanel& getLevelUpPanel() const { return _levelUp; }
    // Quick and free play only (empty in challenge rooms).
    const ItemBox& getItemBox() const { return _items; }

    // --- items and special weapons (GameScreenItems.cpp; quick and free play only) ---
    // The local player releases item button `item` (1..9).
    void useItemButton(int item);
    // How many of item `item` (1..9) the local player holds, and their server ids (the last is
    // used first).
    int getItemCount(int item) const;
    const std::vector<std::string>& getItemIds(int item) const;
    // Seconds left on the local player's item cooldown; 0 when none runs.
    float getItemTimer() const { return _fItemTimer; }
    bool isTorpedoOn() const { return _fTorpedoOn; }
    bool isLockOn() const { return _fLockOn; }
    const std::string& getLockedFishId() const { return _fLockedFishId; }
    // The mermaid fish (kinds 11, 12, 13 and 15) of the fish layer in child order, at most ten.
    std::vector<EnemyFishNode*> getMermaid() const;
    // The first fish of the highest kind among those inside the screen, or nullptr.
    EnemyFishNode* getIDFishMax() const;
    engine::SkeletonAnimation* getBomb() const { return _bomb.get(); }
    engine::SkeletonAnimation* getThunder() const { return _thunder.get(); }
    engine::Sprite* getFreeze() const { return _freeze.get(); }
    engine::ParticleSystem* getFreezeParticles() const { return _freezeParticles.get(); }
    engine::SkeletonAnimation* getNet(int index) const;

private:
    using Handler = void (GameScreen::*)(ParamObject*);
    struct Route {
        const std::string& command;
        // nullptr: a message with nothing to show.
        Handler handle;
    };
    static const std::vector<Route>& routes();

    // --- building (GameScreen.cpp) ---
    void createRandomBg();
    void createMenuBottom(engine::Layer* layer);
    void buildCovers();
    void buildSeatMarker();
    void buildItemsAndEffects();
    // The room's button look: pressed it shrinks, released it clicks and runs `action`.
    void addButtonTouch(engine::ui::Button* button, std::function<void()> action);
    void toggleChatLayer();
    void tickMatchClock();
    void tickPrepareCountdown();
    // Starts the match clock at `seconds`, showing "00:<seconds>" at once.
    void startMatchClock(int seconds);
    // Starts the pre-match countdown at `seconds`, showing "<seconds>s" at once.
    void startPrepareCountdown(int seconds);
    // Runs `tick` on `label` now and every second after, until the tick stops the label's actions.
    void tickEverySecond(engine::Label* label, void (GameScreen::*tick)());
    // The waiting dialog with `messageKey`'s text, its countdown under it.
    void openWaitingDialog(const std::string& messageKey);
    void listenForDroppedRequests();
    void runAfter(float seconds, std::function<void()> then);
    // The room is left: it stops its frame and handles no more messages, so that a message
    // arriving during the fade cannot switch scenes a second time.
    void goToLobby();
    void goToLoading();

    // --- panels (GameScreenPanels.cpp) ---
    void createChatLayer(engine::Layer* layer);
    void createWaitingDialog(engine::Layer* layer);
    void createEffectLayer(engine::Layer* layer);
    void createLevelUpLayer(engine::Layer* layer);

    // --- seats, notices and fish (GameScreenRoom.cpp) ---
    void onTableInfo(ParamObject* params);
    void onEnterGame(ParamObject* params);
    void onNewPlayerEnter(ParamObject* params);
    void onPlayerLeave(ParamObject* params);
    void onStandUp(ParamObject* params);
    void onLeaveRoom(ParamObject* params);
    void onComeback(ParamObject* params);
    void onConnectionLost(ParamObject* params);
    void onNewFishEnter(ParamObject* params);
    void onUserStatistic(ParamObject* params);
    void onChat(ParamObject* params);
    void onNotifyAll(ParamObject* params);
    // The seat's name, title and avatar, and the room's head count and names, for an arrival.
    void noteArrival(const SeatedPlayer& player);
    // Seats a player listed by the server; nullptr when the seat cannot be built.
    UserNode* seatPlayer(const SeatedPlayer& player, bool isSelf);
    void placeSeatMarker(int seat);
    // Creates the announced fish now (at `startIndex`) or after `delay` seconds, within kMaxFish.
    void scheduleFish(const FishAnnouncement& fish, int startIndex, float delay);
    EnemyFishNode* createFish(const FishAnnouncement& fish, int startIndex);

    // --- shots, kills and money (GameScreenShots.cpp) ---
    void onChangeGun(ParamObject* params);
    void onFire(ParamObject* params);
    void onPlayerFire(ParamObject* params);
    void onFishDead(ParamObject* params);
    // A kill's seat, payout and new balance in the mode's money (gold in free play).
    struct Kill {
        int seat;
        int payout;
        int balance;
    };
    // Reads the kill of "fish_dead" or "fish_dead_item"; the own seat's balance is kept in Info.
    Kill takeKill(ParamObject* params);
    // The shot of a "fire" or "player_fire" answer for `seat`, fired from `shooterSeat`.
    void showShot(ParamObject* params, int shooterSeat);
    void showMoney(UserNode* node, long balance, int clAmountBullet, int clMoney);
    void queueFire(const engine::Vec2& target, const std::string& lockedFishId);
    // The cannon fires a bullet that was never asked for (too many shots unanswered).
    void drawLocalShot(UserNode* node, const engine::Vec2& target);
    void reportHit(Bullet& bullet, EnemyFishNode& fish);
    void reportTorpedoHit(EnemyFishNode& fish);
    void showCoinLabel(const engine::Vec2& at, int payout);
    // The "+<payout>" label at `at` (z 4), for the caller to animate.
    engine::Label* addCoinLabel(const engine::Vec2& at, int payout);

    // --- items and special weapons (GameScreenItems.cpp) ---
    void onPickUpItem(ParamObject* params);
    void onUseItem(ParamObject* params);
    void onFishDeadItem(ParamObject* params);
    void onItemTimeOut(ParamObject* params);
    void onChangeItemState(ParamObject* params);
    // Whether item `item`'s own check lets it be pressed now (else "OtherUse").
    bool itemCheckPasses(int item, const UserNode& node) const;
    // The armed laser or torpedo fires at the finger: "use_item" with the last id of `item`.
    void fireArmedItem(int item);
    // The picked-up item flies from the fish to the seat and, for the local seat, is counted.
    void createItemEff(int type, int seat, const std::string& itemId, const std::string& fishId);
    void createBoomEffect(const std::string& itemId, int seat);
    void createNetEffect(int seat);
    // False when the fish or the seat is gone: nothing is locked.
    bool createLockEffect(const std::string& fishId, int seat);
    void createTorpedoEffect(const std::string& itemId, const engine::Vec2& target, int seat);
    void createLazeEffect(const std::string& itemId, const engine::Vec2& target, int seat);
    void createThunderEffect(const std::string& itemId, int seat);
    void createFreezeEffect();
    void sendItemUse(const std::string& itemId, ParamObject* params);
    void sendItemHits(const std::string& itemId, const std::vector<std::string>& fishIds);
    void confirmItemTimeOut(const std::string& itemId);
    // Every fish of the fish layer, by uid.
    std::vector<std::string> everyFishId() const;
    // The local player's item `item` runs: the timer icon and pie show it and its tick counts down.
    void startItemCooldown(int item, const std::string& itemId);
    void tickItemCooldown(float dt);
    void endItemCooldown();
    // The server refused or could not show the local player's item `itemId`: its cooldown ends
    // and an armed or firing cannon plays again.
    void abandonItem(const std::string& itemId);

    // --- matches, results and level (GameScreenMatch.cpp) ---
    void onPrepareNewMatch(ParamObject* params);
    void onStart(ParamObject* params);
    void onFinishMatch(ParamObject* params);
    void onQuickPlayResult(ParamObject* params);
    void onFreePlayResult(ParamObject* params);
    // The stay's summary: balance, change, catch and shots (and level, where `contentKind` shows it).
    void showSummary(long balance, long change, long fish, long bullets, int level, int contentKind);
    void onLevelUp(ParamObject* params);
    void showWinnerLabel(int seat, int moneyChange);

    int _fMode;
    Room_State _fRoomState = ROOM_WAITING;
    float _fLastSend = 0;
    int _fMySeat = 0;
    int _fPendingFire = 0;
    float _fShootTimer = 0;
    bool _fTouchHeld = false;
    engine::Vec2 _fTouchPos;
    std::array<std::string, 4> _fSeatNames, _fSeatTitles, _fSeatAvatars;
    std::vector<std::string> _fRoomNames;
    int _fPlayerCount = 0;
    int _fPrepareSeconds = 0;
    int _fMatchSeconds = 0;
    bool _fNoticeShown = false;
    bool _fFewPlayers = false;
    bool _fChatOpen = false;
    bool _fMenuAway = false;
    // The local player's items: counts and server ids per kind, the cooldown of the one that
    // runs (seconds), and which item that is.
    std::array<int, ItemBox::kItems> _fItemCounts{};
    std::array<std::vector<std::string>, ItemBox::kItems> _fItemIds;
    float _fItemTimer = 0;
    int _fItemRunning = 0;
    std::string _fItemRunningId;
    // The local torpedo is in the water, fired by the item `_fItemInUseId`.
    bool _fTorpedoOn = false;
    std::string _fItemInUseId;
    // Where the local player aimed the laser.
    engine::Vec2 _fAimPoint;
    // The mermaids the local player's net caught, reported when its cooldown ends.
    std::vector<std::string> _fNetFishIds;
    // One lock target in the room, from whichever seat used it last.
    bool _fLockOn = false;
    std::string _fLockedFishId;
    // Fish announced with a delay and not yet created (they count against kMaxFish).
    int _fishWaiting = 0;
    bool _leaving = false;
    HitPass _hits;
    engine::RefPtr<engine::EventListenerTouchOneByOne> _touchListener;

    engine::RefPtr<engine::ui::ImageView> _cover, _resultCover;
    engine::RefPtr<engine::Sprite> _background, _markerText, _markerArrow;
    engine::RefPtr<engine::Node> _fishLayer, _bulletLayer;
    std::unique_ptr<BulletRing> _ring;
    std::array<engine::RefPtr<Torpedo>, 4> _torpedoes;
    engine::RefPtr<engine::Layer> _menuLayer, _chatLayer, _waitingLayer, _effectLayer, _levelUpLayer;
    engine::RefPtr<engine::ui::Button> _chatButton, _backButton;
    WaitingDialog _waiting;
    EffectPanel _effect;
    LevelUpPanel _levelUp;
    ItemBox _items;
    engine::RefPtr<engine::SkeletonAnimation> _bomb, _thunder;
    engine::RefPtr<engine::Sprite> _freeze;
    engine::RefPtr<engine::ParticleSystem> _freezeParticles;
    std::vector<engine::RefPtr<engine::SkeletonAnimation>> _nets;
};
