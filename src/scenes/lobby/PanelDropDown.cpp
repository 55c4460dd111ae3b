/*
 * Hangs a scrolling list under a point and opens or closes it by vertical scale. The holder node
 * stands at that point with the list wholly below it, so scaling the holder folds the list up
 * against its top edge. The holder's scale doubles as the open flag, and the list can be refilled
 * in either state because setButtons leaves the holder alone.
 */
#include "scenes/lobby/PanelDropDown.h"

#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>

namespace {

// The open list hides what it hangs over (the boxes and the cost under it) between and through
// its buttons.
constexpr engine::Color4B kBacking{12, 36, 74, 255};

} // namespace

PanelDropDown PanelDropDown::build(engine::Node* parent, const engine::Vec2& top, const engine::Size& size, int z)
{
    PanelDropDown dropDown;
    dropDown.holder = engine::Node::create();
    dropDown.holder->setPosition(top);
    dropDown.holder->setCascadeOpacityEnabled(true);
    parent->addChild(dropDown.holder, z);
    dropDown.list = engine::ui::ScrollView::create();
    dropDown.list->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    dropDown.list->setScrollBarEnabled(false);
    dropDown.list->setBounceEnabled(false);
    dropDown.list->setContentSize(size);
    dropDown.list->setBackGroundColor(kBacking);
    // Half a width left and a full height down puts the middle of the list's top edge on the
    // holder's origin.
    dropDown.list->setPosition(-size.width / 2, -size.height);
    dropDown.holder->addChild(dropDown.list);
    dropDown.setOpen(false);
    return dropDown;
}

void PanelDropDown::setOpen(bool open) const
{
    holder->setScaleY(open ? 1 : 0);
    holder->setVisible(open);
}

bool PanelDropDown::isOpen() const { return holder->getScaleY() > 0; }

// The first button's height is the step for all of them, so the buttons should be equally high.
// Five of 60 points with `innerHeight` 200 need 300; with `lift` 0 they are centred at 264, 204
// and so on.
void PanelDropDown::setButtons(const std::vector<engine::ui::Button*>& buttons, float innerHeight, float lift) const
{
    list->removeAllChildren();
    const float width = list->getContentSize().width;
    const float buttonHeight = buttons.empty() ? 0 : buttons.front()->getContentSize().height;
    list->setInnerContainerSize({width, std::max(innerHeight, static_cast<float>(buttons.size()) * buttonHeight)});
    list->jumpToTop();
    // Read back from the list, so that the buttons follow the height it really took.
    const float inner = list->getInnerContainerSize().height;
    for (std::size_t k = 0; k < buttons.size(); ++k) {
        buttons[k]->setPosition(width / 2, inner - 6 - buttonHeight / 2 + lift - static_cast<float>(k) * buttonHeight);
        list->addChild(buttons[k]);
    }
}
