/*
 * Drives the login screen without a window: taps, keys and queued server commands go in, and the
 * visible layers, toasts, stored settings and traced sends, dialogs and scene changes are checked.
 * Most tests open a fresh screen through the fixture, act on nodes by name and then step frames,
 * because commands, animations and the time-out advance with them. Stored settings must be in
 * place before the screen opens, and the gate's port before a login starts. A local server that
 * stays silent keeps a login pending where a test needs one.
 */
#include "scenes/login/LoginScreen.h"

#include "net/Command.h"
#include "net/ParamObject.h"
#include "net/ParamsKey.h"
#include "net/Response.h"
#include "scenes/loading/LoadingScreen.h"
#include "scenes/login/LoginRequest.h"
#include "scenes/login/PrivacyPolicyPanel.h"
#include "state/Info.h"
#include "ui/DialogFactory.h"

#include "unit/engine/platform/PlatformTestSupport.h"
#include "support/GameSceneTest.h"

#include "engine/event/EventKeyboard.h"
#include "engine/platform/TextInput.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace engine::testing {
namespace {

// A loopback port that takes connections and never says a word.
class SilentServer {
public:
    // Nothing here calls accept: the system completes connections from the listen queue, so a
    // client sees itself connected and then waits for an answer that does not come. A constructor
    // cannot use ASSERT, which returns, so a failure is recorded with ADD_FAILURE.
    SilentServer()
    {
        _fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        // The port is left at 0, which lets the system pick a free one, so tests running side by
        // side do not collide. The getsockname call below then reads which port it was.
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(_fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(_fd, 4) != 0
            || getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ADD_FAILURE() << "no silent port";
        }
        port = ntohs(address.sin_port);
    }
    ~SilentServer() { close(_fd); }
    int port = 0;

private:
    int _fd = -1;
};

class LoginScreenTest : public SceneTest {
protected:
    // Each call builds a new screen and points the fixture at it, so a pointer kept from an
    // earlier call must not be used afterwards.
    LoginScreen* open()
    {
        screen = run(LoginScreen::create());
        return screen;
    }

    // A missing node fails the test but still returns null, because ASSERT cannot be used in a
    // function that returns a value.
    Node* named(const std::string& name)
    {
        Node* node = findNode(name);
        EXPECT_NE(node, nullptr) << name;
        return node;
    }

    // This puts the command in the queue a server's answer would wait in; callers step some frames
    // before they look for its effect.
    void queue(const std::string& command, ParamObject* params)
    {
        GameTransition::getInstance()->getResponseController()->add(Response::create(command, params));
    }

    // Overlay and spinner are down and every touch reaches the screen again.
    void expectIdle(int overlayZOrder, const std::string& note)
    {
        EXPECT_FALSE(screen->getOverlay()->isVisible()) << note;
        // The order is a parameter because a fresh screen and one that has finished a request
        // leave the overlay at differently named orders.
        EXPECT_EQ(screen->getOverlay()->getLocalZOrder(), overlayZOrder) << note;
        EXPECT_FALSE(screen->getSpinner()->isVisible()) << note;
        // The time-out runs as an action on the spinner, so a spinner without actions can no
        // longer raise the connection dialog later.
        EXPECT_EQ(screen->getSpinner()->getNumberOfRunningActions(), 0u) << note << ": the time-out is disarmed";
    }

