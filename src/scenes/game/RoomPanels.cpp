/*
 * Builds the pictures, labels and buttons that the room shows over the sea, and runs the timed
 * showing of two of these panels. The static builders make their nodes once, place each from the
 * sizes and positions of those placed before it, and return a struct that points to them. The
 * `show` methods then change only text, pictures, visibility and motion in those same nodes, so a
 * builder has to run first. The two result functions keep nothing: each call makes a new layer and
 * hands it to the caller. Top-level positions come from the window's size, while children are
 * placed in their parent's own space.
 */
#include "scenes/game/RoomPanels.h"

#include "scenes/game/RoomButton.h"

#include "state/Info.h"
#include "texts/ConstString.h"
#include "ui/PanelMotion.h"
#include "utils/Utils.h"

#include "engine/Director.h"
#include "engine/action/Actions.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

#include <cstdio>

using namespace engine;
using ui::TextureResType;

namespace {

constexpr const char* kFont = "fonts/iciel Cadena.ttf";
constexpr const char* kNameFont = "fonts/UVNNhanNang_R.TTF";
const Color4B kYellow{248, 248, 36, 255};
const Color4B kBlue{77, 229, 246, 255};
const Color4B kClockYellow{254, 245, 26, 255};
constexpr float kEffectSeconds = 5;
// What the results keep clear of the window's edges, in points.
constexpr float kEdgeMargin = 8;
// Counted from the start of the opening motion; `show` then adds 0.3 s of closing before the layer
// is hidden.
constexpr float kLevelUpSeconds = 4;

Size windowSize() { return Director::getInstance()->getWinSize(); }

std::string text(const std::string& key) { return ConstString::getInstance()->getString(key); }

// Sixteen characters hold any 32-bit value: the longest, "-2147483648", takes 11 and the closing
// zero.
std::string number(int value)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", value);
    return digits;
}

Label* label(const std::string& content, float size, const Color4B& colour = Color4B::WHITE)
{
    Label* made = Label::createWithTTF(content, kFont, size);
    made->setTextColor(colour);
    return made;
}

// One picture serves as all three of the button's states, so a press does not change the picture
// by itself. PLIST means the name is a sprite frame's, not a file's.
ui::Button* frameButton(const std::string& picture)
{
    return ui::Button::create(picture, picture, picture, TextureResType::PLIST);
}

// Three pictures turning behind `node`'s centre: one still, two the opposite ways.
void addLights(Node* node)
{
    // The centre is in the node's own space because the lights become its children and so move and
    // scale with it.
    const Vec2 centre{node->getContentSize().width / 2, node->getContentSize().height / 2};
    const struct {
        const char* picture;
        float degrees;
    } lights[] = {{"light_1.png", 0}, {"light_2.png", 20}, {"light_3.png", -20}};
    for (const auto& light : lights) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(light.picture);
        sprite->setPosition(centre);
        // Each half second adds `degrees`, so 20 makes 40 degrees a second, a full turn in 9 s;
        // the sign sets the direction.
        if (light.degrees != 0) sprite->runAction(RepeatForever::create(RotateBy::create(0.5f, light.degrees)));
        // A negative z draws a child behind its parent's own picture.
        node->addChild(sprite, -1);
    }
}

} // namespace

// --- covers ---

ui::ImageView* addCover(Node* room)
{
    const Size window = windowSize();
    ui::ImageView* cover = ui::ImageView::create("marquee.png", TextureResType::PLIST);
    // Nine-slice mode comes before the size, so that the picture is stretched to the window
    // instead of keeping its own size.
    cover->setScale9Enabled(true);
    cover->setContentSize(window);
    cover->setPosition(window.width / 2, window.height / 2);
    cover->setTouchEnabled(true);
    // Without swallowing, a finger on the cover would also reach whatever listens below it.
    cover->setSwallowTouches(true);
    room->addChild(cover, 21);
    return cover;
}

// --- chat ---

