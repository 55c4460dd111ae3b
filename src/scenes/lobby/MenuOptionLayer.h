#pragma once

#include "engine/scene/Layer.h"

#include <array>
#include <functional>
#include <vector>

class LobbyScreen;

namespace engine::ui {
class Button;
}

// The lobby's menu: the three play-mode medallions in the middle of the screen and the bottom
// bar of five buttons. A mode button shows the modal shield and the busy indicator and asks the
// server for a room (quick play, free play) or for the list of challenge rooms; the answers
// come back to the lobby's handlers.
//
// A bottom-bar button whose panel is not there yet has no action and stays hidden; so do the
// payment-related ones (buy credit, gift exchange, messages) unless the configuration and the
// lobby's permissions allow them.
class MenuOptionLayer : public engine::Layer {
public:
    static constexpr int kTag = 1;
    static constexpr int kModes = 3;
    // Play modes, as the lobby numbers them.
    static constexpr int MODE_QUICK = 0;
    static constexpr int MODE_CHALLENGE = 1;
    static constexpr int MODE_FREE = 2;

    static MenuOptionLayer* create(LobbyScreen* lobby);
    bool init(LobbyScreen* lobby);

    // Shows the payment-related buttons by Config's permissions: with the configuration's
    // payment permission, messages and gift exchange follow the cash-out permission and buy
    // credit the lobby's payment permission; without it they stay as they are.
    void applyPermissions();
    // The badge on the messages button: the number of unread messages, hidden at 0 or less.
    void showUnreadMail(int count);

    engine::ui::Button* getModeButton(int mode) const { return _modeButtons[static_cast<std::size_t>(mode)]; }
    engine::ui::Button* getExitButton() const { return _exit.button; }
    engine::ui::Button* getBuyCreditButton() const { return _buyCredit.button; }
    engine::ui::Button* getGiftExchangeButton() const { return _giftExchange.button; }
    engine::ui::Button* getMessagesButton() const { return _messages.button; }
    engine::ui::Button* getSettingsButton() const { return _settings.button; }
    engine::ui::Button* getUnreadBadge() const { return _unreadBadge; }

private:
    struct BarButton {
        engine::ui::Button* button = nullptr;
        // False while the button's panel is not there: the button stays hidden.
        bool available = false;
    };

    void addModeButton(int mode);
    BarButton addBarButton(const char* image, float x, std::function<void()> action);
    static void showIf(const BarButton& entry, bool allowed);

    LobbyScreen* _lobby = nullptr;
    std::array<engine::ui::Button*, kModes> _modeButtons{};
    BarButton _exit, _buyCredit, _giftExchange, _messages, _settings;
    engine::ui::Button* _unreadBadge = nullptr;
};
