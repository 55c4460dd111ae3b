/*
 * Builds the header and list that the rate and history tables share; the two differ only in their
 * titles and column places. A table starts with no rows: show gives the list a count and a
 * function that makes a row from its index, and row turns a set of cells into such a node. Long
 * texts are fitted as their row is made, so the list itself knows nothing of widths.
 */
#include "scenes/lobby/PanelTable.h"

#include "texts/ConstString.h"
#include "utils/Utils.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LazyListView.h"

#include <algorithm>

namespace {

constexpr float kTitleSize = 30;
// The header's top edge is this far under the list frame's.
constexpr float kHeaderGap = 20;
// The list's bottom edge is this far over the list frame's.
constexpr float kListBottom = 30;
// The columns' titles, as fractions of the header's width.
constexpr std::array<float, 3> kRateColumns{0.1f, 0.34f, 0.72f};
// These are shares of the header's width, while a row's cells stand at fixed points: 0.4 × 512 is
// the 204.8 in kHistoryX. Moving a column means changing both.
constexpr std::array<float, 3> kHistoryColumns{0.1f, 0.4f, 0.76f};

} // namespace

PanelTable PanelTable::build(engine::Node* group, const std::array<std::string, 3>& titles,
                             const std::array<float, 3>& columns)
{
    PanelTable table;
    const engine::Size frame = group->getContentSize();
    table.header = engine::Sprite::createWithSpriteFrameName("the0.png");
    table.header->setCascadeOpacityEnabled(true);
    const engine::Size header = table.header->getContentSize();
    table.header->setPosition(frame.width / 2, frame.height - header.height / 2 - kHeaderGap);
    // The higher z keeps the header in front of the list, though the list is added after it.
    group->addChild(table.header, 1);
    for (std::size_t i = 0; i < titles.size(); ++i) {
        engine::Label* title = engine::Label::createWithTTF(titles[i], kFont, kTitleSize);
        title->setPosition(columns[i] * header.width, header.height / 2);
        table.header->addChild(title);
    }

    table.list = engine::ui::LazyListView::create();
    table.list->setBounceEnabled(true);
    table.list->setScrollBarEnabled(false);
    table.list->setContentSize({kWidth, kHeight});
    table.list->setPosition(frame.width / 2 - kWidth / 2, kListBottom);
    group->addChild(table.list);
    return table;
}

PanelTable PanelTable::buildRates(engine::Node* group)
{
    ConstString* texts = ConstString::getInstance();
    return build(group, {"STT", texts->getString(texts->Denomination), texts->getString(texts->Diamon)}, kRateColumns);
}

PanelTable PanelTable::buildHistory(engine::Node* group)
{
    ConstString* texts = ConstString::getInstance();
    return build(group, {"ID", texts->getString(texts->TypeCard), texts->getString(texts->Time)}, kHistoryColumns);
}

engine::ui::Layout* PanelTable::row(const std::vector<Cell>& cells)
{
    engine::ui::Layout* row = engine::ui::Layout::create();
    row->setContentSize({kWidth, kRowHeight});
    row->setAnchorPoint({0.5f, 0.5f});
    row->setCascadeOpacityEnabled(true);
    engine::Sprite* line = engine::Sprite::createWithSpriteFrameName("line2.png");
    line->setPosition(kWidth / 2, 0);
    row->addChild(line);
    for (const Cell& cell : cells) {
        engine::Label* label = engine::Label::createWithTTF(cell.text, kFont, cell.size);
        const float width = label->getContentSize().width;
        if (cell.width > 0 && width > cell.width) {
            // For a cell 100 wide, a text of 125 is drawn at 0.8. One of 200 would need 0.5, is
            // held at 0.6 and would still take 120, so it is cut as well.
            const float scale = std::max(cell.width / width, kSmallestScale);
            // The cut is measured at full size, before scaling, so the limit is divided by the
            // scale: 100 / 0.6 lets about 166 points stay, which shrink to 100.
            if (width * scale > cell.width)
                label->setString(Utils::checkLengthOfString(cell.text, kFont, cell.size, cell.width / scale));
            label->setScale(scale);
        }
        label->setTextColor(cell.colour);
        label->setPosition(cell.x, kTextY);
        row->addChild(label, 1);
    }
    return row;
}

void PanelTable::show(std::size_t count, std::function<engine::Node*(std::size_t index)> build) const
{
    // The list calls `build` later too, as rows come into view, so whatever it captures must
    // outlive this call.
    list->setRows({count, kRowHeight, std::move(build), {}});
}