ChatPanel ChatPanel::build(Layer* layer, std::function<void(const std::string& code)> onMessage)
{
    const Size window = windowSize();
    ChatPanel chat;
    chat.frame = frameButton("khungchat.png");
    const Size panel = chat.frame->getContentSize();
    // Half the panel's height is added, so its lower edge rests 61 points above the window's
    // bottom whatever the picture's height.
    chat.frame->setPosition(window.width / 2, panel.height / 2 + 46 + 15);
    layer->addChild(chat.frame);

    auto addMessage = [&](const std::string& picture, const std::string& code, const Vec2& at) {
        ui::Button* button = frameButton(picture);
        button->setPosition(at);
        // The touch handler keeps its own copies of `onMessage` and `code`: the buttons outlive
        // this call, and references to its locals would dangle. The outer lambda may capture by
        // reference because it is used only inside this function.
        addRoomButtonTouch(button, [onMessage, code] { onMessage(code); });
        chat.frame->addChild(button);
        return button;
    };

    // This sprite is made only to be measured and is never added to the scene; the grid takes all
    // six lines to be as large as the first.
    const Size line = Sprite::createWithSpriteFrameName("tex1.png")->getContentSize();
    const float c = panel.width / 2;
    const float xs[3] = {c - line.width - 10, c, c + line.width + 10};
    const float lowerY = line.height / 2 + 13;
    const float upperY = lowerY + line.height + 10;
    // The first three lines fill the lower row from left to right and the other three the upper: i
    // = 4 gives "tex5.png" with the code "text5", in the middle of the upper row.
    for (int i = 0; i < 6; ++i)
        addMessage("tex" + number(i + 1) + ".png", "text" + number(i + 1), Vec2{xs[i % 3], i < 3 ? lowerY : upperY});

    const Size emoticon = Sprite::createWithSpriteFrameName("ico1.png")->getContentSize();
    const float first = xs[0] - line.width / 2 + 33;
    const float last = xs[2] + line.width / 2 - 33;
    const float emoticonY = upperY + line.height / 2 + emoticon.height / 2 + 10;
    for (int i = 0; i < 6; ++i)
        addMessage("ico" + number(i + 1) + ".png", "emo" + number(i + 1),
                   Vec2{first + (last - first) * static_cast<float>(i) / 5, emoticonY});
    return chat;
}

// --- waiting dialog ---

