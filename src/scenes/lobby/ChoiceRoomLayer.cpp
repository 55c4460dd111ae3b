#include "scenes/lobby/ChoiceRoomLayer.h"

#include "scenes/lobby/ChallengeRoomRow.h"
#include "scenes/lobby/LobbyRequests.h"
#include "scenes/lobby/PanelFrame.h"

#include "net/Command.h"
#include "state/Config.h"
#include "state/Info.h"
#include "texts/ConstString.h"
#include "ui/Toast.h"
#include "utils/Utils.h"

#include "engine/action/DelayTime.h"
#include "engine/action/Ease.h"
#include "engine/action/ScaleActions.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

namespace {

using engine::ui::Button;
using engine::ui::Layout;
using engine::ui::ScrollView;
using engine::ui::TextureResType;
using TouchType = engine::ui::Widget::TouchEventType;

constexpr const char* kFont = "fonts/iciel Cadena.ttf";
constexpr const char* kFeeFont = "fonts/UVNNhanNang_R.TTF";
constexpr float kColumnSize = 30;
constexpr float kFeeButtonSize = 20;
constexpr float kRefreshPressedScale = 0.9f;
constexpr float kBoardSeconds = 0.1f;
// The room list's height; its width is the column header's.
constexpr float kRoomListHeight = 560;

engine::Label* addLabel(engine::Node* parent, const std::string& text, float x, float y)
{
    engine::Label* label = engine::Label::createWithTTF(text, kFont, kColumnSize);
    label->setPosition(x, y);
    parent->addChild(label);
    return label;
}

// An arrow button just right of `left`.
Button* addArrow(engine::Node* parent, const engine::Node* left, int tag)
{
    Button* arrow = Button::create("button_arrow.png", "button_arrow.png", "button_arrow.png", TextureResType::PLIST);
    // Half the left node's width, a gap of 5, then half the arrow's own width. A node at 174 that
    // is 80 wide and an arrow 20 wide give 174 + 40 + 5 + 10 = 229. The left node must have its
    // final size and position before this call.
    const float x = left->getPositionX() + left->getContentSize().width / 2 + 5 + arrow->getContentSize().width / 2;
    arrow->setPosition(x, left->getPositionY());
    parent->addChild(arrow, 0, tag);
    return arrow;
}

// A table fee as the list stores it ("1000"); nothing for a text that is not a whole number.
std::optional<int> feeOf(const std::string& text)
{
    int fee = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, fee);
    // from_chars stops at the first character that does not fit, so "100k" parses as 100 but fails
    // on stop != end. A number too large for int sets error. A leading minus is accepted, a
    // leading space or plus is not.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return fee;
}

std::string text(const std::string& key) { return ConstString::getInstance()->getString(key); }

} // namespace

ChoiceRoomLayer* ChoiceRoomLayer::create(LobbyHost& host, std::function<void()> onClosed,
                                         std::function<void()> onRoomChosen)
{
    return engine::createAutoreleased<ChoiceRoomLayer>(host, std::move(onClosed), std::move(onRoomChosen));
}

bool ChoiceRoomLayer::init(LobbyHost& host, std::function<void()> onClosed, std::function<void()> onRoomChosen)
{
    if (!LobbyPanel::init(host)) return false;
    _onClosed = std::move(onClosed);
    _onRoomChosen = std::move(onRoomChosen);
    PanelFrame::Look look;
    look.picture = "khungthachdau.png";
    look.heading = text(ConstString::getInstance()->LobbyChonPhong);
    const PanelFrame built = PanelFrame::build(host, this, look, [this] { back(); });
    _frame = built.frame;
    _frame->setTag(kFrameTag);
    _backStrip = built.backStrip;
    _backButton = built.backButton;

    buildBottom();
    rebuildTableFees();
    return true;
}

void ChoiceRoomLayer::back()
{
    LobbyPanel::back();
    _onClosed();
    Config::GAME_TYPE = 0;
}

