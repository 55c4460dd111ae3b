/*
 * Runs the loading screen frame by frame and checks its bar, the sheets it adds on the way, and
 * where it goes when full: to the login scene, or to a dialog when there is no network. The
 * fixture opens the screen and `fillTheBar` drives it; the tests of what follows step on from
 * there. The orbit tests need no scene: they hand JSON to the reader and watch the static
 * `Form::_forms`. That list outlives a test, so they measure growth from a size taken first.
 */
#include "scenes/loading/LoadingScreen.h"

#include "objects/Form.h"
#include "scenes/login/LoginScreen.h"
#include "ui/DialogFactory.h"

#include "support/GameSceneTest.h"

#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <map>

namespace engine::testing {
namespace {

class LoadingScreenTest : public SceneTest {
protected:
    LoadingScreen* open()
    {
        expectHttp(1); // the configuration request, refused
        return run(LoadingScreen::create());
    }

    // Steps until the bar is full; the percentage each sheet was added at.
    std::map<std::string, int> fillTheBar(LoadingScreen* screen, int& framesFromFirstStep)
    {
        const char* sheets[] = {"res/hd/fish_01.plist", "res/hd/fish_11.plist", "res/hd/lobby.plist",
                                "res/hd/canon.plist",   "res/hd/ingame.plist",  "res/hd/fish_12.plist",
                                "res/hd/fish_16.plist"};
        std::map<std::string, int> addedAt;
        // Starts at -1 so that the frame in which the screen first reports itself started counts
        // as 0.
        framesFromFirstStep = -1;
        // The cap of 400 frames ends the loop for a screen that never finishes, so a caller that
        // needs a full bar asserts `isFinished` afterwards.
        for (int frame = 0; frame < 400 && !screen->isFinished(); ++frame) {
            // A step starts at the progress the bar showed before its frame.
            const int before = static_cast<int>(screen->getProgress());
            step();
            if (!screen->isStarted()) continue;
            ++framesFromFirstStep;
            for (const char* sheet : sheets) {
                // Only the first sighting is kept: a sheet stays loaded in later frames, and
                // without the `count` check its percentage would be overwritten until the bar is
                // full.
                if (!addedAt.count(sheet) && SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(sheet)) {
                    addedAt[sheet] = before;
                }
            }
            const int percent = static_cast<int>(screen->getProgress());
            EXPECT_FLOAT_EQ(screen->getBar()->getPercentage(), static_cast<float>(percent));
            // Integer arithmetic: the marker runs from x = 106 at 0 percent to 614 at 100, and 1
            // percent gives 508 / 100 = 5, so 111.
            EXPECT_FLOAT_EQ(screen->getMarker()->getPositionX(), 360 - 254 + percent * 508 / 100);
        }
        return addedAt;
    }
};

TEST_F(LoadingScreenTest, FiveStepsLoadTheSheetsAtTheirPercentWhileTheBarFillsAPercentAFrame)
{
    LoadingScreen* screen = open();
    EXPECT_FALSE(screen->isStarted()) << "the steps wait 0.1 s";
    EXPECT_TRUE(SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded("res/hd/sprites.plist"));
    // Must be absent here, or `fillTheBar` would record it at 0 without a step having loaded it.
    EXPECT_FALSE(SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded("res/hd/fish_01.plist"));

    int frames = 0;
    const std::map<std::string, int> addedAt = fillTheBar(screen, frames);
    // Two sheets share the step at 0 and two the one at 60, so seven sheets come from five steps.
    // The whole map is compared: a sheet that never loads is missing from it and fails the test
    // just as a wrong percentage does.
    const std::map<std::string, int> expected{{"res/hd/fish_01.plist", 0}, {"res/hd/fish_11.plist", 0},
                                              {"res/hd/lobby.plist", 20},  {"res/hd/canon.plist", 38},
                                              {"res/hd/ingame.plist", 50}, {"res/hd/fish_12.plist", 60},
                                              {"res/hd/fish_16.plist", 60}};
    EXPECT_EQ(addedAt, expected);
    ASSERT_TRUE(screen->isFinished());
    EXPECT_GE(frames, 100) << "one percent a frame";
    EXPECT_FLOAT_EQ(screen->getBar()->getPercentage(), 100);
    EXPECT_EQ(screen->getStepsLeft(), 0u);
}

TEST_F(LoadingScreenTest, AFullBarFadesToTheLoginSceneAndLeavesTheSceneNameAsItIs)
{
    LoadingScreen* screen = open();
    int frames = 0;
    fillTheBar(screen, frames);
    ASSERT_TRUE(screen->isFinished());
    // The scene change is pinned between two frames: none after 29, exactly one after 31.
    step(29);
    EXPECT_TRUE(traced("scene").empty()) << "half a second after the bar is full";
    step(2);
    ASSERT_EQ(traced("scene").size(), 1u);
    EXPECT_STREQ(traced("scene")[0]["name"].GetString(), Config::LOGIN_SCENE);
    step(32); // the fade
    // A scene without children gives a null pointer here, and `dynamic_cast` of null is null, so
    // the check below fails instead of an element being read that is not there.
    Node* shown = director->getRunningScene()->getChildren().empty() ? nullptr
                                                                     : director->getRunningScene()->getChildren()[0];
    EXPECT_NE(dynamic_cast<LoginScreen*>(shown), nullptr);
    EXPECT_EQ(Config::SCENE_IDLE, Config::LOADING_SCENE);
}

TEST_F(LoadingScreenTest, WithoutANetworkTheBarEndsOnADialogThatRestartsLoading)
{
    DesktopPlatform::setOffline(true);
    LoadingScreen* screen = open();
    int frames = 0;
    fillTheBar(screen, frames);
    // Well past the 31 frames within which a screen with a network has changed scene, so an empty
    // scene trace means it stays.
    step(60);
    ASSERT_EQ(traced("dialog").size(), 1u);
    EXPECT_EQ(traced("dialog")[0]["title"].GetString(), text(ConstString::getInstance()->SettingNotification));
    EXPECT_EQ(traced("dialog")[0]["content"].GetString(), text(ConstString::getInstance()->NetworkError));
    EXPECT_TRUE(traced("scene").empty()) << "nothing moves on";

    expectHttp(2); // the next loading scene asks again
    tapNode(DialogFactory::kPositiveButtonName);
    ASSERT_EQ(traced("scene").size(), 1u);
    EXPECT_STREQ(traced("scene")[0]["name"].GetString(), Config::LOADING_SCENE);
    step(40);
    Node* shown = director->getRunningScene()->getChildren()[0];
    EXPECT_NE(dynamic_cast<LoadingScreen*>(shown), nullptr);
    // The type check alone would also pass with the first screen still up, so the pointers are
    // compared as well.
    EXPECT_NE(shown, screen);
}

TEST(LoadingScreenOrbit, ReadsEveryPathOfADocumentInOrderAndIgnoresWhatFollowsTheLastBrace)
{
    const std::size_t before = Form::_forms.size();
    const std::string document = R"({"CONTENT": [
        {"id": 7, "name": "arc", "points": [{"x": 1.5, "y": -2, "r": 30}, {"x": 3, "y": 4}]},
        {"id": 8, "name": "line", "points": []}
    ]} and whatever a proxy appended)";
    // The result counts paths, not points: the second path has an empty `points` and still counts.
    EXPECT_EQ(LoadingScreen::readFileFromConfig(document), 2);
    ASSERT_EQ(Form::_forms.size(), before + 2);
    // This reference is used only before the second read, which appends to the same container.
    const Form& arc = Form::_forms[before];
    EXPECT_EQ(arc.getId(), 7);
    EXPECT_EQ(arc.getName(), "arc");
    ASSERT_EQ(arc.getPoints().size(), 2u);
    EXPECT_FLOAT_EQ(arc.getPoints()[0].x, 1.5f);
    EXPECT_FLOAT_EQ(arc.getPoints()[0].y, -2);
    EXPECT_FLOAT_EQ(arc.getPoints()[0].r, 30);
    EXPECT_FLOAT_EQ(arc.getPoints()[1].r, 0) << "a point without r is not turned";
    EXPECT_EQ(Form::_forms[before + 1].getName(), "line");

    // A second read appends: the first paths keep their numbers.
    EXPECT_EQ(LoadingScreen::readFileFromConfig(document), 2);
    // Numbers start at 1 while the container starts at 0: with `before` = 4, number 5 is
    // `_forms[4]`.
    EXPECT_EQ(Form::byNumber(static_cast<int>(before) + 1), &Form::_forms[before]);
}

