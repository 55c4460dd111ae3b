/*
 * Shows the fish kinds as two rows of frames that circle to the left. open sends the request, the
 * handler set in init turns a successful answer into entries, and showFish builds a frame for each
 * known kind and schedules drift on it. Where a frame starts depends on its kind, but which frame
 * it follows depends on its position in _fishFrames. The two agree when the answer lists the kinds
 * in order from 1 to 16.
 */
#include "scenes/lobby/HelpLayer.h"

#include "scenes/lobby/LobbyRequests.h"
#include "scenes/lobby/PanelFrame.h"

#include "net/Command.h"
#include "net/ParamObject.h"
#include "net/ParamsKey.h"
#include "objects/FishKind.h"
#include "texts/ConstString.h"

#include "engine/action/Animate.h"
#include "engine/action/Repeat.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Utf8.h"

#include <algorithm>

namespace {

using engine::ui::TextureResType;

constexpr const char* kFont = PanelFrame::kFont;
constexpr int kTableZ = 100;
// The fish of each kind has one place in the table: its column (1 to 8), its row (+1 upper,
// -1 lower) and how much it is scaled.
struct Place {
    int column;
    int row;
    float scale;
};
// Indexed by the kind less one: kind 9 is the ninth entry, in column 1 of the lower row at scale
// 0.8. A place only says where the frame starts; drift moves it on from there.
constexpr Place kPlaces[16] = {
    {1, 1, 2.0f},  {2, 1, 2.0f},  {3, 1, 1.0f},  {4, 1, 1.5f},  {5, 1, 1.5f},  {6, 1, 1.5f},
    {7, 1, 1.5f},  {8, 1, 1.5f},  {1, -1, 0.8f}, {2, -1, 0.8f}, {3, -1, 0.5f}, {4, -1, 0.5f},
    {5, -1, 0.5f}, {6, -1, 0.5f}, {7, -1, 0.4f}, {8, -1, 0.6f},
};
// The rows' middle line, and the gap between a row and that line.
constexpr float kMiddleY = 335;
constexpr float kRowGap = 9;
constexpr float kSwimDelay = 0.05f;
constexpr float kFishRotation = -90;
constexpr float kTextSize = 40;
constexpr int kNameOutline = 3;
// The name and the value stand this far from the frame's top and bottom edges; the gem this far
// right of the value's end. A name wider than the frame less its margins is shrunk to fit.
constexpr float kTextInset = 35;
constexpr float kGemGap = 25;
constexpr float kNameMargin = 12;
const engine::Color4B kValueColour{0, 254, 104, 255};

} // namespace

HelpLayer* HelpLayer::create(LobbyHost& host) { return engine::createAutoreleased<HelpLayer>(host); }

bool HelpLayer::init(LobbyHost& host)
{
    if (!LobbyPanel::init(host)) return false;
    PanelFrame::Look look;
    look.heading = ConstString::getInstance()->getString(ConstString::getInstance()->LobbyThongtincanhan);
    look.lights = PanelFrame::Lights::kCentred;
    look.backName = "help_back";
    _frame = PanelFrame::build(host, this, look, [this] { back(); }).frame;

    const engine::Size frame = _frame->getContentSize();
    _table = engine::ui::ScrollView::create();
    _table->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    _table->setScrollBarEnabled(false);
    _table->setBounceEnabled(true);
    // The motion comes from drift moving the frames inside a container that stays put, not from
    // scrolling.
    _table->setTouchEnabled(false);
    _table->setContentSize({kViewWidth, kViewHeight});
    _table->setPosition({frame.width / 2 - kViewWidth / 2, (frame.height - kViewHeight) / 2});
    _frame->addChild(_table, kTableZ);

    host.handle(Command::FISH_INFO, [this](ParamObject& answer) {
        // A refusal leaves the table as it was.
        if (answer.GetBool(ParamsKey::SUCCESS)) showFish(readFish(answer));
    });
    return true;
}

// Asks again at each opening and does not wait: until the answer comes, the table shows what it
// last held, or nothing the first time.
void HelpLayer::open()
{
    LobbyRequests::send(Command::FISH_INFO);
    LobbyPanel::open();
}

std::vector<HelpLayer::Fish> HelpLayer::readFish(const ParamObject& answer)
{
    std::vector<Fish> fish;
    // The braces fill Fish in its declared order: name, money, id. Swapping the two numbers would
    // still compile.
    for (const ParamObject* entry : answer.GetParamObjectArray(ParamsKey::CONTENT))
        fish.push_back({entry->GetUtfString(ParamsKey::NAME), entry->GetInt(ParamsKey::MONEY), entry->GetInt(ParamsKey::ID)});
    return fish;
}