WaitingDialog WaitingDialog::build(Node* room, Layer* layer)
{
    const Size window = windowSize();
    WaitingDialog dialog;
    dialog.layer = layer;

    dialog.clockBackdrop = Sprite::createWithSpriteFrameName("info_player.png");
    dialog.clockBackdrop->setPosition(window.width / 2, window.height - 100);
    dialog.clockBackdrop->setScale(0.75f);
    dialog.clockBackdrop->setVisible(false);
    // The backdrop is added before the clock at the same z, so the digits are drawn over it.
    room->addChild(dialog.clockBackdrop, 21);
    dialog.clock = label("", 60, kClockYellow);
    dialog.clock->setPosition(window.width / 2, window.height - 100);
    dialog.clock->setVisible(false);
    room->addChild(dialog.clock, 21);
    // The note gets no position here, so the code that shows it has to place it.
    dialog.waitingNote = label(text(ConstString::getInstance()->WatingNewMatch), 30);
    dialog.waitingNote->setVisible(false);
    room->addChild(dialog.waitingNote, 22);
    dialog.resultImage = Sprite::createWithSpriteFrameName("ketqua_thatbai.png");
    dialog.resultImage->setPosition(window.width / 2, window.height / 2);
    dialog.resultImage->setVisible(false);
    room->addChild(dialog.resultImage, 21);

    dialog.frame = Sprite::createWithSpriteFrameName("user_infor_frame.png");
    // The frame is scaled to the window's height, 0.5625 at 720 points. Everything inside is
    // placed in the frame's unscaled space and shrinks with it, so the distances below need no
    // scaling.
    dialog.frame->setScale(window.height / 1280);
    dialog.frame->setPosition(window.width / 2, window.height / 2 - 50);
    // The boxes and labels inside take on the frame's opacity, so a fade of the frame fades the
    // whole dialog.
    dialog.frame->setCascadeOpacityEnabled(true);
    layer->addChild(dialog.frame);
    const Size frame = dialog.frame->getContentSize();

    dialog.header = Sprite::createWithSpriteFrameName("text_dangdoi.png");
    // Anchored at its lower edge, the header starts 55 points below the frame's top and rises
    // above it, however tall its picture is.
    dialog.header->setAnchorPoint(Vec2{0.5f, 0});
    dialog.header->setPosition(frame.width / 2, frame.height - 55);
    addLights(dialog.header);
    dialog.frame->addChild(dialog.header);

    dialog.upperBox = Sprite::createWithSpriteFrameName("khung1.png");
    const Size upper = dialog.upperBox->getContentSize();
    dialog.upperBox->setPosition(frame.width / 2, frame.height - upper.height / 2 - 90);
    dialog.frame->addChild(dialog.upperBox);
    dialog.lowerBox = Sprite::createWithSpriteFrameName("khung2.png");
    const Size lower = dialog.lowerBox->getContentSize();
    // The upper box starts 90 points under the frame's top and the lower one 37 points under the
    // upper. With a frame 1000 high and boxes 400 and 300 high, their centres are at 710 and 323.
    dialog.lowerBox->setPosition(frame.width / 2, dialog.upperBox->getPositionY() - upper.height / 2 - 37 - lower.height / 2);
    dialog.frame->addChild(dialog.lowerBox);

    ConstString* texts = ConstString::getInstance();
    dialog.message = label(text(texts->PleaseWating), 60);
    dialog.message->setAlignment(TextHAlignment::CENTER);
    // The width limit wraps the text and so changes the label's height; it has to be set before
    // the next line reads that height.
    dialog.message->setMaxLineWidth(upper.width - 30);
    dialog.message->setPosition(upper.width / 2, upper.height - 40 - dialog.message->getContentSize().height / 2);
    dialog.upperBox->addChild(dialog.message);
    dialog.countdown = label("", 75, kYellow);
    // This reads the message's position and height, so it comes after the message is placed.
    dialog.placeCountdown();
    dialog.countdown->setPositionX(upper.width / 2);
    dialog.upperBox->addChild(dialog.countdown);

    // Under one another from the top of the lower box: the room's number and its fee.
    Label* tableTitle = label(text(texts->CRSceneTable), 40);
    tableTitle->setPosition(lower.width / 2, lower.height - 60);
    dialog.lowerBox->addChild(tableTitle);
    // The number and the fee are read from `Info` once, here. A later change shows only when
    // `roomNumber` or `fee` is given a new text.
    dialog.roomNumber = label(number(Info::ROOM_TITLE), 40, kBlue);
    dialog.roomNumber->setPosition(lower.width / 2, tableTitle->getPositionY() - dialog.roomNumber->getContentSize().height / 2 - 20);
    dialog.lowerBox->addChild(dialog.roomNumber);
    Sprite* rule = Sprite::createWithSpriteFrameName("line2.png");
    rule->setPosition(lower.width / 2, dialog.roomNumber->getPositionY() - 50);
    dialog.lowerBox->addChild(rule);
    Label* feeTitle = label(text(texts->CRSceneTableFee), 40);
    feeTitle->setPosition(lower.width / 2, rule->getPositionY() - feeTitle->getContentSize().height / 2 - 10);
    dialog.lowerBox->addChild(feeTitle);
    dialog.fee = label(number(Info::ROOM_FEE), 40, kYellow);
    dialog.fee->setPosition(lower.width / 2, feeTitle->getPositionY() - dialog.fee->getContentSize().height / 2 - 20);
    dialog.lowerBox->addChild(dialog.fee);

    // Hiding the layer hides the frame and all in it; the companions above belong to `room`, which
    // is why each was hidden by itself.
    layer->setVisible(false);
    return dialog;
}