void ChoiceRoomLayer::buildBottom()
{
    const engine::Size frame = _frame->getContentSize();
    engine::Sprite* bottom = engine::Sprite::createWithSpriteFrameName("frame_nhapid.png");
    const engine::Size size = bottom->getContentSize();
    bottom->setPosition(frame.width / 2, size.height / 2 + 100);
    bottom->setCascadeOpacityEnabled(true);
    _frame->addChild(bottom);

    _playNow = Button::create("button_choingay2.png", "button_choingay1.png", "button_choingay1.png",
                              TextureResType::PLIST);
    _playNow->setName("play_now");
    _playNow->setPosition(size.width / 2, size.height / 2);
    bottom->addChild(_playNow);
    LobbyHost::ButtonTouch play;
    play.action = [] {
        if (Info::MONEY >= kPlayNowMoney) {
            LobbyRequests::send(Command::CHALLENGE_FIND_ROOM);
        } else {
            Toast::getInstance()->toast(text(ConstString::getInstance()->NotEnoughChallengeMoney));
        }
    };
    play.ripples = false;
    host().addButtonTouch(_playNow, std::move(play));

    _refresh = Button::create("button_refresh1.png", "button_refresh2.png", "button_refresh2.png",
                              TextureResType::PLIST);
    _refresh->setName("refresh");
    _refresh->setPosition(size.width - _refresh->getContentSize().width / 2 - 10, size.height / 2);
    bottom->addChild(_refresh);
    LobbyHost::ButtonTouch refresh;
    refresh.press = [button = _refresh] { button->setScale(kRefreshPressedScale); };
    refresh.release = [button = _refresh] { button->setScale(1); };
    refresh.action = [] { LobbyRequests::listChallengeRooms(); };
    refresh.ripples = false;
    host().addButtonTouch(_refresh, std::move(refresh));

    buildList(bottom->getPositionY() + size.height / 2);
}

void ChoiceRoomLayer::buildList(float bottomTop)
{
    const engine::Size frame = _frame->getContentSize();
    engine::Sprite* list = engine::Sprite::createWithSpriteFrameName("frame_bxh.png");
    const engine::Size size = list->getContentSize();
    list->setPosition(frame.width / 2, bottomTop + 50 + size.height / 2);
    list->setCascadeOpacityEnabled(true);
    _frame->addChild(list);
    buildColumnHeader(list);
}

void ChoiceRoomLayer::buildColumnHeader(engine::Sprite* listFrame)
{
    ConstString* texts = ConstString::getInstance();
    const engine::Size list = listFrame->getContentSize();
    engine::Sprite* header = engine::Sprite::createWithSpriteFrameName("the0.png");
    header->setCascadeOpacityEnabled(true);
    const engine::Size size = header->getContentSize();
    header->setPosition(list.width / 2, list.height - size.height / 2 - 20);
    // Z 1 lifts the header, and with it the drop-down that hangs from it, above the room list,
    // which is added later without a z of its own. Otherwise the rows would cover the open
    // drop-down.
    listFrame->addChild(header, 1, kHeaderTag);
    // Column titles are placed by fractions of the header's width. The room list takes this width
    // too and centres its rows in it, so the fee and players titles stand exactly over their
    // columns when the header is as wide as ChallengeRoomRow::kWidth.
    const float n = size.width;
    const float y = size.height / 2;

    addLabel(header, text(texts->CRSceneTable), 0.1f * n, y);
    // A title with no picture: the button is as large as its title.
    _feeTitle = Button::create();
    _feeTitle->setTitleFontName(kFont);
    _feeTitle->setTitleFontSize(kColumnSize);
    _feeTitle->setTitleText(text(texts->CRSceneTableFee));
    _feeTitle->ignoreContentAdaptWithSize(false);
    // The size comes from the title's label, so font, font size and text must be set before this
    // line. addArrow then reads the size to find the title's right edge.
    _feeTitle->setContentSize(_feeTitle->getTitleLabel()->getContentSize());
    _feeTitle->setPosition(0.34f * n, y);
    _feeTitle->setName("fee_filter");
    header->addChild(_feeTitle, 0, kFeeTitleTag);
    _feeArrow = addArrow(header, _feeTitle, kFeeArrowTag);
    // Title and arrow share one behaviour, so either of them opens or closes the drop-down. It
    // reacts when the finger goes down, not when it lifts.
    for (Button* opener : {_feeTitle, _feeArrow}) {
        opener->addTouchEventListener([this](engine::Ref*, TouchType type) {
            if (type == TouchType::BEGAN) toggleFeeBoard();
        });
    }

    engine::Label* players = addLabel(header, text(texts->CRSceneNumberPlayer), 0.72f * n, y);
    players->setTag(kPlayersTitleTag);
    _playersArrow = addArrow(header, players, kPlayersArrowTag);
    _playersArrow->addTouchEventListener([arrow = _playersArrow](engine::Ref*, TouchType type) {
        if (type == TouchType::BEGAN) arrow->setScaleY(-arrow->getScaleY());
    });

    buildFeeBoard(header);

    _roomList = ScrollView::create();
    _roomList->setDirection(ScrollView::Direction::VERTICAL);
    _roomList->setScrollBarEnabled(false);
    _roomList->setBounceEnabled(true);
    _roomList->setContentSize({n, kRoomListHeight});
    // The view is placed by its left edge, hence half its width is taken off the middle of the
    // list frame.
    _roomList->setPosition(list.width / 2 - n / 2, 30);
    listFrame->addChild(_roomList);
}

