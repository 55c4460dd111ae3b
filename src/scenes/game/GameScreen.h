#pragma once

#include "scenes/game/PlayMode.h"
#include "scenes/game/RoomChat.h"
#include "scenes/game/RoomFish.h"
#include "scenes/game/RoomHost.h"
#include "scenes/game/RoomItems.h"
#include "scenes/game/RoomKills.h"
#include "scenes/game/RoomMatch.h"
#include "scenes/game/RoomNotices.h"
#include "scenes/game/RoomSeats.h"
#include "scenes/game/RoomShots.h"

#include "flow/ResponsePump.h"

#include "engine/base/RefPtr.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

#include <string>
#include <vector>

class ParamObject;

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
// The room is its components, each owning one concern with its state and the messages it
// handles: the seats, the fish, the shots, the kills, the items, the match, the chat and the
// notices. The room builds them in one order (which is the order their pictures draw in at one
// z, see RoomZ), routes each server message to its owner, hands the finger on the sea to the
// shots and the chat, and keeps what is the room's own: the cover, the background, the bottom
// menu, its frame and the way out.
//
// Every frame it handles the queued server messages within the pump's time budget
// (onUpdateResponseQueue), sends at most one queued request no faster than every 0.12 s
// (onUpdateRequestQueue) and runs the hit pass over fish and bullets. Main thread only.
class GameScreen : public engine::Layer, public ResponseQueueScene, public RequestQueueScene, private RoomHost {
public:
    using Room_State = RoomMatch::Room_State;
    using enum RoomMatch::Room_State;
    using enum PlayMode;

    static constexpr float kGameStartDelay = 1.3f;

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
    // Moves the bottom menu and the item box out of the gun fan's way while it is open: the own
    // seat calls it each time its fan comes out or goes back in.
    void hideLayerWhileChoicegun(bool gunFanOpen);

    // --- the server's messages and the paced requests ---
    void onUpdateResponseQueue(const std::string& command, ParamObject* params) override;
    void onUpdateRequestQueue(const std::string& command, ParamObject* params) override;
    float getFLastSend() const override { return _fLastSend; }
    void setFLastSend(float seconds) override { _fLastSend = seconds; }

    // --- properties ---
    virtual int getFMode() const { return _fMode; }
    virtual void setFMode(int mode) { _fMode = mode; }
    virtual Room_State getFRoomState() const { return _match.getState(); }
    virtual void setFRoomState(Room_State state) { _match.setState(state); }

    // --- panels ---
    // Opens a modal panel over the cover, or closes it and the cover.
    void showDialog(engine::Node* panel) override;
    void removeDialog(engine::Node* panel) override;
    // How many of the four seats are taken.
    int checkUserRemain() const { return _seats.checkUserRemain(); }
    void turnOffChatLayer() { _chat.turnOffChatLayer(); }

    // --- the finger on the sea: the shots aim with it; a touch closes the chat ---
    bool onLayerTouchBegan(engine::Touch* touch, engine::Event* event);
    void onLayerTouchMoved(engine::Touch* touch, engine::Event* event);
    void onLayerTouchEnded(engine::Touch* touch, engine::Event* event);
    // A finger the system took away ends like a lifted one: the cannon stops firing.
    void onLayerTouchCancelled(engine::Touch* touch, engine::Event* event);

    // --- the room's components, for its objects and tests to ask ---
    const RoomSeats& seats() const { return _seats; }
    const RoomFish& sea() const { return _sea; }
    const RoomShots& shots() const { return _shots; }
    const RoomKills& kills() const { return _kills; }
    const RoomItems& items() const { return _items; }
    const RoomMatch& match() const { return _match; }
    const RoomChat& chat() const { return _chat; }
    const RoomNotices& notices() const { return _notices; }

    // --- what is the room's own ---
    engine::ui::ImageView* getCover() const { return _cover.get(); }
    engine::Sprite* getBackground() const { return _background.get(); }
    engine::Layer* getMenuLayer() const { return _menuLayer.get(); }
    engine::ui::Button* getChatButton() const { return _chatButton.get(); }
    engine::ui::Button* getBackButton() const { return _backButton.get(); }
    bool isMenuAway() const { return _fMenuAway; }

private:
    // A route's handler: a component's, or the room's own.
    using Handler = void (*)(GameScreen& room, ParamObject* params);
    struct Route {
        const std::string& command;
        // nullptr: a message with nothing to show.
        Handler handle;
    };
    static const std::vector<Route>& routes();
    template <auto owner, auto handle>
    static void handledBy(GameScreen& room, ParamObject* params);
    template <auto handle>
    static void handledByTheRoom(GameScreen& room, ParamObject* params);

    // --- building ---
    void createRandomBg();
    void createMenuBottom(engine::Layer* layer);
    void addBubbles();

    // --- the room's own messages ---
    // The answer to the room's own request: it asks to be seated, and its match, seats and
    // fish take what they are given.
    void onTableInfo(ParamObject* params);

    // --- what the components ask (RoomHost) ---
    engine::Node& roomNode() override { return *this; }
    void runAfter(float seconds, std::function<void()> then) override;
    void hideCover() override;
    void stopFrame() override;
    // The room is left: it stops its frame and handles no more messages, so that a message
    // arriving during the fade cannot switch scenes a second time.
    void goToLobby() override;
    void goToLoading() override;
    bool hasLeft() const override { return _leaving; }

    int _fMode;
    float _fLastSend = 0;
    bool _fMenuAway = false;
    bool _leaving = false;

    // The components, in the order they are made: each is given those before it that it asks.
    RoomSeats _seats;
    RoomFish _sea;
    RoomKills _kills;
    RoomItems _items;
    RoomShots _shots;
    RoomMatch _match;
    RoomChat _chat;
    RoomNotices _notices;

    engine::RefPtr<engine::EventListenerTouchOneByOne> _touchListener;
    engine::RefPtr<engine::ui::ImageView> _cover;
    engine::RefPtr<engine::Sprite> _background;
    engine::RefPtr<engine::Layer> _menuLayer;
    engine::RefPtr<engine::ui::Button> _chatButton, _backButton;
};