TEST(LoadingScreenOrbit, ADocumentThatDoesNotParseAddsNothing)
{
    const std::size_t before = Form::_forms.size();
    // The inputs fail in different ways: text that is no JSON, an array at the top, a `CONTENT`
    // that is a number or absent, and a list that breaks off after a complete entry. That entry
    // must not be kept either, which the size check after the loop shows.
    for (const char* document : {"", "not json", "[1, 2]", R"({"CONTENT": 5})", R"({"CONTENT": [{"id": 1}})",
                                 R"({"PATHS": []})", "\xff\xfe{}"}) {
        EXPECT_EQ(LoadingScreen::readFileFromConfig(document), 0) << document;
    }
    EXPECT_EQ(LoadingScreen::readFileFromConfig(R"({"CONTENT": )" + std::string(1000000, '[') + "}"), 0) << "too deep";
    EXPECT_EQ(Form::_forms.size(), before);
    EXPECT_EQ(LoadingScreen::readFile("no/such/orbit.json"), 0);
}

TEST(LoadingScreenOrbit, TheBuiltInFileHoldsPaths)
{
    // Only a lower bound, since the number of paths depends on the resource file.
    EXPECT_GT(LoadingScreen::readFile(LoadingScreen::kBuiltInOrbit), 0);
}

} // namespace
} // namespace engine::testing
