/*
 * Builds a board of server notices that the player reads one page at a time. init lays out the
 * panel, then the page's scroll view, then the tab column, because the column takes its size and
 * place from the page's frame; it ends by opening the first page. A tap on a tab calls showPage,
 * which switches the tabs' enabled state and refills the single scroll view that the pages share.
 * The board keeps its own copy of the pages, and a tab's index is its page's index there.
 */
#include "scenes/lobby/EventBoard.h"

#include "ui/TouchShield.h"

#include "texts/ConstString.h"
#include "utils/Utils.h"

#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>

namespace {

using engine::ui::Button;
using engine::ui::ScrollView;
using engine::ui::TextureResType;

constexpr const char* kFont = "fonts/iciel Cadena.ttf";
// In the board's coordinates: the page's frame on the right, the tabs' column on the left.
constexpr float kPageFrameRight = 20;
// The centre of the page's frame. buildTabs centres the tab column on the same height, so both
// move together.
constexpr float kPageFrameY = 470;
constexpr float kTabsLeft = 22;
constexpr float kTabTextSize = 22;
// Inside the page's frame.
constexpr float kPageMargin = 14;
constexpr float kPageTitleSize = 30;
constexpr float kPageTextSize = 24;
constexpr float kPageGap = 16;
// As long as the lobby's closing of a panel takes.
constexpr float kCloseSeconds = 0.3f;
const engine::Color4B kPageTitleColour{255, 241, 1, 255};

} // namespace

EventBoard* EventBoard::create(LobbyHost& host, const std::vector<PopupItem>& pages)
{
    return engine::createAutoreleased<EventBoard>(host, pages);
}

// An empty list is refused before the base is set up, so showPage(0) has a page to open.
bool EventBoard::init(LobbyHost& host, const std::vector<PopupItem>& pages)
{
    if (pages.empty() || !LobbyPanel::init(host, ModalStack::Backdrop::kOwn)) return false;
    _pages = pages;
    _backdrop = createTouchShield();
    addChild(_backdrop);

    ConstString* texts = ConstString::getInstance();
    PanelFrame::Look look;
    look.picture = "board_bg.png";
    look.heading = texts->getString(texts->SettingNotification);
    _panel = PanelFrame::build(host, this, look, [this] { back(); });
    engine::Sprite* board = _panel.frame;
    engine::Sprite* pageFrame = engine::Sprite::createWithSpriteFrameName("frame_board.png");
    pageFrame->setCascadeOpacityEnabled(true);
    const engine::Size frame = pageFrame->getContentSize();
    pageFrame->setPosition(board->getContentSize().width - kPageFrameRight - frame.width / 2, kPageFrameY);
    board->addChild(pageFrame);
    _page = ScrollView::create();
    _page->setDirection(ScrollView::Direction::VERTICAL);
    _page->setBounceEnabled(true);
    _page->setScrollBarEnabled(false);
    // The margin comes off both sides: a 500 by 400 frame leaves a view of 472 by 372.
    _page->setContentSize({frame.width - 2 * kPageMargin, frame.height - 2 * kPageMargin});
    _page->setPosition(kPageMargin, kPageMargin);
    pageFrame->addChild(_page);

    buildTabs(board);
    showPage(0);
    return true;
}

void EventBoard::back()
{
    LobbyPanel::back();
    // The wait lets the closing play out before the node is removed. Nothing may use the board
    // after that.
    runAction(engine::Sequence::create(engine::DelayTime::create(kCloseSeconds), engine::RemoveSelf::create()));
}

void EventBoard::buildTabs(engine::Node* board)
{
    // The column fills the space from kTabsLeft to the page frame's left edge. On a board 900 wide
    // with a page frame 600 wide, that edge is at 900 - 20 - 600 = 280 and the column is 258 wide.
    const float pageLeft = board->getContentSize().width - kPageFrameRight - _page->getParent()->getContentSize().width;
    const float height = _page->getParent()->getContentSize().height;
    _tabList = ScrollView::create();
    _tabList->setDirection(ScrollView::Direction::VERTICAL);
    _tabList->setBounceEnabled(true);
    _tabList->setScrollBarEnabled(false);
    _tabList->setContentSize({pageLeft - kTabsLeft, height});
    _tabList->setPosition(kTabsLeft, kPageFrameY - height / 2);
    board->addChild(_tabList);

    std::vector<engine::Node*> rows;
    float tabHeight = 0;
    for (std::size_t i = 0; i < _pages.size(); ++i) {
        // The third picture is for the disabled state. showPage disables the open page's tab,
        // which therefore shows "tab_on.png" and takes no more taps.
        Button* tab = Button::create("tab_off.png", "tab_on.png", "tab_on.png", TextureResType::PLIST);
        tab->setTitleFontName(kFont);
        tab->setTitleFontSize(kTabTextSize);
        tab->setTitleText(Utils::stringFirst(_pages[i].title, kTabTitleBytes));
        tab->setName("btnpu" + std::to_string(_pages[i].position));
        // The index is captured by value and selects the page; the server's position goes only
        // into the button's name.
        tab->addTouchEventListener([this, i](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) showPage(i);
        });
        tabHeight = tab->getContentSize().height;
        _tabs.push_back(tab);
        rows.push_back(tab);
    }
    _tabList->setInnerContainerSize({_tabList->getContentSize().width, static_cast<float>(rows.size()) * tabHeight});
    _tabList->jumpToTop();
    // Read back from the list, so the rows hang from the top of the container at the height it
    // really has. In a container 180 high, three tabs of 60 are centred at 150, 90 and 30.
    const float inner = _tabList->getInnerContainerSize().height;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i]->setPosition(_tabList->getContentSize().width / 2, inner - (static_cast<float>(i) + 0.5f) * tabHeight);
        _tabList->addChild(rows[i]);
    }
}

// Ignores an index past the end. The labels are made anew on each call, so no pointer to them may
// be kept.
void EventBoard::showPage(std::size_t index)
{
    if (index >= _pages.size()) return;
    _open = index;
    for (std::size_t i = 0; i < _tabs.size(); ++i) _tabs[i]->setEnabled(i != index);

    _page->removeAllChildren();
    const float width = _page->getContentSize().width;
    engine::Label* title = engine::Label::createWithTTF(_pages[index].title, kFont, kPageTitleSize);
    title->setTextColor(kPageTitleColour);
    title->setMaxLineWidth(width);
    title->setAnchorPoint({0, 1});
    engine::Label* body = engine::Label::createWithTTF(Utils::breakLine(_pages[index].content), kFont, kPageTextSize);
    body->setMaxLineWidth(width);
    body->setAnchorPoint({0, 1});
    // Measured only after the line width is set, because wrapping changes the height.
    const float titleHeight = title->getContentSize().height;
    // Never lower than the view, so that a short page still starts at the top. A title of 40 and a
    // text of 100 need 156; in a view 372 high the height is 372, the title's top is at 372 and
    // the text's at 316.
    const float height = std::max(titleHeight + kPageGap + body->getContentSize().height, _page->getContentSize().height);
    _page->setInnerContainerSize({width, height});
    _page->jumpToTop();
    title->setPosition(0, height);
    body->setPosition(0, height - titleHeight - kPageGap);
    _page->addChild(title);
    _page->addChild(body);
}
