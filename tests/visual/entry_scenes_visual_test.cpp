// The screens before the lobby, offscreen at 360 x 640, compared with their reference pictures:
// the loading scene with its bar part way, the login scene's start menu, its login form and its
// registration form, every text in Vietnamese from the game's text table.

#include "scenes/loading/LoadingScreen.h"
#include "scenes/login/LoginScreen.h"

#include "support/GameSceneTest.h"
#include "support/Screenshot.h"

namespace engine::testing {
namespace {

class EntryScenesVisualTest : public GameSceneTest<OffscreenTest> {
protected:
    EntryScenesVisualTest() : GameSceneTest<OffscreenTest>(Size{360, 640}, Size{720, 1280}) {}
};

TEST_F(EntryScenesVisualTest, TheLoadingSceneWithItsBarPartWayMatchesItsReference)
{
    expectHttp(1);
    LoadingScreen* screen = run(LoadingScreen::create());
    step(60);
    EXPECT_GT(screen->getProgress(), 40);
    EXPECT_LT(screen->getProgress(), 70);
    EXPECT_TRUE(matchesReference(*capture(), "loading_scene"));
}

TEST_F(EntryScenesVisualTest, TheLoginMenuMatchesItsReference)
{
    run(LoginScreen::create());
    EXPECT_TRUE(matchesReference(*capture(30), "login_menu"));
}

TEST_F(EntryScenesVisualTest, TheLoginFormMatchesItsReference)
{
    StoredSettings::setSavePass(true);
    StoredSettings::setUsername("Minh Anh");
    StoredSettings::setPass("mat-khau-7");
    run(LoginScreen::create());
    tapNode("menu_login");
    EXPECT_TRUE(matchesReference(*capture(30), "login_form"));
}

TEST_F(EntryScenesVisualTest, TheRegistrationFormMatchesItsReference)
{
    run(LoginScreen::create());
    tapNode("menu_register");
    EXPECT_TRUE(matchesReference(*capture(30), "register_form"));
}

} // namespace
} // namespace engine::testing