// Works from the present heights of both labels, so it has to run again after either text changes
// its height. A message at y 300 and 120 high with a countdown 80 high gives 175: the message ends
// at 240 and the countdown begins at 215.
void WaitingDialog::placeCountdown() const
{
    const float y = message->getPositionY() - countdown->getContentSize().height / 2
        - message->getContentSize().height / 2 - 25;
    countdown->setPosition(256, y);
}

// --- big catch ---

EffectPanel EffectPanel::build(Layer* layer, int mode)
{
    const Size window = windowSize();
    EffectPanel panel;
    panel.layer = layer;

    panel.banner = Sprite::createWithSpriteFrameName("antiencavang.png");
    panel.banner->setPosition(window.width / 2, window.height / 2 - 150);
    layer->addChild(panel.banner);
    const Size banner = panel.banner->getContentSize();
    panel.payout = Label::createWithTTF("", kFont, 30);
    panel.payout->setTextColor(Color4B{255, 242, 239, 255});
    panel.payout->enableOutline(Color4B{107, 50, 0, 255}, 3);
    // The x stays for good as the middle of the amount; `show` replaces the y each time to suit
    // the banner it picks.
    panel.payout->setPosition(90, 26);
    panel.banner->addChild(panel.payout);
    panel.currency = Sprite::createWithSpriteFrameName(mode == 2 ? "bcoin.png" : "bgem.png");
    panel.banner->addChild(panel.currency);

    panel.avatarFrame = Sprite::createWithSpriteFrameName("boder_avatar.png");
    const float frameHeight = panel.avatarFrame->getContentSize().height;
    // Stacks the avatar's frame on the banner, its lower edge 2 points above the banner's top.
    panel.avatarFrame->setPosition(window.width / 2, panel.banner->getPositionY() + banner.height / 2 + frameHeight / 2 + 2);
    layer->addChild(panel.avatarFrame);
    panel.name = Label::createWithTTF("", kNameFont, 20);
    panel.name->setPosition(90, 26);
    panel.avatarFrame->addChild(panel.name);
    DrawNode* disc = DrawNode::create();
    disc->drawSolidCircle(Vec2::ZERO, 88, 0, 200, Color4F::WHITE);
    // The disc is the stencil: the avatar shows only inside its radius of 88. At z -1 the clip
    // lies behind the frame's picture, whose border can cover the cut edge.
    panel.avatarClip = ClippingNode::create(disc);
    panel.avatarClip->setPosition(90, 129);
    panel.avatarFrame->addChild(panel.avatarClip, -1);
    panel.avatar = Sprite::createWithSpriteFrameName("avatar_default.png");
    // Scales the default picture to 180 points, a little more than the disc's 176 across, so that
    // it fills the circle from side to side: a picture 120 wide gets 1.5. The test avoids a
    // division by zero.
    if (panel.avatar->getContentSize().width > 0) panel.avatar->setScale(180 / panel.avatar->getContentSize().width);
    panel.avatarClip->addChild(panel.avatar);

    panel.shine = Sprite::createWithSpriteFrameName("effect1.png");
    panel.shine->setPosition(window.width / 2, panel.avatarFrame->getPositionY() + 39);
    panel.shine->runAction(RepeatForever::create(Spawn::create(RotateBy::create(2, 360),
                                                               EaseBackOut::create(ScaleTo::create(0.1f, 1.1f)),
                                                               EaseBackIn::create(ScaleTo::create(0.1f, 1)))));
    layer->addChild(panel.shine, -1);
    panel.bubble = Sprite::createWithSpriteFrameName("bubble_yellow.png");
    panel.bubble->setPosition(window.width / 2, panel.banner->getPositionY() + banner.height / 2);
    panel.bubble->setOpacity(150);
    panel.bubble->setScale(2);
    // Each round of 0.8 s ends at the scale of 2 by 2 it began with, so the loop has no jump.
    panel.bubble->runAction(RepeatForever::create(Sequence::create(
        ScaleTo::create(0.2f, 2, 2.1f), ScaleTo::create(0.2f, 2.1f, 2.1f), ScaleTo::create(0.2f, 2.1f, 2),
        ScaleTo::create(0.2f, 2, 2))));
    layer->addChild(panel.bubble, -1);

    layer->setVisible(false);
    return panel;
}

