/*
 * Lays out one row from left to right: the title is placed first, then the icon if the kind has
 * one, and the value gets the width left between them. The value is right-aligned, so its length
 * doesn't move its end.
 */
#include "ui/ItemUserInfo.h"

#include "ui/DialogFactory.h"

#include "utils/Utils.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

const engine::Color4B kValueColor{77, 229, 246, 255};
// Least space between the end of the title and the start of the value.
constexpr float kGap = 20;

} // namespace

ItemUserInfo* ItemUserInfo::createInfo(const std::string& title, const std::string& value, int kind)
{
    return engine::createAutoreleased<ItemUserInfo>(title, value, kind);
}

bool ItemUserInfo::init(const std::string& title, const std::string& value, int kind)
{
    setContentSize({kWidth, kHeight});
    setAnchorPoint({0, 0.5f});
    setCascadeOpacityEnabled(true);
    const float middle = kHeight * 0.5f;

    _title = engine::Label::createWithTTF(title, DialogFactory::kFont, kFontSize);
    _title->setTextColor(engine::Color4B::WHITE);
    _title->setAnchorPoint({0, 0.5f});
    _title->setPosition(40, middle);
    addChild(_title);

    engine::Sprite* line = engine::Sprite::createWithSpriteFrameName("line2.png");
    line->setPosition(kWidth * 0.5f, 0);
    addChild(line);

    float valueRight = kWidth - kRightInset;
    if (kind == 1 || kind == 2) {
        _icon = engine::Sprite::createWithSpriteFrameName(kind == 1 ? "bgem.png" : "bcoin.png");
        _icon->setPosition(kWidth - kRightInset, middle);
        addChild(_icon);
        // With an icon 40 wide centred at 512 - 40 = 472, the value ends at 472 - 40 - 5 = 427.
        valueRight = _icon->getPositionX() - _icon->getContentSize().width - 5;
    } else if (kind != 0) {
        // The row still counts as made; only `_value` and `_icon` stay null.
        return true;
    }

    // A title 100 wide ends at 140, so a value ending at 427 has 427 - 160 = 267 points.
    const float room = valueRight - (_title->getPositionX() + _title->getContentSize().width + kGap);
    _value = engine::Label::createWithTTF(Utils::checkLengthOfString(value, DialogFactory::kFont, kFontSize, room),
                                          DialogFactory::kFont, kFontSize);
    _value->setTextColor(kValueColor);
    _value->setAnchorPoint({1, 0.5f});
    _value->setPosition(valueRight, middle);
    addChild(_value);
    return true;
}
