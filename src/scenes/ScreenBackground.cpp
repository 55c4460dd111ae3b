/*
 * Puts a picture at the centre of the visible area and stretches only its height.
 */
#include "scenes/ScreenBackground.h"

#include "engine/Director.h"
#include "engine/scene/Sprite.h"

engine::Sprite* addScreenBackground(engine::Node* layer, const std::string& picture)
{
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Sprite* background = engine::Sprite::create(picture);
    background->setPosition(visible.width * 0.5f, visible.height * 0.5f);
    const float pictureHeight = background->getContentSize().height;
    // A 1280-point picture in a visible height of 1600 gets 1.25; a height of 0 would divide by
    // zero.
    if (pictureHeight > 0) background->setScaleY(visible.height / pictureHeight);
    layer->addChild(background);
    return background;
}
