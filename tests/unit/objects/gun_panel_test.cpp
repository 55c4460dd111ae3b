/*
 * Exercises the fan of gun choices that opens from a seat's avatar, by tapping world points and
 * stepping frames. The fixture builds a seat, waits for its gun to slide in and reaches the
 * panel's entries by their ids; the tests then check where the entries stand, which gun each one
 * offers and what is sent to the server. A frame is a sixtieth of a second, so the step counts are
 * the animation times. Tapping an entry only asks for a gun; the change itself comes through
 * changeGunAction.
 */
#include "objects/TillGun.h"
#include "objects/UserNode.h"

#include "unit/objects/ObjectTestSupport.h"

#include <cmath>
#include <string>
#include <vector>

using engine::Vec2;

class GunPanelTest : public engine::testing::ObjectTest {
protected:
    // A playing seat with its gun in place.
    UserNode* seat(int number, bool isSelf, GunType gun = GUN_TYPE_1)
    {
        UserNode::Spec spec;
        spec.userName = "player" + std::to_string(number);
        spec.seat = number;
        spec.state = UserNode::PS_PLAYING;
        spec.gun = gun;
        spec.isSelf = isSelf;
        UserNode* node = UserNode::createUserNode(spec);
        scene->addChild(node, 18, 100 + number);
        // The gun slides in for a little over 77 frames before the seat plays, so 80 leaves it at
        // rest.
        step(80);
        return node;
    }

    // Entries are tagged 1 to 5 in the panel, and only a seat made with isSelf has them; on
    // another player's seat there is no child to return.
    static TillGun* entry(UserNode* node, int id) { return static_cast<TillGun*>(node->getPanel()->getChildByTag(id)); }

    // The world point of an entry's gun icon.
    static Vec2 iconAt(TillGun* entry)
    {
        engine::ui::Button* icon = entry->getfunGunIcon();
        // Converting from the icon's own space takes in the turned seat, the fan offset and the
        // entry's scale. Call this once the fan is out: an unopened entry has scale 0 and all its
        // points fall together.
        return icon->convertToWorldSpace(Vec2{icon->getContentSize().width / 2, icon->getContentSize().height / 2});
    }
};

TEST_F(GunPanelTest, TheFanLiesOnAQuarterCircleRoundTheGun)
{
    const float r = TillGun::kFanRadius;
    const float centre = TillGun::kFanCentre;
    const struct {
        int id;
        float degrees;
    } cases[] = {{1, 90}, {2, 67.5f}, {3, 45}, {4, 22.5f}, {5, 0}};
    for (const auto& c : cases) {
        const Vec2 p = TillGun::fanPosition(c.id);
        // Entry ids run from the top of the arc down, 22.5 degrees apart: id 2 stands at 90 - 22.5
        // = 67.5 degrees, about 1.178 radians.
        const float t = c.degrees * 0.017453292f;
        EXPECT_NEAR(p.x, centre + r * std::cos(t), 1e-3f) << c.id;
        EXPECT_NEAR(p.y, centre + r * std::sin(t), 1e-3f) << c.id;
    }
    // The loop takes the radius from the class, so it would pass with any value. These two pin it
    // at 261.3126, since entry 5 lies straight right of the centre and entry 1 straight above.
    EXPECT_NEAR(TillGun::fanPosition(5).x, centre + 261.3126f, 1e-3f);
    EXPECT_NEAR(TillGun::fanPosition(1).y, centre + 261.3126f, 1e-3f);
}

TEST_F(GunPanelTest, EverySeatsFanLiesInsideTheWindow)
{
    for (int number = 0; number < 4; ++number) {
        UserNode* node = seat(number, true);
        const engine::Size avatar = node->getAvatarButton()->getContentSize();
        // The avatar's centre is converted to the world because each seat sits in another corner
        // and is turned differently.
        finger.tap(node->getAvatarButton()->convertToWorldSpace(Vec2{avatar.width / 2, avatar.height / 2}));
        step(40);
        for (int id = 1; id <= 5; ++id) {
            for (engine::Node* part : {static_cast<engine::Node*>(entry(node, id)->getfunTill()),
                                       static_cast<engine::Node*>(entry(node, id)->getfunGunLabel())}) {
                const engine::Size size = part->getContentSize();
                // A turned seat makes a different corner the outermost one, so all four are
                // tested. The window is a plain rectangle, so a part whose corners are inside is
                // inside altogether.
                for (const Vec2& corner : {Vec2::ZERO, Vec2{size.width, 0}, Vec2{0, size.height}, Vec2{size.width, size.height}}) {
                    const Vec2 p = part->convertToWorldSpace(corner);
                    EXPECT_TRUE(p.x >= 0 && p.x <= 720 && p.y >= 0 && p.y <= 1280)
                        << "seat " << number << " entry " << id << ": " << p.x << ", " << p.y;
                }
            }
        }
        node->removeFromParent();
    }
}

