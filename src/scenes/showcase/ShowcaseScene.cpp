/*
 * Lays out one 720 by 1280 screen that exercises the engine's labels, clipping, progress timers,
 * particles, skeleton, actions, widgets and web view side by side. createShowcaseLayer() loads the
 * shared sprite sheets first, then calls one helper per group; each helper adds its nodes straight
 * to the layer at fixed coordinates. Nodes are added back to front, so the order of the calls
 * decides what covers what. The music starts and stops with the layer's enter and exit callbacks,
 * and the check box and slider act on that same music through the shared AudioEngine.
 */
#include "scenes/showcase/ShowcaseScene.h"

#include "ui/Toast.h"

#include "engine/Director.h"
#include "engine/action/Animate.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/scene/Animation.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/WebView.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace engine;
using ui::TextureResType;

namespace {

constexpr const char* kMusic = "res/theme/menu.mp3";
constexpr const char* kClick = "res/effect/click.mp3";
constexpr int kFishFrames = 16;

// Positions a node in its parent's coordinates, adds it and returns it with its own type, so a
// caller can create, place and go on configuring it in one expression. The parent keeps the node
// alive; the returned pointer is only borrowed.
template <typename T>
T* place(Node* parent, T* node, float x, float y)
{
    node->setPosition(x, y);
    parent->addChild(node);
    return node;
}

std::string volumeCaption(int percent)
{
    // Accented letters take two or three bytes each in UTF-8, so the buffer needs more room than
    // the caption has letters. snprintf would cut a longer text rather than overrun it.
    char text[48];
    std::snprintf(text, sizeof text, "Âm lượng nhạc: %d%%", percent);
    return text;
}

// The clown fish's swim cycle, back and forth through the nine-slice box.
void addSwimmingFish(Node* parent)
{
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    // The sheet must be in the cache before the loop looks its frames up by name.
    frames->addSpriteFramesWithFile("res/hd/fish_01.plist");
    std::vector<SpriteFrame*> cycle;
    for (int i = 0; i < kFishFrames; ++i) {
        char name[40];
        std::snprintf(name, sizeof name, "fish1_caNemo_%05d.png", i);
        // Names carry a five-digit index from 0 to 15, so i = 7 asks for fish1_caNemo_00007.png. A
        // frame that isn't found is left out, which shortens the cycle.
        if (SpriteFrame* frame = frames->getSpriteFrameByName(name)) cycle.push_back(frame);
    }
    Sprite* fish = place(parent, Sprite::createWithSpriteFrameName("fish1_caNemo_00000.png"), 120, 1040);
    if (cycle.empty()) return;
    // Runs alongside the movement below: this action changes the picture, the other the position.
    // Sixteen frames at 1/15 s make a cycle of about 1.07 s.
    fish->runAction(RepeatForever::create(Animate::create(Animation::createWithSpriteFrames(cycle, 1 / 15.f))));
    // The fish goes from x = 120 to 600 in 4 s, flips, returns in 4 s and flips back. The two
    // moves cancel out, so repeating the sequence never makes it drift.
    fish->runAction(RepeatForever::create(Sequence::create(MoveBy::create(4, Vec2{480, 0}), FlipX::create(true),
                                                           MoveBy::create(4, Vec2{-480, 0}), FlipX::create(false))));
}

void addText(Node* layer)
{
    // Outlined Vietnamese in the game's font, and both bitmap fonts.
    Label* title = place(layer, Label::createWithTTF("Bắn cá vàng — Đồng ý", "fonts/iciel Cadena.ttf", 44), 360, 1220);
    title->setTextColor(Color4B{255, 220, 80, 255});
    title->enableOutline(Color4B{90, 40, 0, 255}, 3);
    place(layer, Label::createWithBMFont("fonts/canon_coin.fnt", "+12500"), 180, 1140);
    place(layer, Label::createWithBMFont("fonts/num_gun.fnt", "60"), 540, 1140);

    // A nine-slice box stretched far beyond its picture, corners intact.
    ui::Scale9Sprite* box = place(layer, ui::Scale9Sprite::createWithSpriteFrameName("frame_button.png"), 360, 1040);
    // Centred on x = 360, a width of 640 spans 40 to 680 and leaves a margin of 40 on both sides
    // of the 720-wide layer.
    box->setPreferredSize(Size{640, 90});
}

void addClippingAndProgress(Node* layer)
{
    // The default avatar clipped to a disc by a solid-circle stencil.
    DrawNode* disc = DrawNode::create();
    // Only the shape matters here, as a stencil masks the content and is not drawn itself. The
    // circle has radius 70 and 48 segments, around the clipping node's origin.
    disc->drawSolidCircle(Vec2::ZERO, 70, 0, 48, Color4F::WHITE);
    ClippingNode* avatar = place(layer, ClippingNode::create(disc), 110, 900);
    Sprite* face = Sprite::createWithSpriteFrameName("avatar_default.png");
    face->setScale(2.2f);
    // With no position set, the face sits on the clipping node's origin, which is also the disc's
    // centre.
    avatar->addChild(face);

    // Radial cooldown pie at 65 % and the loading bar half full.
    ProgressTimer* pie = place(layer, ProgressTimer::create(Sprite::createWithSpriteFrameName("item1.png")), 290, 900);
    pie->setType(ProgressTimer::Type::RADIAL);
    pie->setPercentage(65);
    pie->setScale(1.5f);
    // The empty track goes in first, and the yellow fill follows at the same position and scale so
    // that it covers the track exactly.
    place(layer, Sprite::create("res/cross/n_loading_bar.png"), 540, 900)->setScale(0.55f);
    ProgressTimer* bar = place(layer, ProgressTimer::create(Sprite::create("res/cross/n_loading_yellow.png")), 540, 900);
    bar->setType(ProgressTimer::Type::BAR);
    // A midpoint at x = 0 anchors the fill at its left edge, and the change rate below lets only
    // the width vary. At 50 percent the left half shows at full height.
    bar->setMidpoint(Vec2{0, 0.5f});
    bar->setBarChangeRate(Vec2{1, 0});
    bar->setPercentage(50);
    bar->setScale(0.55f);
}

void addEffects(Node* layer)
{
    // Rising bubbles, seeded so every run draws the same.
    ParticleSystem* bubbles = place(layer, ParticleSystem::create("particle_sys_blister.plist"), 120, 620);
    bubbles->setRandomSeed(7);
    // Restarts the emission after the seed is set, so the particles shown come from the seeded
    // sequence.
    bubbles->resetSystem();

    // The net skeleton looping its own animation.
    SkeletonAnimation* net =
        place(layer, SkeletonAnimation::createWithJsonFile("res/hd/tronsang.json", "res/hd/tronsang.atlas"), 360, 700);
    net->setAnimation(0, "tronsang", true);
}

void addControls(Node* layer)
{
    ui::Button* button =
        place(layer, ui::Button::create("button3_normal.png", "button3_click.png", "", TextureResType::PLIST), 600, 700);
    button->setTitleText("ĐỒNG Ý");
    button->setTitleFontName("fonts/GROBOLD_0.TTF");
    button->setTitleFontSize(30);
    button->addClickEventListener([](Ref*) {
        AudioEngine::getInstance()->playEffect(kClick);
        Toast::getInstance()->toast("Bạn vừa bấm Đồng ý");
    });
    place(layer, ui::ImageView::create("icon_gold.png", TextureResType::PLIST), 600, 600);

    // The check box plays and pauses the music; the slider sets its volume.
    ui::CheckBox* music =
        place(layer, ui::CheckBox::create("check_box_up.png", "check_box_down.png", TextureResType::PLIST), 60, 470);
    // Starts ticked to match the music, which the layer's enter callback starts. Pausing rather
    // than stopping lets a new tick resume where the music left off.
    music->setSelected(true);
    music->addEventListener([](Ref*, ui::CheckBox::EventType type) {
        AudioEngine* audio = AudioEngine::getInstance();
        if (type == ui::CheckBox::EventType::SELECTED) audio->resumeBackgroundMusic();
        else audio->pauseBackgroundMusic();
    });
    ui::Slider* volume = place(layer, ui::Slider::create(), 300, 470);
    volume->loadBarTexture("bar_1.png", TextureResType::PLIST);
    volume->loadProgressBarTexture("bar_2.png", TextureResType::PLIST);
    volume->loadSlidBallTextures("sao.png", "", "", TextureResType::PLIST);
    // The slider, the volume and the caption are each set to 70 by hand, because the listener that
    // keeps them together is added only afterwards. Change all three together.
    volume->setPercent(70);
    AudioEngine::getInstance()->setBackgroundMusicVolume(0.7f);
    Label* caption = place(layer, Label::createWithTTF(volumeCaption(70), "fonts/UVNNhanNang_R.TTF", 22), 300, 520);
    // The caption is captured as a plain pointer. That holds because the slider and the caption
    // are children of the same layer.
    volume->addEventListener([caption](Ref* sender, ui::Slider::EventType) {
        const int percent = static_cast<ui::Slider*>(sender)->getPercent();
        caption->setString(volumeCaption(percent));
        // The slider counts in whole percent and the engine takes a fraction: 35 becomes 0.35.
        AudioEngine::getInstance()->setBackgroundMusicVolume(percent / 100.f);
    });

    ui::EditBox* name = place(layer, ui::EditBox::create(Size{300, 60}, "frame_button.png", TextureResType::PLIST), 560,
                              470);
    name->setPlaceHolder("Tên đăng nhập");
    name->setPlaceholderFontColor(Color3B::GRAY);
    name->setMaxLength(16);
}

void addPanels(Node* layer)
{
    ui::Text* text = place(layer,
                           ui::Text::create("Cá vàng bơi qua rạn san hô, ai bắn trúng sẽ được thưởng lớn.",
                                            "fonts/UVNNhanNang_R.TTF", 24),
                           200, 360);
    // The fixed area below takes effect only once the text stops sizing itself to its content;
    // then the sentence wraps within 340 by 90.
    text->ignoreContentAdaptWithSize(false);
    text->setTextAreaSize(Size{340, 90});

    ui::ListView* list = place(layer, ui::ListView::create(), 400, 250);
    list->setContentSize(Size{280, 180});
    list->setItemsMargin(8);
    for (const char* icon : {"icon_gem.png", "icon_naptien.png", "icon_tinnhan.png", "icon_caidat.png"})
        list->pushBackCustomItem(ui::ImageView::create(icon, TextureResType::PLIST));

    ui::ScrollView* scroll = place(layer, ui::ScrollView::create(), 30, 40);
    scroll->setContentSize(Size{200, 160});
    // The content is 400 high behind a window of 160, which leaves 240 to scroll. The picture's
    // position is in this inner area, so y = 300 puts it in the upper part.
    scroll->setInnerContainerSize(Size{200, 400});
    ui::ImageView* inside = ui::ImageView::create("res/cross/fish.png");
    inside->setPosition(Vec2{100, 300});
    scroll->addChild(inside);

    ui::PageView* pages = place(layer, ui::PageView::create(), 250, 40);
    pages->setContentSize(Size{200, 160});
    for (const char* picture : {"r1.png", "r2.png"}) {
        ui::Layout* page = ui::Layout::create();
        // Each page is as large as the page view, so one fills it at a time, and the medal at
        // (100, 80) is in its middle.
        page->setContentSize(Size{200, 160});
        ui::ImageView* medal = ui::ImageView::create(picture, TextureResType::PLIST);
        medal->setPosition(Vec2{100, 80});
        page->addChild(medal);
        pages->addPage(page);
    }

    // The bottom row runs from 30 to 230, 250 to 450 and 470 to 700, with gaps of 20 between the
    // three views.
    ui::WebView* web = place(layer, ui::WebView::create(), 470, 40);
    web->setAnchorPoint(Vec2{0, 0}); // by its lower-left corner, as its neighbours
    web->setContentSize(Size{230, 160});
    web->loadHTMLString("<body style=\"font-size: 16px\"><h3>Luật đổi thưởng</h3>"
                        "<ul><li>Mỗi thẻ cần <b>10.000</b> vàng.</li><li>Đổi tối đa 5 thẻ.</li></ul></body>");
}

} // namespace

