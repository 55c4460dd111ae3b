#pragma once

#include "scenes/lobby/LobbyHost.h"

#include "engine/scene/Layer.h"

#include <array>
#include <functional>
#include <vector>

namespace engine::ui {
class Button;
}

// The lobby's menu: the three play-mode medallions in the middle of the screen and the bottom
// bar of five buttons. A mode button has the lobby wait (the modal shield and the busy
// indicator) and asks the server for a room (quick play, free play) or for the list of challenge
// rooms; the answers come back to the lobby's handlers. The bar's buttons do what the lobby
// gives them to do.
//
// The payment-related buttons (buy credit, gift exchange, messages) stay hidden unless the
// configuration and the lobby's permissions allow them.
class MenuOptionLayer : public engine::Layer {
public:
    static constexpr int kTag = 1;
    static constexpr int kModes = 3;
    // Play modes, as the lobby numbers them.
    static constexpr int MODE_QUICK = 0;
    static constexpr int MODE_CHALLENGE = 1;
    static constexpr int MODE_FREE = 2;

    // What the buttons do.
    struct Actions {
        // A mode button's: the lobby waits for the server's answer with its shield at `shieldZ`.
        std::function<void(int shieldZ)> waitForRoom;
        std::function<void()> exit;
        std::function<void()> buyCredit;
        std::function<void()> giftExchange;
        std::function<void()> messages;
        std::function<void()> settings;
    };

    static MenuOptionLayer* create(LobbyHost& host, Actions actions);
    bool init(LobbyHost& host, Actions actions);

    // Shows the payment-related buttons by Config's permissions: with the configuration's
    // payment permission, messages and gift exchange follow the cash-out permission and buy
    // credit the lobby's payment permission; without it they stay as they are.
    void applyPermissions();
    // The badge on the messages button: the number of unread messages, hidden at 0 or less.
    void showUnreadMail(int count);

    engine::ui::Button* getModeButton(int mode) const { return _modeButtons[static_cast<std::size_t>(mode)]; }
    engine::ui::Button* getExitButton() const { return _exit; }
    engine::ui::Button* getBuyCreditButton() const { return _buyCredit; }
    engine::ui::Button* getGiftExchangeButton() const { return _giftExchange; }
    engine::ui::Button* getMessagesButton() const { return _messages; }
    engine::ui::Button* getSettingsButton() const { return _settings; }
    engine::ui::Button* getUnreadBadge() const { return _unreadBadge; }

private:
    void addModeButton(int mode);
    engine::ui::Button* addBarButton(const char* image, const char* name, float x, std::function<void()> action);

    LobbyHost* _host = nullptr;
    Actions _actions;
    std::array<engine::ui::Button*, kModes> _modeButtons{};
    engine::ui::Button* _exit = nullptr;
    engine::ui::Button* _buyCredit = nullptr;
    engine::ui::Button* _giftExchange = nullptr;
    engine::ui::Button* _messages = nullptr;
    engine::ui::Button* _settings = nullptr;
    engine::ui::Button* _unreadBadge = nullptr;
};