void ChoiceRoomLayer::buildFeeBoard(engine::Sprite* header)
{
    const float n = header->getContentSize().width;
    _feeBoard = engine::Sprite::createWithSpriteFrameName("muccuoc_bang.png");
    _feeBoard->setCascadeOpacityEnabled(true);
    // Anchored at the middle of its top edge, the board unrolls downwards as its vertical scale
    // goes from 0 to 1. The starting scale of 0 below has to agree with the unflipped arrow, which
    // is what counts as closed.
    _feeBoard->setAnchorPoint({0.5f, 1});
    _feeBoard->setPosition(0.4f * n, header->getContentSize().height / 2 - 25);
    _feeBoard->setScaleY(0);
    header->addChild(_feeBoard, 1, kFeeBoardTag);

    const engine::Size board = _feeBoard->getContentSize();
    _feeList = ScrollView::create();
    _feeList->setDirection(ScrollView::Direction::VERTICAL);
    _feeList->setScrollBarEnabled(false);
    _feeList->setBounceEnabled(false);
    // The 45 is split evenly above and below: a board 300 high holds a list 255 high that starts
    // at 22.5.
    _feeList->setContentSize({board.width, board.height - 45});
    _feeList->setPosition(0, 45.0f / 2);
    _feeBoard->addChild(_feeList);
}

void ChoiceRoomLayer::rebuildTableFees()
{
    struct Entry {
        std::string title;
        bool all;
        int fee;
    };
    std::vector<Entry> entries{{text(ConstString::getInstance()->CRSceneAll), true, 0}};
    for (const std::string& entry : Config::table_fee) {
        if (const std::optional<int> fee = feeOf(entry)) entries.push_back({Utils::checkDisplayMoney(*fee), false, *fee});
    }

    _feeList->removeAllChildren();
    const engine::Size list = _feeList->getContentSize();
    float buttonHeight = 0;
    std::vector<Button*> buttons;
    for (const Entry& entry : entries) {
        Button* button = Button::create("muccuoc.png", "muccuoc.png", "muccuoc.png", TextureResType::PLIST);
        const engine::Size picture = button->getContentSize();
        button->setScale9Enabled(true);
        button->setContentSize(picture);
        button->setTitleFontName(kFeeFont);
        button->setTitleFontSize(kFeeButtonSize);
        button->setTitleText(entry.title);
        button->setName(entry.all ? "fee_all" : "fee_" + std::to_string(entry.fee));
        LobbyHost::ButtonTouch touch;
        touch.action = [this, all = entry.all, fee = entry.fee] { chooseFee(all, fee); };
        touch.ripples = false;
        host().addButtonTouch(button, std::move(touch));
        buttonHeight = picture.height;
        buttons.push_back(button);
    }
    _feeList->setInnerContainerSize({list.width, buttons.size() * buttonHeight});
    const float inner = _feeList->getInnerContainerSize().height;
    for (std::size_t k = 0; k < buttons.size(); ++k) {
        buttons[k]->setPosition(list.width / 2, inner - 6 - buttonHeight / 2 + 10 - k * buttonHeight);
        _feeList->addChild(buttons[k]);
    }
}