Layer* createShowcaseLayer()
{
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    // These sheets come before the helpers, which create sprites and widgets from their frames by
    // name.
    for (const char* sheet : {"res/hd/sprites.plist", "res/hd/lobby.plist", "res/hd/canon.plist"})
        frames->addSpriteFramesWithFile(sheet);

    Layer* layer = Layer::create();
    layer->setContentSize(Size{720, 1280});
    // Added first so that it lies behind everything the helpers add.
    place(layer, LayerColor::create(Color4B{12, 48, 96, 255}, 720, 1280), 0, 0);
    // The text group comes before the fish because it holds the nine-slice box at y = 1040; the
    // fish, added later at the same height, swims in front of it.
    addText(layer);
    addSwimmingFish(layer);
    addClippingAndProgress(layer);
    addEffects(layer);
    addControls(layer);
    addPanels(layer);
    // Gives the shared Toast this layer, which the button's click handler relies on when it shows
    // its message.
    Toast::getInstance()->initToast(layer, 10);

    // Tied to entering rather than building, so a layer that is created but not yet on stage stays
    // silent. The music loops until the exit callback stops it.
    layer->setOnEnterCallback([] { AudioEngine::getInstance()->playBackgroundMusic(kMusic, true); });
    layer->setOnExitCallback([] { AudioEngine::getInstance()->stopBackgroundMusic(true); });
    auto* keys = EventListenerKeyboard::create();
    // Acts on release, and the back key ends the whole application, as this screen has no other to
    // return to.
    keys->onKeyReleased = [](EventKeyboard::KeyCode code, Event*) {
        if (code == EventKeyboard::KeyCode::KEY_BACK) Director::getInstance()->end();
    };
    // Scene-graph priority binds the listener to the layer, so it goes away with the layer and
    // needs no removal of its own.
    Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, layer);
    return layer;
}

// Only assembles the scene; the music begins when the caller puts it on stage and the layer is
// entered.
Scene* createShowcaseScene()
{
    Scene* scene = Scene::create();
    scene->addChild(createShowcaseLayer());
    return scene;
}
