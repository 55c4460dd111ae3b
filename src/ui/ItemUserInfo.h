#pragma once

#include "engine/scene/Node.h"

#include <string>

namespace engine {
class Label;
class Sprite;
} // namespace engine

// One row of a player's figures, 512 x 80 with its anchor at the middle of its left edge: the
// title on the left, a thin line along the bottom, and by kind the value on the right in cyan
// (kind 0), or the value before a gem (kind 1) or a coin (kind 2) at the right end. Any other
// kind shows the title and the line only. A value too long for the room the title leaves is
// cut with "...".
class ItemUserInfo : public engine::Node {
public:
    static constexpr float kWidth = 512;
    static constexpr float kHeight = 80;
    static constexpr float kFontSize = 28;
    // The value's right end (kind 0) or the icon's centre (kinds 1 and 2), from the right edge.
    static constexpr float kRightInset = 40;

    static ItemUserInfo* createInfo(const std::string& title, const std::string& value, int kind);
    using engine::Node::init;
    bool init(const std::string& title, const std::string& value, int kind);

    engine::Label* getTitleLabel() const { return _title; }
    // nullptr for kinds without a value.
    engine::Label* getValueLabel() const { return _value; }
    // nullptr for kinds without an icon.
    engine::Sprite* getIcon() const { return _icon; }

private:
    engine::Label* _title = nullptr;
    engine::Label* _value = nullptr;
    engine::Sprite* _icon = nullptr;
};
