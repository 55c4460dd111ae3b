#include "scenes/ScreenBackground.h"

#include "engine/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

// Dim enough to read as outside the game, bright enough to read as its background.
constexpr float kMarginBrightness = 0.4f;

} // namespace

engine::Sprite* addScreenBackground(engine::Node* layer, const std::string& picture)
{
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Sprite* background = engine::Sprite::create(picture);
    background->setPosition(visible.width * 0.5f, visible.height * 0.5f);
    const float pictureHeight = background->getContentSize().height;
    if (pictureHeight > 0) background->setScaleY(visible.height / pictureHeight);
    layer->addChild(background);
    continueIntoMargin(background, picture);
    return background;
}

void continueIntoMargin(engine::Node* node, const std::string& picture)
{
    // A child of its own tells the scene, so the node's own enter callback stays free.
    engine::Node* teller = engine::Node::create();
    teller->setOnEnterCallback([teller, picture] {
        engine::Node* root = teller;
        while (root->getParent()) root = root->getParent();
        auto* scene = dynamic_cast<engine::Scene*>(root);
        if (!scene) return;
        engine::Backdrop backdrop;
        backdrop.picture = engine::TextureCache::getInstance()->addImage(picture);
        backdrop.brightness = kMarginBrightness;
        scene->setBackdrop(backdrop);
    });
    node->addChild(teller);
}
