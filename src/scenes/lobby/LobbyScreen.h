#pragma once

#include "scenes/lobby/LogoShine.h"
#include "scenes/lobby/SideStrip.h"

#include "flow/ResponsePump.h"

#include "engine/scene/Layer.h"

#include <functional>
#include <set>
#include <string>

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
namespace ui {
class ImageView;
class Widget;
} // namespace ui
} // namespace engine

namespace ens {
class CrippleSprite;
}

// The lobby: the rippling sea with the logo, the player's header, the play-mode buttons and the
// bottom bar, the side strip, the notice banner, and the panels that open over them (the room
// choice is the one built so far). Every frame it handles at most one server response, by
// command name. Main thread only.
//
// Z-orders in the layer: menu and header 0, the modal shield and the gift exchange 10 (the shield
// 6 while a challenge request is pending, 23 while an invitation code is checked), panels 22,
// the player's statistics card 23 (over the settings it may be opened from), dialogs 23 and 24,
// the banner and the busy indicator 100, toasts 1000001.
class LobbyScreen : public engine::Layer, public ResponseQueueScene {
public:
    static constexpr int kShieldZ = 10;
    static constexpr int kShieldZForChallenge = 6;
    static constexpr int kPanelZ = 22;
    static constexpr int kStatisticZ = 23;
    static constexpr int kQuestionDialogZ = 23;
    static constexpr int kMessageDialogZ = 24;
    static constexpr int kBusyZ = 100;
    static constexpr int kToastZ = 1000001;
    // Ripples: the depth every ripple sinks the water by, and the radius of a finger's and of a
    // pressed button's.
    static constexpr float kRippleDepth = 512;
    static constexpr float kTouchRippleRadius = 12;
    static constexpr float kButtonRippleRadius = 20;
    // Seconds since the last automatic ripple, as the lobby starts: longer than any wait between
    // two, so the first comes at once.
    static constexpr float kFirstRippleTimer = 5;

    // A new scene holding a new lobby.
    static engine::Scene* createScene();
    static LobbyScreen* create();
    bool init() override;

    // Fills the header and the table-fee list from Info and Config.
    void initParameter();
    void update(float dt) override;
    void onUpdateResponseQueue(const std::string& command, ParamObject* params) override;

    // Opens (fade in over 0.3 s, back-out scale from 0.4 over 0.25 s) or closes (fade out over
    // 0.25 s, back-in scale to 0 over 0.3 s, then hidden) a panel. The notice banner makes way
    // for a panel and comes back with the menu.
    void visibleLayer(engine::Node* layer, bool show);
    // Opens a panel over the modal shield.
    void openPanel(engine::Node* panel);
    // Leaves for the game room in `mode`: busy indicator and shield off, no more updates.
    void goToGameLayer(int mode);

    // The play mode of the room being joined: 0 quick play, 1 challenge, 2 free play.
    int getFMode() const { return _fMode; }
    void setFMode(int mode) { _fMode = mode; }

    // A ripple on the sea at `point` (lobby coordinates) of radius `radius`.
    void ripple(const engine::Vec2& point, float radius);
    // The modal shield, which stops every touch from reaching what lies under it, and the turning
    // busy indicator over everything.
    void showShield(bool show);
    void setShieldZ(int z);
    void showBusy(bool show);
    // The question whether to quit the game ("Yes" quits).
    void askToLeave();
    // A question over the lobby's panels: "Yes" runs `onYes`, and either answer closes it.
    void askQuestion(const std::string& title, const std::string& content, std::function<void()> onYes);

    // How one of the lobby's buttons answers a finger. When it lands: `press` (its pressed look)
    // and, when `ripples`, a ripple under the button; while it moves, ripples under the finger
    // when `ripplesOnMove`; when it leaves: `release`; when it is lifted inside, then a click and
    // `action`. Every member may be left empty.
    struct ButtonTouch {
        std::function<void()> press;
        std::function<void()> release;
        std::function<void()> action;
        bool ripples = true;
        bool ripplesOnMove = false;
    };
    void addButtonTouch(engine::ui::Widget* button, ButtonTouch touch);

    // A repeating closed loop for decorations: up `b` on a curve bulging `a` to the left, right
    // `d`, down `b` bulging `a` to the right, left `d` (0.6, 0.7, 0.6 and 0.7 s).
    static engine::Action* MyPathFun(float a, float b, float d);

    // Named parts, for the panels and for tests.
    ens::CrippleSprite* getRipple() const { return _ripple; }
    engine::ProgressTimer* getBusyIndicator() const { return _busy; }
    engine::ui::ImageView* getShield() const { return _shield; }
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
    // The messages button's action: the mailbox on its system tab, asking for the system's mail.
    void openMessages();
    // The gift button's action: asks for the catalogue and opens the gift exchange.
    void openGiftExchange();
    const SideStrip& getSideStrip() const { return _sideStrip; }
    const LogoShine& getLogo() const { return _logo; }
    NoticeBanner* getNoticeBanner() const { return _banner; }

private:
    using Handler = void (LobbyScreen::*)(ParamObject*);
    struct Route {
        const std::string& command;
        // nullptr: the message of a panel that is not built yet, ignored until then.
        Handler handle;
    };
    static const Route* routes(std::size_t& count);

    void buildBusyAndShield();
    void buildRipple();
    void buildPanels();
    void sendUserInfo();
    void openChallengeRooms();
    void stepBusy(float dt);
    void stepAutomaticRipple(float dt);
    void showBannerText(const std::string& text);
    // The banner is on while it has a text and no panel is open, unless the store is verifying.
    void updateBannerVisibility();

    void onLobbyInfo(ParamObject* params);
    void onUserInfo(ParamObject* params);
    void onQuickPlay(ParamObject* params);
    void onFreePlay(ParamObject* params);
    void onPlayAnswer(ParamObject* params, int mode);
    void onJoinRoom(ParamObject* params);
    void onChallengeFindRoom(ParamObject* params);
    void onChallengeListRoom(ParamObject* params);
    void onConnectionLost(ParamObject* params);
    void onConfirmInviteCode(ParamObject* params);
    void onUpdateInfo(ParamObject* params);
    void onFishInfo(ParamObject* params);
    void onTopRich(ParamObject* params);
    void onUserStatistic(ParamObject* params);
    void onTransactionLog(ParamObject* params);
    void onRechargeCard(ParamObject* params);
    void onGiftInfo(ParamObject* params);
    void onGiftExchange(ParamObject* params);
    void onGiftExchangeLog(ParamObject* params);
    void onUnreadMessage(ParamObject* params);
    void onNotifyAll(ParamObject* params);
    void onPopup(ParamObject* params);
    void onSystemMessages(ParamObject* params);
    void onUserMessages(ParamObject* params);
    // The new balance of a successful top-up or exchange, in Info and the header.
    void showNewMoney(const ParamObject& params);

    int _fMode = 0;
    engine::ProgressTimer* _busy = nullptr;
    bool _busyRising = true;
    float _rippleTimer = kFirstRippleTimer;
    engine::ui::ImageView* _shield = nullptr;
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
    // What the banner makes way for: every panel shown, and the menu while it is closed.
    std::set<engine::Node*> _coveringBanner;
};
