// The login screen's Facebook login with the Java side answering: the answer comes from Java's
// FacebookBridge through JavaCpp.voidMapCallback, and the login goes on to the development
// server and the lobby.

#include "JavaSide.h"

#include "net/ConnectorConstant.h"
#include "platform/android/JavaClasses.h"
#include "scenes/login/LoginScreen.h"
#include "state/Config.h"
#include "state/Info.h"
#include "utils/Utils.h"
#include "web/CrossPromotion.h"

#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "support/DevServer.h"
#include "support/GameSceneTest.h"

#include <gtest/gtest.h>

#include <memory>

using jvmtest::Texts;

namespace engine::testing {
namespace {

void answerLoginWith(const Texts& keys, const Texts& values)
{
    JNIEnv* env = jvmtest::env();
    jvmtest::Local<jobjectArray> javaKeys(env, jvmtest::newStrings(env, keys));
    jvmtest::Local<jobjectArray> javaValues(env, jvmtest::newStrings(env, values));
    jvmtest::callVoid(JavaClasses::application("FacebookBridge"), "answerLoginWith",
                      "([Ljava/lang/String;[Ljava/lang/String;)V", javaKeys.get(), javaValues.get());
}

class FacebookLoginFlowTest : public SceneTest {
protected:
    void TearDown() override
    {
        answerLoginWith(Texts{"result"}, Texts{"cancel"});
        SceneTest::TearDown();
    }

    // The lobby asks for the player's picture as it opens, and keeps its avatar sprite until the
    // download has been told (here it fails: nothing serves the address). Asking for the same
    // picture joins that download, whose callers are told in one frame, so once this caller has
    // been told the lobby's sprite has been let go too.
    void waitForTheAvatar(const std::string& address)
    {
        bool told = false;
        crosspromotion::loadImage(address, [&told](bool, const std::string&) { told = true; }, true,
                                  Utils::kAvatarFolder, true, nullptr);
        ASSERT_TRUE(stepUntil([&told] { return told; }));
    }

    // The login screen's form, its Facebook button pressed.
    LoginScreen* pressFacebook()
    {
        LoginScreen* screen = run(LoginScreen::create());
        tapNode("menu_login");
        tapNode("login_facebook");
        return screen;
    }
};

} // namespace

TEST_F(FacebookLoginFlowTest, AFacebookPlayerLogsInAndReachesTheLobby)
{
    DevServer server;
    ConnectorConstant::GATE_PORT = server.gatePort;
    answerLoginWith(Texts{"result", "id", "name", "first_name", "last_name", "avatar", "access_token"},
                    Texts{"success", "100004213", "Trần Cá", "Cá", "Trần", "http://127.0.0.1/avatar.png", "EAAB"});
    pressFacebook();
    ASSERT_TRUE(stepUntil([] { return Config::SCENE_IDLE == Config::LOBBY_SCENE; }));

    EXPECT_EQ(Info::LOGIN_TYPE, 1);
    EXPECT_EQ(Info::USER_NAME, "100004213");
    EXPECT_EQ(Info::NAME_DISPLAY, "Trần Cá");
    EXPECT_EQ(Info::URL_AVATAR, "http://127.0.0.1/avatar.png");
    const auto sent = traced("send");
    ASSERT_FALSE(sent.empty());
    const auto& login = sent.back()["body"];
    EXPECT_EQ(sent.back()["route"].GetString(), ConnectorConstant::CONNECTOR_LOGIN);
    EXPECT_STREQ(login["name"].GetString(), "100004213");
    EXPECT_STREQ(login["title"].GetString(), "Trần Cá");
    EXPECT_STREQ(login["avatar"].GetString(), "http://127.0.0.1/avatar.png");
    EXPECT_EQ(login["login_type"].GetInt(), 1);
    waitForTheAvatar(Info::URL_AVATAR);
}

TEST_F(FacebookLoginFlowTest, ACancelledFacebookLoginSaysSoAndSendsNothing)
{
    LoginScreen* screen = pressFacebook();
    ASSERT_TRUE(stepUntil([this] { return !toasts().empty(); }));
    EXPECT_EQ(toasts().back(), text(ConstString::getInstance()->LoginFaceFail));
    EXPECT_FALSE(screen->getOverlay()->isVisible());
    EXPECT_FALSE(screen->getSpinner()->isVisible());
    EXPECT_TRUE(traced("send").empty());
    EXPECT_EQ(Config::SCENE_IDLE, Config::LOADING_SCENE) << "still on the login screen";
}

// Java answers after the login screen has gone: the answer finds no screen and does nothing.
TEST_F(FacebookLoginFlowTest, AnAnswerAfterTheLoginScreenHasGoneDoesNothing)
{
    const std::string bridge = JavaClasses::application("FacebookBridge");
    jvmtest::callVoid(bridge, "holdLogins", "()V");
    Info::USER_NAME.clear();
    pressFacebook();
    const std::int64_t id = std::stoll(jvmtest::callText(bridge, "heldLoginId", "()Ljava/lang/String;"));
    ASSERT_NE(id, 0) << "the screen asked Java for a login";
    director->replaceScene(Scene::create());
    step(3);
    EXPECT_EQ(jvmtest::voidMapCallback(id, Texts{"result", "id", "name"}, Texts{"success", "100004213", "Trần Cá"}), "");
    step(60);
    EXPECT_TRUE(toasts().empty());
    EXPECT_TRUE(traced("send").empty());
    EXPECT_EQ(Info::USER_NAME, "") << "the answer reached no screen";
}

} // namespace engine::testing
