/*
 * Sizes and centres the picture from the window as it is at the call, and returns it without a
 * parent, so the caller adds it to a node.
 */
#include "ui/TouchShield.h"

#include "engine/Director.h"
#include "engine/ui/ImageView.h"

engine::ui::ImageView* createTouchShield()
{
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::ui::ImageView* shield = engine::ui::ImageView::create("marquee.png");
    shield->setScale9Enabled(true);
    shield->setContentSize(window);
    shield->setPosition(window.width / 2, window.height / 2);
    shield->setTouchEnabled(true);
    shield->setSwallowTouches(true);
    return shield;
}
