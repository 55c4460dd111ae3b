// What each step of the login scene's flows does with its outcome. A listener whose screen has
// gone does nothing.

#include "scenes/login/LoginScreen.h"

#include "scenes/login/LoginRequest.h"
#include "state/Info.h"
#include "texts/ConstString.h"
#include "ui/Toast.h"

namespace {

// Uses the text table and the toast alone, which is why the connect errors can call it without
// checking `screen`.
void toastNetworkError()
{
    ConstString* texts = ConstString::getInstance();
    Toast::getInstance()->toast(texts->getString(texts->NetworkError));
}

} // namespace

// The first half of the account login: the flag lets a later attempt skip the connect, and the
// request is built from the name and password kept when the button was pressed.
void LoginScreen::UserConnectListener::success()
{
    if (!screen) return;
    screen->_connected = true;
    screen->sendAccountLogin();
}

// Leaves the overlay and the running time-out as they are, so the time-out still ends the attempt.
void LoginScreen::UserConnectListener::error() { toastNetworkError(); }

// The account name serves as the display name too.
void LoginScreen::UserLoginListener::success()
{
    if (!screen) return;
    Info::USER_NAME = screen->_userName;
    Info::NAME_DISPLAY = screen->_userName;
    screen->enterLobby(LoginRequest::kAccount);
}

void LoginScreen::UserLoginListener::error()
{
    if (!screen) return;
    // Also cancels the time-out, since it runs as an action on the spinner that showIdle stops.
    screen->showIdle(kOverlayRestZOrder);
    ConstString* texts = ConstString::getInstance();
    Toast::getInstance()->toast(texts->getString(texts->UsernameOrPasswordError));
    // Marks the attempt as answered, which onTimeOut checks before it shows its notice.
    screen->_finished = true;
}

// Must send the same step that quickPlay hands to connectThen, or a first attempt and a repeated
// one would differ.
void LoginScreen::UserConnectQuickPlayListener::success()
{
    if (!screen) return;
    screen->_connected = true;
    screen->sendQuickPlay();
}

void LoginScreen::UserConnectQuickPlayListener::error() { toastNetworkError(); }

void LoginScreen::UserQuickLoginListener::success()
{
    if (screen) screen->enterLobby(LoginRequest::kQuickPlay);
}

// The connector has shown the server's reason; the menu takes touches again.
void LoginScreen::UserQuickLoginListener::error()
{
    if (!screen) return;
    screen->showIdle(kOverlayRestZOrder);
    screen->_finished = true;
}

// By now onFacebookAnswer has stored the profile that the request needs.
void LoginScreen::UserConnectLoginFaceListener::success()
{
    if (!screen) return;
    screen->_connected = true;
    screen->sendFacebookLogin();
}

void LoginScreen::UserConnectLoginFaceListener::error() { toastNetworkError(); }

void LoginScreen::UserLoginFaceListener::success()
{
    if (!screen) return;
    screen->showIdle(kOverlayRestZOrder);
    // The Facebook id is the user name, while the name players see and the picture come from the
    // profile.
    Info::USER_NAME = screen->_fbId;
    Info::NAME_DISPLAY = screen->_fbName;
    Info::URL_AVATAR = screen->_fbAvatar;
    screen->enterLobby(LoginRequest::kFacebook);
}

void LoginScreen::UserLoginFaceListener::error()
{
    if (!screen) return;
    screen->showIdle(kOverlayRestZOrder);
    ConstString* texts = ConstString::getInstance();
    Toast::getInstance()->toast(texts->getString(texts->LoginFaceFail));
    screen->_finished = true;
}

// Goes on with the name and password that registerAccount stored after its checks.
void LoginScreen::GuestConnectToRegisterListener::success()
{
    if (!screen) return;
    screen->_connected = true;
    screen->sendRegistration();
}

void LoginScreen::GuestConnectToRegisterListener::error() { toastNetworkError(); }

// Registering does not log the player in: onRegistered leads back to the login form.
void LoginScreen::GuestRegisterListener::success()
{
    if (screen) screen->onRegistered();
}

// The connector has shown the server's reason.
void LoginScreen::GuestRegisterListener::error()
{
    if (screen) screen->showIdle(kOverlayRestZOrder);
}
