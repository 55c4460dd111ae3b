#include "scenes/lobby/UserInfoLayer.h"

#include "scenes/lobby/LobbyScreen.h"

#include "state/Config.h"
#include "utils/Utils.h"

#include "engine/Director.h"
#include "engine/action/Repeat.h"
#include "engine/action/RotateActions.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Utf8.h"

#include <string>

namespace {

using engine::ui::Button;
using engine::ui::TextureResType;

// The avatar's centre is this far right of the window's left edge and the header's middle this
// far below its top; the board starts at kBoardX.
constexpr float kAvatarX = 75;
constexpr float kHeaderDrop = 70;
constexpr float kBoardX = 120;
constexpr int kStarZ = 11;
constexpr float kStarDegrees = 32;
constexpr float kSunScale = 0.5f;
// The figures' icons sit this far left of the board's middle, a little smaller than drawn.
constexpr float kIconOffset = 88;
constexpr float kIconScale = 0.8f;
constexpr float kFigureSize = 25;
constexpr float kNameSize = 30;
const engine::Color4B kGoldColour{255, 255, 0, 255};
const engine::Color4B kGemColour{0, 254, 104, 255};

} // namespace

UserInfoLayer* UserInfoLayer::create() { return engine::createAutoreleased<UserInfoLayer>(); }

bool UserInfoLayer::init()
{
    if (!engine::Layer::init()) return false;
    setCascadeOpacityEnabled(true);
    const float y = engine::Director::getInstance()->getWinSize().height - kHeaderDrop;

    _board = engine::Sprite::createWithSpriteFrameName("board_userinfo.png");
    _board->setAnchorPoint({0, 0.5f});
    _board->setPosition(kBoardX, y);
    addChild(_board);
    buildAvatar(y);

    const engine::Size board = _board->getContentSize();
    _gold = addFigure(52, "icon_gold.png", kGoldColour, true);
    _money = addFigure(26, "icon_gem.png", kGemColour, Config::SHOW_USER_DIAMON != 0);
    _name = engine::Label::createWithTTF("", kFont, kNameSize);
    _name->setPosition(board.width / 2, board.height - 25);
    _board->addChild(_name);
    return true;
}

void UserInfoLayer::buildAvatar(float y)
{
    _avatar = engine::Sprite::createWithSpriteFrameName("avatar_default.png");
    _avatar->setPosition(kAvatarX, y);
    _avatarWidth = _avatar->getContentSize().width;
    addChild(_avatar);
    // Touching the border opens the player's statistics: the lobby gives it that action.
    _avatarBorder = Button::create("avatar_boder_square.png", "avatar_boder_square.png", "avatar_boder_square.png",
                                   TextureResType::PLIST);
    _avatarBorder->setName("player_avatar");
    _avatarBorder->setPosition(kAvatarX, y);
    addChild(_avatarBorder);

    // The star runs round the avatar from its lower-left corner, a small sun glowing behind it.
    const engine::Size avatar = _avatar->getContentSize();
    _star = engine::Sprite::createWithSpriteFrameName("sao.png");
    _star->setPosition(kAvatarX - avatar.width / 2, y - avatar.height / 2);
    _star->runAction(LobbyScreen::MyPathFun(-1, avatar.height, avatar.width));
    _star->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.5f, kStarDegrees)));
    engine::ParticleSun* sun = engine::ParticleSun::create();
    sun->setScale(kSunScale);
    sun->setPosition(_star->getContentSize().width / 2, _star->getContentSize().height / 2);
    _star->addChild(sun, -1);
    addChild(_star, kStarZ);
}

engine::Label* UserInfoLayer::addFigure(float y, const char* icon, const engine::Color4B& colour, bool shown)
{
    const float x = _board->getContentSize().width / 2;
    engine::Sprite* strip = engine::Sprite::createWithSpriteFrameName("board_gold.png");
    strip->setPosition(x, y);
    strip->setVisible(shown);
    _board->addChild(strip);
    engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName(icon);
    mark->setPosition(x - kIconOffset, y);
    mark->setScale(kIconScale);
    mark->setVisible(shown);
    _board->addChild(mark);
    engine::Label* label = engine::Label::createWithTTF("", kFont, kFigureSize);
    label->setTextColor(colour);
    label->setPosition(x, y);
    label->setVisible(shown);
    _board->addChild(label);
    return label;
}

void UserInfoLayer::showPlayer(const std::string& displayName, int money, int gold)
{
    // The name comes from the server: bytes that are not UTF-8 are dropped before the cut.
    _name->setString(Utils::stringFirst(engine::ui::utf8::sanitize(displayName), kNameLength - 1));
    _money->setString(std::to_string(money));
    _gold->setString(std::to_string(gold));
}

void UserInfoLayer::loadAvatar(const std::string& address)
{
    Utils::loadAvatar(_avatar, _avatarWidth / 100, address);
}