void EffectPanel::show(const std::string& title, const std::string& avatarAddress, int amount, bool big) const
{
    layer->setVisible(true);
    if (!avatarAddress.empty()) Utils::loadAvatar(avatar, 1.8f, avatarAddress);
    // The font and size passed here have to match those the label was built with, or the 100
    // points would be measured on other letters.
    name->setString(Utils::checkLengthOfString(title, kNameFont, 20, 100));
    payout->setString(number(amount));
    banner->setSpriteFrame(big ? "ancathantai.png" : "antiencavang.png");
    bubble->setSpriteFrame(big ? "bubble3.png" : "bubble_yellow.png");
    payout->setPositionY(big ? 165 : 140);
    // `ScaleTo` starts from the present scale, so the amount is put back to 1 for the growth to
    // begin at its plain size.
    payout->setScale(1);
    payout->runAction(Sequence::create(ScaleTo::create(0.5f, 1.8f), ScaleTo::create(0.2f, 1)));
    // Placed after the new text is set, since it depends on its width. That width leaves scale
    // out, so the coin stays still while the amount swells. An amount 60 wide at x 90 and a coin
    // 30 wide give 90 + 30 + 15 + 2 = 137.
    currency->setPosition(payout->getPositionX() + payout->getContentSize().width / 2
                              + currency->getContentSize().width / 2 + 2,
                          payout->getPositionY());
    // `Hide` only turns visibility off; the nodes stay for the next showing.
    layer->runAction(Sequence::create(DelayTime::create(kEffectSeconds), Hide::create()));
}

// --- level up ---

LevelUpPanel LevelUpPanel::build(Layer* layer)
{
    const Size window = windowSize();
    LevelUpPanel panel;
    panel.layer = layer;
    panel.image = Sprite::createWithSpriteFrameName("levelup.png");
    panel.image->setPosition(window.width / 2, window.height / 2);
    // Lets the number fade together with the picture.
    panel.image->setCascadeOpacityEnabled(true);
    layer->addChild(panel.image);
    panel.level = label("", 100);
    panel.level->enableOutline(Color4B::BLACK, 5);
    panel.level->setPosition(panel.image->getContentSize().width / 2, 220);
    panel.image->addChild(panel.level);
    layer->setVisible(false);
    return panel;
}

void LevelUpPanel::show(int newLevel) const
{
    // Drops the timer of an earlier showing. Otherwise a second level gained 3 s after the first
    // would be hidden by the first timer 1.3 s later.
    layer->stopAllActions();
    layer->setVisible(true);
    level->setString(number(newLevel));
    playPanelOpening(image);
    // The callback holds the sprite's pointer rather than `this`, as the panel is a value that may
    // be copied or moved while the timer runs.
    Sprite* picture = image;
    layer->runAction(Sequence::create(
        DelayTime::create(kLevelUpSeconds), CallFunc::create([picture] { picture->runAction(panelClosing()); }),
        DelayTime::create(0.3f), Hide::create()));
}

// --- challenge results ---