// The arrow's vertical scale is the only record of the state: 1 is closed, -1 is open. It changes
// at the tap, before the board has finished moving, and anything else that flipped this arrow
// would change the answer.
bool ChoiceRoomLayer::isFeeBoardOpen() const { return _feeArrow->getScaleY() < 0; }

void ChoiceRoomLayer::toggleFeeBoard()
{
    if (isFeeBoardOpen()) {
        closeFeeBoard();
        return;
    }
    _feeArrow->setScaleY(-1);
    // A second tap can come while the board is still moving. The running scale action has to stop
    // first, or it would pull against the new one.
    _feeBoard->stopAllActions();
    _feeBoard->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kBoardSeconds, 1, 1)));
}

void ChoiceRoomLayer::closeFeeBoard()
{
    _feeArrow->setScaleY(1);
    _feeBoard->stopAllActions();
    _feeBoard->runAction(engine::EaseBackIn::create(engine::ScaleTo::create(kBoardSeconds, 1, 0)));
}

void ChoiceRoomLayer::chooseFee(bool all, int fee)
{
    closeFeeBoard();
    if (all) {
        LobbyRequests::listChallengeRooms();
    } else {
        LobbyRequests::listChallengeRooms(fee);
    }
}

void ChoiceRoomLayer::showRooms(const std::vector<ChallengeRoom>& rooms)
{
    _roomList->removeAllChildren();
    const float width = _roomList->getContentSize().width;
    const float rowsHeight = static_cast<float>(rooms.size()) * ChallengeRoomRow::kHeight;
    _roomList->setInnerContainerSize({width, std::max(rowsHeight, _roomList->getContentSize().height)});
    const float inner = _roomList->getInnerContainerSize().height;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const ChallengeRoom& room = rooms[i];
        ChallengeRoomRow built = ChallengeRoomRow::build(room);
        built.row->setPosition(width / 2, inner - (static_cast<float>(i) + 0.5f) * ChallengeRoomRow::kHeight);
        built.row->setScale(0);
        built.row->runAction(engine::Sequence::create(
            engine::DelayTime::create(static_cast<float>(i) * kRowDelay),
            engine::EaseBackOut::create(engine::ScaleTo::create(kRowDelay, 1))));
        for (const bool isJoin : {false, true}) {
            LobbyHost::ButtonTouch touch;
            touch.action = [this, room, isJoin] { chooseRoom(room, isJoin); };
            touch.ripples = false;
            host().addButtonTouch(isJoin ? static_cast<engine::ui::Widget*>(built.join) : built.row, std::move(touch));
        }
        _roomList->addChild(built.row);
    }
}

void ChoiceRoomLayer::chooseRoom(const ChallengeRoom& room, bool refreshAfterRefusal)
{
    _onRoomChosen();
    Info::ROOM_NAME = room.name;
    Info::ROOM_TITLE = room.index;
    Info::ROOM_FEE = room.tableFee;
    ConstString* texts = ConstString::getInstance();
    const std::string* refusal = nullptr;
    if (Info::MONEY < room.tableFee) {
        refusal = &texts->NotEnoughChallengeMoney;
    } else if (room.isFull()) {
        refusal = &texts->FullRoom;
    }
    if (!refusal) {
        LobbyRequests::joinRoom(room.name);
        return;
    }
    Toast::getInstance()->toast(text(*refusal));
    if (refreshAfterRefusal) LobbyRequests::listChallengeRooms();
}