TEST_F(GunPanelTest, AnEntryStartsHiddenWithItsPanelIconAndLabel)
{
    TillGun* till = TillGun::createTillGun(3);
    scene->addChild(till);
    EXPECT_FALSE(till->isVisible());
    EXPECT_EQ(till->getfunIdGun(), 3);
    // 0 stands until an opened panel gives the entry a gun to offer.
    EXPECT_EQ(till->getfunIdClick(), 0);
    EXPECT_EQ(till->getfunTill()->getAnchorPoint(), (Vec2{1, 0}));
    EXPECT_FLOAT_EQ(till->getfunGunIcon()->getRotation(), -45);
    EXPECT_EQ(till->getfunGunLabel()->getString(), "02");
    EXPECT_EQ(till->getfunGunLabel()->getPosition() - till->panelCentre(), (Vec2{-50, -50}));
    // The panel is centred on the entry, and the icon on the panel.
    const engine::Rect panel = till->getfunTill()->getBoundingBox();
    EXPECT_FLOAT_EQ(panel.getMidX(), 0);
    EXPECT_FLOAT_EQ(panel.getMidY(), 0);
    EXPECT_EQ(till->getfunGunIcon()->getPosition(), till->panelCentre());
}

TEST_F(GunPanelTest, OnlyTheOwnSeatHasAPanel)
{
    EXPECT_EQ(seat(0, true)->getPanel()->getChildrenCount(), 5u);
    EXPECT_EQ(seat(1, false)->getPanel()->getChildrenCount(), 0u);
}

// The label's turn cancels the seat's, so a seat at -90 degrees has labels at 90 and the figures
// read upright. Only seat 2 gives its first entry an offset of its own.
TEST_F(GunPanelTest, EachSeatTurnsAndPlacesTheCostLabels)
{
    const struct {
        int seat;
        Vec2 first, others;
    } cases[] = {
        {0, {-50, -50}, {-50, -50}},
        {1, {-50, -10}, {-50, -10}},
        {2, {-10, -20}, {-20, -20}},
        {3, {-20, -50}, {-20, -50}},
    };
    for (const auto& c : cases) {
        UserNode* node = seat(c.seat, true);
        for (int id = 1; id <= 5; ++id) {
            TillGun* e = entry(node, id);
            EXPECT_FLOAT_EQ(e->getfunGunLabel()->getRotation(), -node->getRotation()) << c.seat;
            EXPECT_EQ(e->getfunGunLabel()->getPosition() - e->panelCentre(), id == 1 ? c.first : c.others)
                << c.seat << " entry " << id;
            EXPECT_FLOAT_EQ(e->getScale(), 0);
        }
    }
}

TEST_F(GunPanelTest, TheOwnAvatarOpensTheFanWithTheOtherFiveGuns)
{
    UserNode* node = seat(0, true);
    std::vector<bool> told;
    node->setOnGunFanChanged([&told](bool open) { told.push_back(open); });
    finger.down(Vec2{50, 50});
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"res/effect/change_gun.mp3"});
    step(6);
    EXPECT_NEAR(node->getAvatarButton()->getScale(), 0.9f, 1e-3f) << "pressed";
    finger.up(Vec2{50, 50});

    const char* labels[] = {"04", "08", "15", "30", "60"};
    const char* icons[] = {"choice_gun8.png", "choice_gun9.png", "choice_gun10.png", "choice_gun11.png",
                           "choice_gun12.png"};
    for (int id = 1; id <= 5; ++id) {
        TillGun* e = entry(node, id);
        EXPECT_TRUE(e->isVisible()) << id;
        // Guns are numbered 1 to 6 and the seat's own is left out. It holds gun 1 here, so entry 1
        // offers gun 2 and entry 5 offers gun 6.
        EXPECT_EQ(e->getfunIdClick(), id + 1) << id;
        EXPECT_EQ(e->getfunGunLabel()->getString(), labels[id - 1]) << id;
        EXPECT_TRUE(e->getfunGunIcon()->getRendererNormal()->getSpriteFrame() ==
                    engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(icons[id - 1]))
            << id;
    }
    step(18);
    EXPECT_EQ(entry(node, 1)->getPosition(), TillGun::fanPosition(1)) << "entry 1 arrives after 0.3 s";
    EXPECT_NE(entry(node, 5)->getPosition(), TillGun::fanPosition(5));
    // getGMuster is true while the panel counts as closed and turns false when the opening has
    // finished.
    EXPECT_TRUE(node->getGMuster()) << "the panel counts as open after 0.5 s";
    step(12);
    EXPECT_EQ(entry(node, 5)->getPosition(), TillGun::fanPosition(5)) << "entry 5 arrives after 0.5 s";
    EXPECT_FLOAT_EQ(entry(node, 5)->getScale(), 1.0f);
    EXPECT_FALSE(node->getGMuster());
    EXPECT_TRUE(node->isGunFanOpen());
    EXPECT_FLOAT_EQ(node->getAvatarButton()->getScale(), 1.0f);

    // A second tap closes it.
    finger.tap(Vec2{50, 50});
    // Closing takes 0.4 s: the flag is still false after 23 frames and true after the 24th.
    step(23);
    EXPECT_FALSE(node->getGMuster());
    step(1);
    EXPECT_TRUE(node->getGMuster());
    EXPECT_FALSE(node->isGunFanOpen());
    EXPECT_EQ(told, (std::vector<bool>{true, false})) << "the room hears the fan come out and go back";
    step(10);
    for (int id = 1; id <= 5; ++id) {
        EXPECT_FALSE(entry(node, id)->isVisible()) << id;
        EXPECT_EQ(entry(node, id)->getPosition(), Vec2::ZERO) << id;
    }
    EXPECT_TRUE(sent().empty()) << "opening and closing the panel asks the server nothing";
}

