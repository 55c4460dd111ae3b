#pragma once

#include "scenes/lobby/LobbyHost.h"
#include "scenes/lobby/LobbyRoutes.h"
#include "scenes/lobby/LogoShine.h"
#include "scenes/lobby/SideStrip.h"

#include "flow/ResponsePump.h"
#include "ui/ModalStack.h"

#include "engine/scene/Layer.h"

#include <functional>
#include <string>
#include <vector>

class BuyCreditLayer;
class ChoiceRoomLayer;
class HelpLayer;
class InviteCodeLayer;
class ItemInfoLayer;
class MenuOptionLayer;
class MessageLayer;
class MoneyExchangeNode;
class NoticeBanner;
class ParamObject;
class SettingLayer;
class TopRichLayer;
class UserInfoLayer;
class UserStatisticNode;

namespace engine {
class Action;
class ProgressTimer;
class Scene;
} // namespace engine

namespace ens {
class CrippleSprite;
}

// The lobby: the rippling sea with the logo, the player's header, the play-mode buttons and the
// bottom bar, the side strip, the notice banner, and the panels that open over them. It builds
// the panels and is their host: they open and close through its modal stack, which owns the
// shield under them. Every frame it hands at most one server response to the part of the lobby
// that owns its command (LobbyRoutes): the panels own what fills them, the lobby what concerns
// it as a whole (the player's values and header, the news, joining a room, the answers that
// free the lobby, the lost connection). Main thread only.
//
// Z-orders in the layer: menu and header 0, the modal shield and the gift exchange 10 (the shield
// 6 while a challenge or free-play room is asked for, 23 while the server answers what a panel
// asked), panels 22, the player's statistics card 23 (over the settings it may be opened from),
// dialogs 23 and 24, the banner and the busy indicator 100, toasts 1000001.
class LobbyScreen : public engine::Layer, public ResponseQueueScene, public LobbyHost {
public:
    static constexpr int kShieldZ = 10;
    static constexpr int kShieldZForChallenge = 6;
    static constexpr int kPanelZ = 22;
    static constexpr int kStatisticZ = 23;
    static constexpr int kQuestionDialogZ = 23;
    static constexpr int kMessageDialogZ = 24;
    static constexpr int kBusyZ = 100;
    static constexpr int kToastZ = 1000001;
    // Ripples: the depth every ripple sinks the water by, and the radius of a finger's.
    static constexpr float kRippleDepth = 512;
    static constexpr float kTouchRippleRadius = 12;
    // Seconds since the last automatic ripple, as the lobby starts: longer than any wait between
    // two, so the first comes at once.
    static constexpr float kFirstRippleTimer = 5;

    // A new scene holding a new lobby.
    static engine::Scene* createScene();
    static LobbyScreen* create();
    bool init() override;

    // Fills the header and the lists from Info and Config.
    void initParameter();
    void update(float dt) override;
    void onUpdateResponseQueue(const std::string& command, ParamObject* params) override;

    // Opens (fade in over 0.3 s, back-out scale from 0.4 over 0.25 s) or closes (fade out over
    // 0.25 s, back-in scale to 0 over 0.3 s, then hidden) a layer of the lobby. The notice
    // banner makes way while a panel is open or the menu is away.
    void visibleLayer(engine::Node* layer, bool show);
    // Leaves for the game room in `mode`: busy indicator and shield off, no more updates.
    void goToGameLayer(int mode);

    // The play mode of the room being joined: 0 quick play, 1 challenge, 2 free play.
    int getFMode() const { return _fMode; }
    void setFMode(int mode) { _fMode = mode; }

    // The turning busy indicator over everything.
    void showBusy(bool show);
    // The question whether to quit the game ("Yes" quits).
    void askToLeave();

    // The panels' host.
    void open(engine::Node* panel, ModalStack::Backdrop backdrop, std::function<void()> back) override;
    void close(engine::Node* panel) override;
    void ask(const std::string& title, const std::string& content, std::function<void()> onYes) override;
    void waitForAnswer() override;
    void handle(const std::string& command, Handler handler) override;
    void ripple(const engine::Vec2& point, float radius) override;

    // A repeating closed loop for decorations: up `b` on a curve bulging `a` to the left, right
    // `d`, down `b` bulging `a` to the right, left `d` (0.6, 0.7, 0.6 and 0.7 s).
    static engine::Action* MyPathFun(float a, float b, float d);