    LoginScreen* screen = nullptr;
};

TEST_F(LoginScreenTest, StartsOnTheMenuWithTheStoredLogin)
{
    const struct {
        bool savePass;
        std::string name, password;
    } cases[] = {{false, "", ""}, {true, "Minh", "mat-khau-7"}};
    for (const auto& c : cases) {
        // Stored before open(), because the screen fills its boxes from the settings as it is
        // created.
        StoredSettings::setSavePass(c.savePass);
        StoredSettings::setUsername(c.name);
        StoredSettings::setPass(c.password);
        open();
        EXPECT_TRUE(screen->getMenuLayer()->isVisible());
        EXPECT_FALSE(screen->getLoginLayer()->isVisible());
        EXPECT_FALSE(screen->getRegisterLayer()->isVisible());
        EXPECT_FALSE(screen->getOverlay()->isVisible());
        EXPECT_EQ(screen->getOverlay()->getLocalZOrder(), LoginScreen::kOverlayZOrder);
        EXPECT_FALSE(screen->getSpinner()->isVisible());
        EXPECT_EQ(screen->getNameBox()->getText(), c.name);
        EXPECT_EQ(screen->getPasswordBox()->getText(), c.password);
        EXPECT_EQ(screen->getRememberBox()->isSelected(), c.savePass);
        EXPECT_EQ(screen->getNameBox()->getMaxLength(), 20);
        EXPECT_EQ(Config::GAME_TYPE, 0);
    }
    // One event for each opening, and the loop opened the screen twice.
    EXPECT_EQ(traced("analytics").size(), 2u);
}

TEST_F(LoginScreenTest, MenuButtonsShrinkWhilePressedAndActOnlyWhenReleasedOnThem)
{
    open();
    Node* login = named("menu_login");
    const Vec2 centre = centreOf(login);
    TouchInjector finger;
    finger.down(centre);
    step(10);
    // Pressed, the button goes to nine tenths of its resting scale: 0.7 times 0.9 is 0.63.
    EXPECT_FLOAT_EQ(login->getScale(), 0.63f);
    // The finger goes up 300 units away from the button, so the release must restore the scale
    // without opening the form.
    finger.move(centre + Vec2{0, 300});
    finger.up(centre + Vec2{0, 300});
    step(10);
    EXPECT_FLOAT_EQ(login->getScale(), 0.7f);
    EXPECT_FALSE(screen->getLoginLayer()->isVisible()) << "dragged off: nothing happens";

    const struct {
        const char* button;
        const char* cancel;
        // A pointer to the getter lets one loop check both forms; it is called on the screen as
        // (screen->*f.form)().
        Layer* (LoginScreen::*form)() const;
    } forms[] = {{"menu_login", "login_cancel", &LoginScreen::getLoginLayer},
                 {"menu_register", "register_cancel", &LoginScreen::getRegisterLayer}};
    for (const auto& f : forms) {
        tapNode(f.button);
        EXPECT_TRUE((screen->*f.form)()->isVisible()) << f.button;
        EXPECT_FALSE(screen->getMenuLayer()->isVisible()) << f.button;
        EXPECT_TRUE(screen->getOverlay()->isVisible()) << f.button;
        // The overlay has to lie below the form's panel, or it would cover the form it is meant to
        // set off.
        EXPECT_LT(screen->getOverlay()->getLocalZOrder(), LoginScreen::kPanelZOrder) << "behind the form";
        step(10);
        tapNode(f.cancel);
        EXPECT_FALSE((screen->*f.form)()->isVisible()) << f.cancel;
        EXPECT_TRUE(screen->getMenuLayer()->isVisible()) << f.cancel;
        EXPECT_FALSE(screen->getOverlay()->isVisible()) << f.cancel;
    }
}

TEST_F(LoginScreenTest, AnAccountLoginWithoutANameOrAPasswordSendsNothing)
{
    ConstString* texts = ConstString::getInstance();
    const struct {
        // With both boxes empty the toast speaks of the name, so the name is checked before the
        // password.
        std::string name, password, toast;
    } cases[] = {
        {"", "mat-khau-7", text(texts->NoLoginName)},
        {"", "", text(texts->NoLoginName)},
        {"Minh", "", text(texts->NoPassword)},
    };
    open();
    tapNode("menu_login");
    for (const auto& c : cases) {
        screen->getNameBox()->setText(c.name);
        screen->getPasswordBox()->setText(c.password);
        tapNode("login_submit");
        // Fatal, because back() on an empty vector is undefined.
        ASSERT_FALSE(toasts().empty());
        EXPECT_EQ(toasts().back(), c.toast) << c.name << "/" << c.password;
        // Each refusal must leave the screen ready for another try: the next case submits from the
        // same form without opening it again.
        expectIdle(LoginScreen::kOverlayRestZOrder, c.toast);
        // The name is written to Info before the checks, so even a refused login changes it, to an
        // empty string in the first two cases.
        EXPECT_EQ(Info::USER_NAME, c.name);
    }
    EXPECT_TRUE(traced("send").empty());
    // The refusal comes before any connection is tried, so the connector has not left its idle
    // state.
    EXPECT_EQ(Connector::getInstance()->getState(), Connector::STATE_IDLE);
}

TEST_F(LoginScreenTest, ARegistrationIsCheckedHereBeforeAnythingIsSent)
{
    ConstString* texts = ConstString::getInstance();
    const struct {
        // The rows follow the order of the checks: name missing, name too short, password missing,
        // confirmation missing, password too short, the two unequal. An earlier fault hides a
        // later one: with password and confirmation both empty, only the password is mentioned.
        std::string name, password, confirmation, refusal;
    } cases[] = {
        {"", "mat-khau-7", "mat-khau-7", texts->NoRegisterName},
        {"abcde", "mat-khau-7", "mat-khau-7", texts->ValidateNameLenght},
        {"abcdef", "", "", texts->NoPassword},
        {"abcdef", "mat-khau-7", "", texts->NoConfirmPassword},
        {"abcdef", "abcde", "abcde", texts->ValidatePasswordLenght},
        {"abcdef", "mat-khau-7", "mat-khau-8", texts->ConfirmPasswordError},
        // Lengths count bytes: three letters in five bytes are too few, in six enough.
        {"Đưc", "mat-khau-7", "mat-khau-7", texts->ValidateNameLenght},
        {"Đức", "mat-khau-7", "mat-khau-7", ""},
    };
    for (const auto& c : cases) {
        // The rule is first checked by itself, where an empty string means accepted; the loop
        // further down checks that the form shows the same refusals.
        EXPECT_EQ(LoginRequest::registrationRefusal(c.name, c.password, c.confirmation), c.refusal) << c.name;
    }
    open();
    tapNode("menu_register");
    for (const auto& c : cases) {
        // The accepted row would start a real registration, and the test ends by demanding that
        // nothing was sent.
        if (c.refusal.empty()) continue;
        screen->getRegisterNameBox()->setText(c.name);
        screen->getRegisterPasswordBox()->setText(c.password);
        screen->getRegisterConfirmBox()->setText(c.confirmation);
        tapNode("register_submit");
        ASSERT_FALSE(toasts().empty());
        EXPECT_EQ(toasts().back(), text(c.refusal)) << c.name;
        EXPECT_FALSE(screen->getSpinner()->isVisible()) << c.name;
    }
    EXPECT_TRUE(traced("send").empty());
}

TEST_F(LoginScreenTest, ALostConnectionShowsTheNetworkDialogWhichRestartsLoading)
{
    open();
    queue("login_error", ParamObject::create()); // the connector's copy of a refusal: ignored here
    // Both commands are queued before any frame runs, so the single dialog counted below also
    // shows that the first one opened none.
    queue(Command::CONNET_LOST, ParamObject::create());
    step(3);
    ASSERT_EQ(traced("dialog").size(), 1u);
    EXPECT_EQ(traced("dialog")[0]["content"].GetString(), text(ConstString::getInstance()->NetworkError));
    expectIdle(LoginScreen::kOverlayRestZOrder, "connection lost");

    // Announced before the tap, since the button leads to the loading scene, which makes this
    // request.
    expectHttp(1); // the loading scene's configuration request
    // Gives the dialog time to finish opening before its button is tapped.
    step(30);
    tapNode(DialogFactory::kPositiveButtonName);
    ASSERT_EQ(traced("scene").size(), 1u);
    EXPECT_STREQ(traced("scene")[0]["name"].GetString(), Config::LOADING_SCENE);
    step(40);
    // The cast gives null for any other type, so this tells that the loading screen is really
    // there, not just that its scene was asked for.
    EXPECT_NE(dynamic_cast<LoadingScreen*>(director->getRunningScene()->getChildren()[0]), nullptr);
}

TEST_F(LoginScreenTest, AServerNoticeIsShownInADialogThatOnlyCloses)
{
    open();
    ParamObject* notice = ParamObject::create();
    notice->PutUtfString(ParamsKey::CONTENT, "Máy chủ bảo trì lúc 23 giờ");
    queue(Command::NOTIFY_ALL, notice);
    step(30);
    ASSERT_EQ(traced("dialog").size(), 1u);
    EXPECT_STREQ(traced("dialog")[0]["content"].GetString(), "Máy chủ bảo trì lúc 23 giờ");
    tapNode(DialogFactory::kPositiveButtonName);
    step(30);
    // The button has the same name as in the lost-connection dialog, but here it must not lead to
    // another scene.
    EXPECT_TRUE(traced("scene").empty());
    // A dialog still in place would swallow this touch, so the form opening shows that it has
    // gone.
    tapNode("menu_login");
    EXPECT_TRUE(screen->getLoginLayer()->isVisible()) << "the dialog is gone";
}

TEST_F(LoginScreenTest, ALoginTheServerNeverAnswersGivesUpAfterAMinuteAndEndsTheGame)
{
    SilentServer silent;
    // Must be set before the tap, which starts connecting at once.
    ConnectorConstant::GATE_PORT = silent.port;
    open();
    tapNode("quick_play");
    EXPECT_TRUE(screen->getSpinner()->isVisible());
    EXPECT_TRUE(screen->getOverlay()->isVisible());
    EXPECT_EQ(screen->getOverlay()->getLocalZOrder(), LoginScreen::kOverlayBusyZOrder);
    // Sixty frames make a second: 59 seconds pass without a dialog, and the two seconds after that
    // cross the one-minute limit.
    step(59 * 60);
    EXPECT_TRUE(traced("dialog").empty());
    step(2 * 60);
    ASSERT_EQ(traced("dialog").size(), 1u);
    EXPECT_EQ(traced("dialog")[0]["content"].GetString(), text(ConstString::getInstance()->Connection_Lost));
    expectIdle(LoginScreen::kOverlayRestZOrder, "timed out");
    // The time-out by itself does not end the game; that waits until the player confirms the
    // dialog.
    EXPECT_FALSE(director->isEnded());
    step(30);
    tapNode(DialogFactory::kPositiveButtonName);
    EXPECT_TRUE(director->isEnded());
}

TEST_F(LoginScreenTest, AFacebookLoginThatIsNotAvailableSaysSoAndSendsNothing)
{
    open();
    tapNode("menu_login");
    tapNode("login_facebook");
    step(3);
    ASSERT_FALSE(toasts().empty());
    EXPECT_EQ(toasts().back(), text(ConstString::getInstance()->LoginFaceFail));
    // A login that fails before anything is sent must take down the overlay and spinner just as a
    // server's refusal would.
    expectIdle(LoginScreen::kOverlayRestZOrder, "Facebook");
    EXPECT_TRUE(traced("send").empty());
}

TEST_F(LoginScreenTest, TheSpinnerSweepsUpToFullAndBackAtFiftyPercentASecond)
{
    // The spinner is still hidden here, yet it sweeps, so its percentage need not be 0 when a
    // request shows it; the checks therefore count from the value found.
    open();
    const float start = screen->getSpinner()->getPercentage();
    step(60);
    EXPECT_NEAR(screen->getSpinner()->getPercentage(), start + 50, 1);
    step(120);
    // After 180 frames 150 points have been covered: from 0 the sweep reaches 100 and comes back
    // to 50, from 10 it comes back to 40. The sum holds for a start between 0 and 50.
    EXPECT_NEAR(screen->getSpinner()->getPercentage(), 100 - (start + 150 - 100), 2);
}

TEST_F(LoginScreenTest, TheRememberBoxDecidesWhatALoginLeavesStored)
{
    open();
    screen->getNameBox()->setText("Minh");
    screen->getPasswordBox()->setText("mat-khau-7");
    screen->getRememberBox()->setSelected(true);
    // Called directly, so that storing can be checked without a login or a connection.
    screen->saveRememberedLogin();
    EXPECT_TRUE(StoredSettings::savePass());
    EXPECT_EQ(StoredSettings::username(), "Minh");
    EXPECT_EQ(StoredSettings::pass(), "mat-khau-7");
    // Reads the file itself, not the settings in memory: the test asks for no flush, so the name
    // must have been written by the call above.
    const std::string settings = readFile(UserDefault::getInstance()->getFilePath());
    EXPECT_NE(settings.find("Minh"), std::string::npos) << "written at once";
    EXPECT_EQ(settings.find("mat-khau-7"), std::string::npos) << "the password is sealed";

    screen->getRememberBox()->setSelected(false);
    screen->saveRememberedLogin();
    EXPECT_FALSE(StoredSettings::savePass());
    // Unticking the box does more than stop storing: it also wipes what the earlier login left
    // behind.
    EXPECT_EQ(StoredSettings::username(), "");
    EXPECT_EQ(StoredSettings::pass(), "");
}

} // namespace
} // namespace engine::testing

