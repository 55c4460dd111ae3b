/*
 * Asks the server for the rankings and turns the answer into pages that can be swiped or stepped
 * through with arrows. Initialising builds an empty page view and registers the answer's handler,
 * so it has to come before opening, which sends the request. An accepted answer is first read into
 * plain structs and then drawn, replacing what was there. The current page index is shared by the
 * arrows and the page view's listener, and the stored list pointers follow the pages by index.
 */
#include "scenes/lobby/TopRichLayer.h"

#include "scenes/lobby/LobbyAnswer.h"
#include "scenes/lobby/LobbyRequests.h"
#include "scenes/lobby/PanelFrame.h"

#include "net/Command.h"
#include "net/ParamObject.h"
#include "net/ParamsKey.h"
#include "state/Info.h"
#include "ui/LocalizedImage.h"

#include "engine/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Utf8.h"

#include <algorithm>

namespace {

using engine::ui::TextureResType;

constexpr const char* kTitleFont = "fonts/UVNNhanNang_R.TTF";
constexpr int kTitleOutline = 2;
// The page view's foot above the frame's bottom edge; the arrows sit under it, this far
// either side of the middle.
constexpr float kViewFoot = 100;
constexpr float kArrowY = 52;
constexpr float kArrowSpread = 120;
// The page's background keeps its border this wide when it is fitted to the page.
constexpr float kBackgroundInset = 40;
constexpr const char* kPageBackground = "frame_bxh.png";
// The list's foot above the page's.
constexpr float kListFoot = 15;

// The middle of the page's background, which alone stretches.
engine::Rect backgroundInsets()
{
    // Creates a sprite just to measure the picture. A 200 x 150 picture gives the stretching area
    // {40, 40, 120, 70}; a picture must be larger than 80 each way for any middle to remain.
    const engine::Size picture = engine::Sprite::createWithSpriteFrameName(kPageBackground)->getContentSize();
    return {kBackgroundInset, kBackgroundInset, picture.width - 2 * kBackgroundInset,
            picture.height - 2 * kBackgroundInset};
}

} // namespace

TopRichLayer* TopRichLayer::create(LobbyHost& host) { return engine::createAutoreleased<TopRichLayer>(host); }

bool TopRichLayer::init(LobbyHost& host)
{
    if (!LobbyPanel::init(host)) return false;
    PanelFrame::Look look;
    look.headingPicture = localizedFrameName("text_topnguoichoi.png");
    look.backName = "top_rich_back";
    _frame = PanelFrame::build(host, this, look, [this] { back(); }).frame;
    const engine::Size frame = _frame->getContentSize();

    _pages = engine::ui::PageView::create();
    _pages->setContentSize({kPageWidth, kViewHeight});
    // The view is 811 high but a sheet only 671, so sheets rest on the view's foot. The spare 140
    // above holds the title, whose centre at 776 lies over the sheet's top edge yet inside the
    // view.
    _pages->setGravity(engine::ui::ListView::Gravity::BOTTOM);
    _pages->setPosition({(frame.width - kPageWidth) / 2, kViewFoot});
    // Keeps the index in step when the player swipes, so the arrows continue from the page on
    // screen.
    _pages->addEventListener([this](engine::Ref*, engine::ui::PageView::EventType) {
        _currentPage = _pages->getCurrentPageIndex();
    });
    _frame->addChild(_pages);

    _previous = addArrow("arrow_list_down.png", "page_previous", frame.width / 2 - kArrowSpread, false);
    _next = addArrow("arrow_list_up.png", "page_next", frame.width / 2 + kArrowSpread, true);

    host.handle(Command::TOP_RICH, [this](ParamObject& answer) {
        // A refusal returns before showPages, so pages from an earlier answer stay as they were.
        if (isRefusal(answer)) {
            toastMessage(answer);
            return;
        }
        showPages(readPages(answer));
    });
    return true;
}

// Sends a new request on each opening and clears nothing itself: the pages already there remain
// until showPages replaces them.
void TopRichLayer::open()
{
    LobbyRequests::send(Command::TOP_RICH);
    LobbyPanel::open();
}

// Needs `_frame` to exist. Both arrows share this code, and `next` fixes the direction in each
// one's action.
engine::ui::Button* TopRichLayer::addArrow(const char* picture, const char* name, float x, bool next)
{
    engine::ui::Button* arrow = engine::ui::Button::create(picture, picture, picture, TextureResType::PLIST);
    arrow->setName(name);
    arrow->setPosition(x, kArrowY);
    _frame->addChild(arrow);
    LobbyHost::ButtonTouch touch;
    touch.action = [this, next] { scrollTopPage(next); };
    touch.ripples = false;
    host().addButtonTouch(arrow, std::move(touch));
    return arrow;
}

