#include "scenes/lobby/TextPage.h"

#include "engine/scene/Label.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>

namespace {

constexpr const char* kFont = "fonts/iciel Cadena.ttf";
// The page reaches this far over the box, so that the marks over a first line of Vietnamese
// capitals ("Ể", "Ở") are not clipped.
constexpr float kMarksRoom = 12;

} // namespace

TextPage TextPage::build(engine::Node* parent, const engine::Vec2& corner, const engine::Size& box,
                         const std::string& text, float fontSize)
{
    using engine::ui::ScrollView;
    TextPage built;
    built.page = ScrollView::create();
    built.page->setDirection(ScrollView::Direction::VERTICAL);
    built.page->setBounceEnabled(true);
    built.page->setScrollBarEnabled(false);
    built.page->setContentSize({box.width, box.height + kMarksRoom});
    built.page->setPosition(corner);
    parent->addChild(built.page);

    built.text = engine::Label::createWithTTF(text, kFont, fontSize);
    built.text->setMaxLineWidth(box.width);
    built.text->setAnchorPoint({0, 1});
    const float height = std::max(built.text->getContentSize().height, box.height) + kMarksRoom;
    built.page->setInnerContainerSize({box.width, height});
    built.page->jumpToTop();
    built.text->setPosition(0, height - kMarksRoom);
    built.page->addChild(built.text);
    return built;
}