    // Named parts, for tests.
    ens::CrippleSprite* getRipple() const { return _ripple; }
    engine::ProgressTimer* getBusyIndicator() const { return _busy; }
    // What is open over the lobby, and the shield under it.
    ModalStack& getModalStack() { return _modals; }
    MenuOptionLayer* getMenuLayer() const { return _menu; }
    UserInfoLayer* getUserInfoLayer() const { return _userInfo; }
    ChoiceRoomLayer* getChoiceRoomLayer() const { return _choiceRoom; }
    UserStatisticNode* getStatisticNode() const { return _statistic; }
    SettingLayer* getSettingLayer() const { return _settings; }
    TopRichLayer* getTopRichLayer() const { return _topRich; }
    HelpLayer* getHelpLayer() const { return _help; }
    ItemInfoLayer* getItemInfoLayer() const { return _itemInfo; }
    InviteCodeLayer* getInviteCodeLayer() const { return _invite; }
    BuyCreditLayer* getBuyCreditLayer() const { return _buyCredit; }
    MoneyExchangeNode* getMoneyExchangeNode() const { return _moneyExchange; }
    MessageLayer* getMessageLayer() const { return _messages; }
    const SideStrip& getSideStrip() const { return _sideStrip; }
    const LogoShine& getLogo() const { return _logo; }
    NoticeBanner* getNoticeBanner() const { return _banner; }

private:
    using OwnHandler = void (LobbyScreen::*)(ParamObject&);
    struct Route {
        const std::string& command;
        OwnHandler handle;
    };
    // The messages the lobby handles itself; the panels register theirs as they are built.
    static const std::vector<Route>& ownRoutes();

    void buildBusy();
    void buildRipple();
    void buildPanels();
    void sendUserInfo();
    void openChallengeRooms();
    // A mode button's wait: the shield at `shieldZ` and the busy indicator, until the answer.
    void waitForRoom(int shieldZ);
    void stepBusy(float dt);
    void stepAutomaticRipple(float dt);
    void showBannerText(const std::string& text);
    // The banner is on while it has a text, no panel is open and the menu is there, unless the
    // store is verifying.
    void updateBannerVisibility();

    void onLobbyInfo(ParamObject& params);
    void onUserInfo(ParamObject& params);
    void onQuickPlay(ParamObject& params);
    void onFreePlay(ParamObject& params);
    void onPlayAnswer(ParamObject& params, int mode);
    void onJoinRoom(ParamObject& params);
    void onChallengeFindRoom(ParamObject& params);
    void onChallengeListRoom(ParamObject& params);
    void onConnectionLost(ParamObject& params);
    void onConfirmInviteCode(ParamObject& params);
    void onUpdateInfo(ParamObject& params);
    void onRechargeCard(ParamObject& params);
    void onGiftExchange(ParamObject& params);
    void onNotifyAll(ParamObject& params);
    void onPopup(ParamObject& params);
    // The new balance of a successful top-up or exchange, in Info and the header.
    void showNewMoney(const ParamObject& params);

    int _fMode = 0;
    engine::ProgressTimer* _busy = nullptr;
    bool _busyRising = true;
    float _rippleTimer = kFirstRippleTimer;
    ModalStack _modals;
    LobbyRoutes _routes;
    ens::CrippleSprite* _ripple = nullptr;
    MenuOptionLayer* _menu = nullptr;
    UserInfoLayer* _userInfo = nullptr;
    ChoiceRoomLayer* _choiceRoom = nullptr;
    UserStatisticNode* _statistic = nullptr;
    SettingLayer* _settings = nullptr;
    TopRichLayer* _topRich = nullptr;
    HelpLayer* _help = nullptr;
    ItemInfoLayer* _itemInfo = nullptr;
    InviteCodeLayer* _invite = nullptr;
    BuyCreditLayer* _buyCredit = nullptr;
    MoneyExchangeNode* _moneyExchange = nullptr;
    MessageLayer* _messages = nullptr;
    SideStrip _sideStrip;
    LogoShine _logo;
    NoticeBanner* _banner = nullptr;
    // The menu makes way for the room choice; the banner is the menu's.
    bool _menuAway = false;
};