Layer* addRankResult(Node* room, int seat, int index, int value)
{
    if (seat < 0 || seat > 3) return nullptr;
    const Size window = windowSize();
    // Half of what the window leaves beside a width of 668, less 10. At 1280 points it is 296,
    // which puts the left seats at x 463 and the right ones at 817.
    const float u = (window.width - 668) * 0.5f - 10;
    // The four distances add up to 247, so the upper seats are as far from the top as the lower
    // ones are from the bottom.
    const float topY = window.height - 109 - 80 - 48 - 10;
    // Indexed by seat: lower left, lower right, upper right, upper left.
    const Vec2 places[4] = {{u + 167, 247}, {window.width - u - 167, 247}, {window.width - u - 167, topY}, {u + 167, topY}};

    Layer* layer = Layer::create();
    Sprite* rank = Sprite::createWithSpriteFrameName("rank" + number(index) + ".png");
    rank->setPosition(places[seat]);
    layer->addChild(rank);
    Label* amount = label(number(value), 40, Color4B{255, 255, 0, 255});
    amount->setAnchorPoint(Vec2{0, 0.5f});
    amount->setPosition(rank->getPositionX() + rank->getContentSize().width / 2 + 10, rank->getPositionY());
    layer->addChild(amount);
    Sprite* star = Sprite::createWithSpriteFrameName("sao.png");
    star->setAnchorPoint(Vec2{0, 0.5f});
    star->setPosition(amount->getPositionX() + amount->getContentSize().width + 5, rank->getPositionY());
    layer->addChild(star);
    const float overflow = star->getPositionX() + star->getContentSize().width - (window.width - kEdgeMargin);
    // Moves the whole layer, so rank, amount and star keep their spacing. In a window 1280 wide a
    // star ending at 1300 is 28 past the limit of 1272, and the layer goes 28 to the left.
    if (overflow > 0) layer->setPositionX(-overflow);
    room->addChild(layer, 22);
    return layer;
}

Layer* addUserResult(Node* room, int seat, const std::string& shownName, const std::string& avatarAddress, int money)
{
    if (seat < 0 || seat > 3) return nullptr;
    const Size window = windowSize();
    Layer* layer = Layer::create();
    Sprite* card = Sprite::createWithSpriteFrameName("info_player.png");
    const Size cardSize = card->getContentSize();
    // Leaves 20 points between the left and right cards at any width: with a window of 1280 and
    // cards of 400 it is 230, so the left card ends at 630 and the right one begins at 650.
    const float f = (window.width - 2 * cardSize.width) * 0.5f - 10;
    const bool left = seat == 0 || seat == 3;
    const bool bottom = seat == 0 || seat == 1;
    card->setPosition(left ? cardSize.width / 2 + f : window.width - cardSize.width / 2 - f,
                      bottom ? cardSize.height / 2 + 80 : window.height - cardSize.height / 2 - 80);
    layer->addChild(card);

    Sprite* avatar = Sprite::createWithSpriteFrameName("avatar_default.png");
    // Measured before `loadAvatar` is called, so the place depends on the default picture and not
    // on the one loaded.
    const float avatarWidth = avatar->getContentSize().width;
    avatar->setPosition(left ? f + avatarWidth / 2 + 10 : window.width - avatarWidth / 2 - f - 10, card->getPositionY());
    Utils::loadAvatar(avatar, 1, avatarAddress);
    layer->addChild(avatar);
    Sprite* border = Sprite::createWithSpriteFrameName("avatar_boder_square.png");
    border->setPosition(avatar->getPosition());
    layer->addChild(border);

    const float borderHalf = border->getContentSize().width / 2;
    Label* name = label(Utils::stringFirst(shownName, 5), 40, Color4B{255, 255, 0, 255});
    Label* amount = label(number(money), 40, Color4B{255, 255, 0, 255});
    for (Label* line : {name, amount}) {
        line->setAnchorPoint(Vec2{0, 0.5f});
        // Both lines are anchored at their left end. On the right-hand seats the text has to end 5
        // points before the border, so its own width is taken off: a border centred at 1000 with
        // half width 50 and a text 120 wide give 825.
        const float x = left ? border->getPositionX() + borderHalf + 5
                             : border->getPositionX() - borderHalf - 5 - line->getContentSize().width;
        line->setPosition(x, border->getPositionY() + (line == name ? 20 : -20));
        layer->addChild(line);
    }
    room->addChild(layer, 21);
    return layer;
}