TEST_F(GunPanelTest, TheFanOfTheBiggestGunOffersTheFiveSmallerOnes)
{
    UserNode* node = seat(0, true, GUN_TYPE_60);
    finger.tap(Vec2{50, 50});
    for (int id = 1; id <= 5; ++id) EXPECT_EQ(entry(node, id)->getfunIdClick(), id) << id;
    EXPECT_EQ(entry(node, 4)->getfunGunLabel()->getString(), "15");
}

TEST_F(GunPanelTest, AGunOutsideTheTableOffersNoEntries)
{
    UserNode* node = seat(0, true, static_cast<GunType>(3));
    finger.tap(Vec2{50, 50});
    for (int id = 1; id <= 5; ++id) EXPECT_FALSE(entry(node, id)->isVisible()) << id;
    step(31);
    EXPECT_FALSE(node->getGMuster()) << "the panel still counts as open";
}

TEST_F(GunPanelTest, TappingAnEntryAsksForThatGun)
{
    UserNode* node = seat(0, true, GUN_TYPE_8);
    finger.tap(Vec2{50, 50});
    step(31);
    TillGun* fourth = entry(node, 4);
    // GUN_TYPE_8 is number 3, so the entries offer 1, 2, 4, 5 and 6, and the fourth is number 5.
    ASSERT_EQ(fourth->getfunIdClick(), 5);
    finger.down(iconAt(fourth));
    EXPECT_TRUE(sent().empty()) << "the request leaves when the finger lifts";
    finger.up(iconAt(fourth));
    auto requests = sent();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].command, "change_gun");
    EXPECT_EQ(requests[0].body["gun_id"].GetInt(), 5);
    EXPECT_EQ(node->getGType(), GUN_TYPE_8) << "the gun changes only when the server confirms it";

    // Plays the part of the server's confirmation, which is what changes the gun.
    node->changeGunAction(5);
    step(25);
    for (int id = 1; id <= 5; ++id) EXPECT_FALSE(entry(node, id)->isVisible()) << "a confirmed change closes the fan";
}

TEST_F(GunPanelTest, AnotherPlayersAvatarAsksForTheirStatisticsOnce)
{
    seat(2, false);
    const Vec2 avatar{670, 1230};
    finger.tap(avatar);
    auto requests = sent();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].command, "room.lobbyHandler.get_user_statistic");
    EXPECT_STREQ(requests[0].body["name"].GetString(), "player2");
    EXPECT_TRUE(Config::GET_STATISTIC);

    // GET_STATISTIC is shared state outside the seat and was set by the first tap; it holds
    // further requests back until something clears it.
    finger.tap(avatar);
    // The list from sent() keeps earlier requests, so the count stays at 1 here and reaches 2
    // after the next tap that gets through.
    EXPECT_EQ(sent().size(), 1u) << "nothing more while an answer is awaited";
    Config::GET_STATISTIC = false; // the statistics card was closed
    finger.tap(avatar);
    EXPECT_EQ(sent().size(), 2u);
}

TEST_F(GunPanelTest, ACancelledPressSendsNothing)
{
    UserNode* node = seat(1, false);
    finger.down(Vec2{670, 50});
    step(6);
    finger.cancel();
    step(6);
    EXPECT_FLOAT_EQ(node->getAvatarButton()->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(node->getAvatarClip()->getScale(), 1.0f);
    EXPECT_TRUE(sent().empty());
}