// The first frame of a row follows the last one of that row, closing the ring; min covers a row
// that is not full. With 16 frames, 0 follows 7 and 8 follows 15; with 12 frames, 8 follows 11.
std::size_t HelpLayer::ringPredecessor(std::size_t index, std::size_t count)
{
    const std::size_t rowStart = index - index % kRowLength;
    if (index != rowStart) return index - 1;
    return std::min(rowStart + kRowLength, count) - 1;
}

// The list holds plain pointers to the table's children, so both are emptied together.
void HelpLayer::showFish(const std::vector<Fish>& fish)
{
    _table->removeAllChildren();
    _fishFrames.clear();
    for (const Fish& entry : fish) {
        // A kind the game does not know has no picture and no place.
        if (!FishKind::isKnown(entry.id)) continue;
        _fishFrames.push_back(buildEntry(entry));
    }
    // Two rows share the width, so each frame counts for half a column: 16 frames give 16 * 128 =
    // 2048, which is eight columns of 256.
    _table->setInnerContainerSize({static_cast<float>(_fishFrames.size()) * kEntryWidth, kViewHeight});
    _table->jumpToLeft();
    for (std::size_t i = 0; i < _fishFrames.size(); ++i) {
        _table->addChild(_fishFrames[i]);
        // The captured index must keep naming the same frame, so _fishFrames may not be reordered
        // while the frames drift.
        _fishFrames[i]->schedule([this, i](float dt) { drift(i, dt); }, kAutorun);
    }
}

engine::ui::ImageView* HelpLayer::buildEntry(const Fish& fish)
{
    // The index is not checked here; showFish has to drop unknown kinds first.
    const Place& place = kPlaces[fish.id - 1];
    engine::ui::ImageView* frame = engine::ui::ImageView::create("frame_fish.png", TextureResType::PLIST);
    frame->setTouchEnabled(false);
    frame->setCascadeOpacityEnabled(true);
    const engine::Size size = frame->getContentSize();
    // Column 1 is centred at 128 and column 8 at 1920. The upper frames end at 335 + 9 = 344 and
    // the lower ones begin at 326, whatever the picture's height.
    frame->setPosition({(static_cast<float>(place.column) - 0.5f) * kColumnWidth,
                        kMiddleY + static_cast<float>(place.row) * (size.height / 2 + kRowGap)});

    const FishKind& kind = FishKind::of(fish.id);
    engine::Sprite* swimmer = engine::Sprite::createWithSpriteFrameName(kind.frameNames().front());
    swimmer->setPosition(size.width / 2, size.height / 2);
    swimmer->setScale(place.scale);
    swimmer->setRotation(kFishRotation);
    // A kind without an animation keeps its first picture, standing still.
    if (engine::Animation* swim = kind.swimAnimation(kSwimDelay))
        swimmer->runAction(engine::RepeatForever::create(engine::Animate::create(swim)));
    frame->addChild(swimmer);

    engine::Label* name = engine::Label::createWithTTF(engine::ui::utf8::sanitize(fish.name), kFont, kTextSize);
    name->enableOutline(engine::Color4B::BLACK, kNameOutline);
    name->setPosition(size.width / 2, size.height - kTextInset);
    const float room = size.width - 2 * kNameMargin;
    // The scale is the room divided by the width: a name 270 wide in a room of 216 is drawn at
    // 0.8. Shorter names keep their size.
    if (name->getContentSize().width > room) name->setScale(room / name->getContentSize().width);
    frame->addChild(name);

    engine::Label* value = engine::Label::createWithTTF(std::to_string(fish.money), kFont, kTextSize);
    value->setTextColor(kValueColour);
    value->setPosition(size.width / 2, kTextInset);
    frame->addChild(value);
    engine::Sprite* gem = engine::Sprite::createWithSpriteFrameName("bgem.png");
    // Placed from the value's measured width, so the gem stays clear of the number however many
    // digits it has.
    gem->setPosition(value->getPositionX() + value->getContentSize().width / 2 + kGemGap, kTextInset);
    frame->addChild(gem);
    return frame;
}

// Runs on each tick for one frame. A frame past the left limit is first put one column behind its
// predecessor and then takes its normal step, so it loses no motion. If frame 0 is at -129 and
// frame 7 at 1663, frame 0 goes to 1919 before the step. The step is scaled by dt, which keeps the
// speed the same at any frame rate.
void HelpLayer::drift(std::size_t index, float dt)
{
    engine::ui::ImageView* frame = _fishFrames[index];
    if (frame->getPositionX() < -kEntryWidth) {
        const engine::ui::ImageView* ahead = _fishFrames[ringPredecessor(index, _fishFrames.size())];
        frame->setPositionX(ahead->getPositionX() + kColumnWidth);
    }
    frame->setPositionX(frame->getPositionX() - kDriftSpeed * dt);
}
