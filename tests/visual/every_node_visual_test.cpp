// One scene holding every kind of node the game draws besides plain sprites, offscreen at
// 360 x 640 and compared with its reference picture: an outlined Vietnamese TTF label, a
// bitmap-font label, a nine-slice box, an avatar clipped to a disc, radial and bar progress,
// a particle system, a skeleton mid-animation, and the widgets (button, image view, check box,
// slider, edit box, text, list, scroll and page views, layout, web view).

#include "support/Screenshot.h"

#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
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

namespace engine::testing {
namespace {

using ui::TextureResType;

class EveryNodeVisualTest : public OffscreenTest {
protected:
    EveryNodeVisualTest() : OffscreenTest(Size{360, 640}, Size{720, 1280}) {}

    template <typename T>
    T* place(T* node, float x, float y)
    {
        node->setPosition(x, y);
        scene->addChild(node);
        return node;
    }
};

TEST_F(EveryNodeVisualTest, SceneOfEveryNodeKindMatchesItsReference)
{
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames->addSpriteFramesWithFile("res/hd/sprites.plist"));
    ASSERT_TRUE(frames->addSpriteFramesWithFile("res/hd/lobby.plist"));
    ASSERT_TRUE(frames->addSpriteFramesWithFile("res/hd/canon.plist"));

    place(LayerColor::create(Color4B{12, 48, 96, 255}), 0, 0);

    // Text: outlined Vietnamese in the game's font, and the coin bitmap font.
    Label* title = place(Label::createWithTTF("Bắn cá vàng — Đồng ý", "fonts/iciel Cadena.ttf", 44), 360, 1220);
    title->setTextColor(Color4B{255, 220, 80, 255});
    title->enableOutline(Color4B{90, 40, 0, 255}, 3);
    place(Label::createWithBMFont("fonts/canon_coin.fnt", "+12500"), 180, 1140);
    place(Label::createWithBMFont("fonts/num_gun.fnt", "60"), 540, 1140);

    // A nine-slice box stretched far beyond its picture, corners intact.
    ui::Scale9Sprite* box = place(ui::Scale9Sprite::createWithSpriteFrameName("frame_button.png"), 360, 1040);
    box->setPreferredSize(Size{640, 90});

    // The default avatar clipped to a disc by a solid-circle stencil.
    DrawNode* disc = DrawNode::create();
    disc->drawSolidCircle(Vec2::ZERO, 70, 0, 48, Color4F::WHITE);
    ClippingNode* avatar = place(ClippingNode::create(disc), 110, 900);
    Sprite* face = Sprite::createWithSpriteFrameName("avatar_default.png");
    face->setScale(2.2f);
    avatar->addChild(face);

    // Radial cooldown pie at 65 % and the loading bar half full.
    ProgressTimer* pie = place(ProgressTimer::create(Sprite::createWithSpriteFrameName("item1.png")), 290, 900);
    pie->setType(ProgressTimer::Type::RADIAL);
    pie->setPercentage(65);
    pie->setScale(1.5f);
    place(Sprite::create("res/cross/n_loading_bar.png"), 540, 900)->setScale(0.55f);
    ProgressTimer* bar = place(ProgressTimer::create(Sprite::create("res/cross/n_loading_yellow.png")), 540, 900);
    bar->setType(ProgressTimer::Type::BAR);
    bar->setMidpoint(Vec2{0, 0.5f});
    bar->setBarChangeRate(Vec2{1, 0});
    bar->setPercentage(50);
    bar->setScale(0.55f);

    // Rising bubbles, seeded, after a second of emission.
    ParticleSystem* bubbles = place(ParticleSystem::create("particle_sys_blister.plist"), 120, 620);
    bubbles->setRandomSeed(7);
    bubbles->resetSystem();

    // The net skeleton part-way through its own animation.
    SkeletonAnimation* net = place(SkeletonAnimation::createWithJsonFile("res/hd/tronsang.json", "res/hd/tronsang.atlas"),
                                   360, 700);
    net->setAnimation(0, "tronsang", true);

    // Widgets.
    ui::Button* button = place(ui::Button::create("button3_normal.png", "button3_click.png", "", TextureResType::PLIST),
                               600, 700);
    button->setTitleText("ĐỒNG Ý");
    button->setTitleFontName("fonts/GROBOLD_0.TTF");
    button->setTitleFontSize(30);
    place(ui::ImageView::create("icon_gold.png", TextureResType::PLIST), 600, 600);
    ui::CheckBox* check = place(ui::CheckBox::create("check_box_up.png", "check_box_down.png", TextureResType::PLIST),
                                60, 470);
    check->setSelected(true);
    ui::Slider* slider = place(ui::Slider::create(), 300, 470);
    slider->loadBarTexture("bar_1.png", TextureResType::PLIST);
    slider->loadProgressBarTexture("bar_2.png", TextureResType::PLIST);
    slider->loadSlidBallTextures("sao.png", "", "", TextureResType::PLIST);
    slider->setPercent(70);
    ui::EditBox* edit = place(ui::EditBox::create(Size{300, 60}, "frame_button.png", TextureResType::PLIST), 560, 470);
    edit->setPlaceHolder("Tên đăng nhập");
    edit->setPlaceholderFontColor(Color3B::GRAY);

    ui::Text* text = place(ui::Text::create("Cá vàng bơi qua rạn san hô, ai bắn trúng sẽ được thưởng lớn.",
                                            "fonts/UVNNhanNang_R.TTF", 24),
                           200, 360);
    text->ignoreContentAdaptWithSize(false);
    text->setTextAreaSize(Size{340, 90});

    ui::ListView* list = place(ui::ListView::create(), 400, 250);
    list->setContentSize(Size{280, 180});
    list->setItemsMargin(8);
    for (const char* icon : {"icon_gem.png", "icon_naptien.png", "icon_tinnhan.png", "icon_caidat.png"})
        list->pushBackCustomItem(ui::ImageView::create(icon, TextureResType::PLIST));

    ui::ScrollView* scroll = place(ui::ScrollView::create(), 30, 40);
    scroll->setContentSize(Size{200, 160});
    scroll->setInnerContainerSize(Size{200, 400});
    ui::ImageView* inside = ui::ImageView::create("res/cross/fish.png");
    inside->setPosition(Vec2{100, 300});
    scroll->addChild(inside);

    ui::PageView* pages = place(ui::PageView::create(), 250, 40);
    pages->setContentSize(Size{200, 160});
    for (const char* picture : {"r1.png", "r2.png"}) {
        ui::Layout* page = ui::Layout::create();
        page->setContentSize(Size{200, 160});
        ui::ImageView* medal = ui::ImageView::create(picture, TextureResType::PLIST);
        medal->setPosition(Vec2{100, 80});
        page->addChild(medal);
        pages->addPage(page);
    }

    ui::WebView* web = place(ui::WebView::create(), 470, 40);
    web->setContentSize(Size{230, 160});
    web->loadHTMLString("<p>Luật đổi thưởng</p><p>1. Mỗi thẻ cần 10.000 vàng.</p>");

    RefPtr<Image> frame = capture(60);
    EXPECT_TRUE(matchesReference(*frame, "every_node"));
}

} // namespace
} // namespace engine::testing
