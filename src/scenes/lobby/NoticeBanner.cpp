/*
 * Shows one text as two equal labels that chase each other through a clipped strip, so that the
 * line seems endless. init builds the strip, the clip and the two empty labels; setText fills both
 * and puts them back at their start. The text moves only when scroll is called with the time
 * passed.
 */
#include "scenes/lobby/NoticeBanner.h"

#include "engine/Director.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/ui/Utf8.h"

namespace {

constexpr const char* kStrip = "b_notice.png";
constexpr const char* kMegaphone = "button_notice.png";
// The megaphone sits this far in from the strip's right end.
constexpr float kMegaphoneInset = 20;
// The text is clipped to a disc this much narrower than the strip, drawn with this many segments.
constexpr float kClipInset = 10;
constexpr unsigned kClipSegments = 200;

engine::Label* addLabel(engine::Node* parent, float y)
{
    engine::Label* label = engine::Label::createWithTTF("", NoticeBanner::kFont, NoticeBanner::kFontSize);
    label->setPositionY(y);
    parent->addChild(label);
    return label;
}

} // namespace

NoticeBanner* NoticeBanner::create() { return engine::createAutoreleased<NoticeBanner>(); }

bool NoticeBanner::init()
{
    if (!engine::Sprite::init()) return false;
    setSpriteFrame(kStrip);
    const engine::Size size = getContentSize();

    engine::DrawNode* disc = engine::DrawNode::create();
    // The disc is centred on the strip's lower edge. A strip 600 wide gives a radius of 300 - 10 =
    // 290, which at the height of the text still spans almost the whole strip.
    disc->drawSolidCircle(engine::Vec2::ZERO, size.width / 2 - kClipInset, 0, kClipSegments, engine::Color4F::WHITE);
    engine::ClippingNode* clip = engine::ClippingNode::create(disc);
    clip->setPosition(size.width / 2, 0);
    addChild(clip);
    _first = addLabel(clip, size.height / 2);
    _second = addLabel(clip, size.height / 2);

    engine::Sprite* megaphone = engine::Sprite::createWithSpriteFrameName(kMegaphone);
    megaphone->setPosition(size.width - kMegaphoneInset, size.height / 2);
    addChild(megaphone);
    return true;
}

// Restarts the run at each call. In a window 720 wide, a text 400 wide puts the first copy at 360
// and the second at 360 + 400 + 50 = 810.
void NoticeBanner::setText(const std::string& text)
{
    // The text comes from the server: bytes that are not UTF-8 are dropped.
    const std::string shown = engine::ui::utf8::sanitize(text);
    _first->setString(shown);
    _second->setString(shown);
    _first->setPositionX(engine::Director::getInstance()->getWinSize().width / 2);
    // Follows setString, because it needs the width of the new text.
    _second->setPositionX(_first->getPositionX() + _first->getContentSize().width + kGap);
}

const std::string& NoticeBanner::getText() const { return _first->getString(); }

void NoticeBanner::scroll(float dt)
{
    const float step = kScrollSpeed * dt;
    _first->setPositionX(_first->getPositionX() - step);
    _second->setPositionX(_second->getPositionX() - step);
    const float firstWidth = _first->getContentSize().width;
    // With a text 400 wide and the copies 450 apart, the first turns back just past -400, when the
    // second is near 50, and lands near 500. Being placed from the other copy, it keeps the gap
    // exact however long `dt` was.
    if (_first->getPositionX() < -firstWidth) {
        _first->setPositionX(_second->getPositionX() + _second->getContentSize().width + kGap);
    }
    // Both copies hold the same text, so the first one's width serves for the second too.
    if (_second->getPositionX() < -firstWidth) {
        _second->setPositionX(_first->getPositionX() + firstWidth + kGap);
    }
}
