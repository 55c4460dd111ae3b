#pragma once

#include "engine/scene/Layer.h"

#include <string>

namespace engine {
class Label;
class Sprite;
namespace ui {
class Button;
} // namespace ui
} // namespace engine

// The lobby's header in the top-left corner: the player's avatar in its square border with a
// star circling it, and the board "board_userinfo.png" with the display name, the gold and the
// gems (money). The gems are hidden when the login said not to show them
// (Config::SHOW_USER_DIAMON 0).
class UserInfoLayer : public engine::Layer {
public:
    static constexpr int kTag = 2;
    static constexpr const char* kFont = "fonts/iciel Cadena.ttf";
    // A longer name shows its first kNameLength bytes (whole characters), then "...".
    static constexpr int kNameLength = 7;

    static UserInfoLayer* create();
    bool init() override;

    // The name cut to its first characters, money and gold in full.
    void showPlayer(const std::string& displayName, int money, int gold);
    // Downloads the picture at `address` into the avatar, at the default avatar's width; an
    // address of fewer than two characters keeps the default.
    void loadAvatar(const std::string& address);

    engine::Sprite* getBoard() const { return _board; }
    engine::Sprite* getAvatar() const { return _avatar; }
    engine::ui::Button* getAvatarBorder() const { return _avatarBorder; }
    engine::Sprite* getStar() const { return _star; }
    engine::Label* getNameLabel() const { return _name; }
    engine::Label* getMoneyLabel() const { return _money; }
    engine::Label* getGoldLabel() const { return _gold; }

private:
    void buildAvatar(float y);
    // A figure on the board: its strip, its icon and its label, centred at height `y`.
    engine::Label* addFigure(float y, const char* icon, const engine::Color4B& colour, bool shown);

    engine::Sprite* _board = nullptr;
    engine::Sprite* _avatar = nullptr;
    // Downloaded pictures are shown this wide, the default avatar's width.
    float _avatarWidth = 0;
    engine::ui::Button* _avatarBorder = nullptr;
    engine::Sprite* _star = nullptr;
    engine::Label* _name = nullptr;
    engine::Label* _money = nullptr;
    engine::Label* _gold = nullptr;
};