namespace engine::testing {
namespace {

using KeyCode = EventKeyboard::KeyCode;

TEST_F(LoginScreenTest, TheFormsKeysTabThroughTheirBoxesEnterIsTheMainButtonAndBackCancels)
{
    ConstString* texts = ConstString::getInstance();
    open();
    TouchInjector keys;
    tapNode("menu_login");
    // No box is being edited yet, so the first Tab goes to the form's first box.
    keys.pressKey(KeyCode::KEY_TAB);
    EXPECT_TRUE(screen->getNameBox()->isEditing());
    TextInput::deliver("nguoichoi1");
    keys.pressKey(KeyCode::KEY_TAB);
    EXPECT_TRUE(screen->getPasswordBox()->isEditing()) << "the password goes in its own box";
    // Shift reverses the direction, from the password back to the name.
    keys.pressKey(KeyCode::KEY_TAB, EventKeyboard::SHIFT);
    EXPECT_TRUE(screen->getNameBox()->isEditing());
    // Enter has to take over the text still being edited before it submits. Otherwise the toast
    // would complain of a missing name instead of the password, which was left empty.
    keys.pressKey(KeyCode::KEY_ENTER);
    EXPECT_EQ(screen->getNameBox()->getText(), "nguoichoi1");
    ASSERT_FALSE(toasts().empty());
    EXPECT_EQ(toasts().back(), text(texts->NoPassword)) << "Enter logged in as the button does";
    keys.pressKey(KeyCode::KEY_BACK);
    EXPECT_FALSE(screen->getLoginLayer()->isVisible());
    EXPECT_TRUE(screen->getMenuLayer()->isVisible());

    tapNode("menu_register");
    // The list is in the order Tab must follow, and each box gets its text while it has the focus.
    for (ui::EditBox* box : {screen->getRegisterNameBox(), screen->getRegisterPasswordBox(), screen->getRegisterConfirmBox()}) {
        keys.pressKey(KeyCode::KEY_TAB);
        EXPECT_TRUE(box->isEditing()) << box->getName();
        TextInput::deliver("abc");
    }
    keys.pressKey(KeyCode::KEY_ENTER);
    // Three bytes are under the minimum of six for name and password alike, and the name is judged
    // first.
    EXPECT_EQ(toasts().back(), text(texts->ValidateNameLenght));
    keys.pressKey(KeyCode::KEY_BACK);
    EXPECT_FALSE(screen->getRegisterLayer()->isVisible());
    EXPECT_TRUE(screen->getMenuLayer()->isVisible());
    keys.pressKey(KeyCode::KEY_BACK);
    EXPECT_TRUE(screen->getMenuLayer()->isVisible()) << "nothing to close on the menu";
    // Back on the bare menu must not be taken as a wish to quit.
    EXPECT_FALSE(director->isEnded());
}

TEST_F(LoginScreenTest, TheBackKeyClosesThePrivacyPolicyAndKeysWaitWhileARequestIsUnderWay)
{
    open();
    TouchInjector keys;
    tapNode("privacy_open");
    ASSERT_TRUE(screen->getPrivacyPanel()->isVisible());
    keys.pressKey(KeyCode::KEY_BACK);
    EXPECT_FALSE(screen->getPrivacyPanel()->isVisible());
    // The overlay belongs to the panel here and has to go with it, or it would stay over the menu.
    EXPECT_FALSE(screen->getOverlay()->isVisible());

    SilentServer silent;
    // With the silent server at the other end, the login stays pending for the rest of the test.
    ConnectorConstant::GATE_PORT = silent.port;
    tapNode("menu_login");
    screen->getNameBox()->setText("Minh");
    screen->getPasswordBox()->setText("mat-khau-7");
    keys.pressKey(KeyCode::KEY_ENTER);
    ASSERT_TRUE(screen->getSpinner()->isVisible());
    // Counted after the first Enter, so the check below holds whether or not that attempt has
    // already sent something.
    const std::size_t sent = traced("send").size();
    // Each key would do something on an idle form: Enter submits, Back closes it and Tab starts
    // editing the name. While the request is pending none of them may.
    keys.pressKey(KeyCode::KEY_ENTER);
    keys.pressKey(KeyCode::KEY_BACK);
    keys.pressKey(KeyCode::KEY_TAB);
    step(10);
    EXPECT_EQ(traced("send").size(), sent) << "no second attempt";
    EXPECT_TRUE(screen->getLoginLayer()->isVisible()) << "the form stays while its request is under way";
    EXPECT_FALSE(screen->getNameBox()->isEditing());
}

} // namespace
} // namespace engine::testing