// Keeps the pages and players in the order the server sent them, which showPages relies on: a
// player's position in the list becomes the rank.
std::vector<TopRichLayer::Page> TopRichLayer::readPages(const ParamObject& answer)
{
    std::vector<Page> pages;
    for (const ParamObject* page : answer.GetParamObjectArray(ParamsKey::CONTENT)) {
        Page read;
        read.name = page->GetUtfString(ParamsKey::NAME);
        for (const ParamObject* player : page->GetParamObjectArray(ParamsKey::ARRAY)) read.players.push_back(RichPlayer::read(*player));
        pages.push_back(std::move(read));
    }
    return pages;
}

void TopRichLayer::showPages(const std::vector<Page>& pages)
{
    _pages->removeAllPages();
    // These pointers lead into the sheets just removed, so they have to go together with the
    // pages.
    _lists.clear();
    for (const Page& page : pages) {
        engine::ui::Layout* sheet = engine::ui::Layout::create();
        sheet->setContentSize({kPageWidth, kPageHeight});
        sheet->setBackGroundImage(kPageBackground, TextureResType::PLIST);
        sheet->setBackGroundImageScale9Enabled(true);
        sheet->setBackGroundImageCapInsets(backgroundInsets());
        sheet->setCascadeOpacityEnabled(true);

        engine::Label* title = engine::Label::createWithTTF(engine::ui::utf8::sanitize(page.name), kTitleFont, kTitleSize);
        title->enableOutline(engine::Color4B::BLACK, kTitleOutline);
        title->setPosition(kPageWidth / 2, kTitleY);
        sheet->addChild(title);

        engine::ui::ScrollView* list = engine::ui::ScrollView::create();
        list->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
        list->setScrollBarEnabled(false);
        list->setBounceEnabled(true);
        list->setContentSize({kPageWidth, kListHeight});
        list->setPosition({0, kListFoot});
        const float rows = static_cast<float>(page.players.size()) * TopRichRow::kHeight;
        // The inner area is never lower than the visible list: 3 rows need 240 and get 640, while
        // 10 rows need 800 and scroll.
        list->setInnerContainerSize({kPageWidth, std::max(rows, kListHeight)});
        const float inner = list->getInnerContainerSize().height;
        for (std::size_t i = 0; i < page.players.size(); ++i) {
            const RichPlayer& player = page.players[i];
            // The check for an empty name matters because a missing name reads as "": without it,
            // such a row would be highlighted whenever the player's own name is empty too.
            TopRichRow row = TopRichRow::build(i, player, !player.name.empty() && player.name == Info::USER_NAME);
            // Counts down from the top, since y grows upwards, and the half puts the position at
            // the row's centre. In an inner height of 800, row 0 is at 760 and row 9 at 40; with
            // only 3 rows in 640, row 0 is at 600, so a short list still starts at the top.
            row.row->setPosition(kPageWidth / 2, inner - (static_cast<float>(i) + 0.5f) * TopRichRow::kHeight);
            list->addChild(row.row);
        }
        sheet->addChild(list);
        // Added once per page and in the same order, so an index means the same page here and in
        // the page view.
        _lists.push_back(list);
        _pages->addPage(sheet);
    }
    // The old index may lie beyond the new pages, for example 3 when only two arrived, so both the
    // index and the view go back to the first.
    _currentPage = 0;
    _pages->setCurrentPageIndex(0);
}

// An index past the end gives nullptr, which is also the result for every index before the first
// answer.
engine::ui::ScrollView* TopRichLayer::getList(std::size_t index) const
{
    return index < _lists.size() ? _lists[index] : nullptr;
}

void TopRichLayer::scrollTopPage(bool next)
{
    const std::size_t count = _pages->getPages().size();
    // Without pages there is nothing to turn to, and the step back from 0 would compute 0 - 1 in
    // an unsigned type, a huge index.
    if (count == 0) return;
    if (next) {
        _currentPage = _currentPage + 1 >= count ? 0 : _currentPage + 1;
    } else {
        // Compares with 0 before subtracting, because the index is unsigned. With 3 pages,
        // previous goes 2, 1, 0 and then 2 again, and next goes from 2 to 0.
        _currentPage = _currentPage == 0 ? count - 1 : _currentPage - 1;
    }
    _pages->scrollToPage(_currentPage);
}
