#pragma once

#include "flow/ResponsePump.h"
#include "flow/ServerWait.h"
#include "net/Listeners.h"

#include "engine/base/Value.h"
#include "engine/scene/Layer.h"

#include <string>

class ParamObject;
class PrivacyPolicyPanel;

namespace engine {
class ProgressTimer;
class Scene;
namespace ui {
class Button;
class CheckBox;
class EditBox;
class ImageView;
} // namespace ui
} // namespace engine

// The scene between loading and the lobby: the title art, a start menu (log in, register,
// quick play), the login and registration forms, the privacy policy, and the four ways in
// (account, quick play, Facebook, registration). A request under way shows a spinner over a
// touch-swallowing overlay; the account, quick-play and Facebook logins give up after
// kTimeOutSeconds of wall-clock time (in every mode, --fixed-dt too) with a dialog that ends
// the application. It remembers the name and password
// when asked to (the password in the settings' sealed store). Main thread only.
class LoginScreen : public engine::Layer, public ResponseQueueScene {
public:
    static constexpr int kPanelZOrder = 6;          // the menu, the two forms, the connecting layer
    static constexpr int kOverlayZOrder = 5;        // behind an open form
    static constexpr int kOverlayBusyZOrder = 7;    // over the forms while a request is under way
    static constexpr int kOverlayRestZOrder = 1;
    static constexpr int kSpinnerZOrder = 100;
    static constexpr int kPrivacyZOrder = 100;
    static constexpr int kToastZOrder = 11;
    static constexpr int kTimeOutDialogZOrder = 10;
    static constexpr int kMessageDialogZOrder = 24;
    static constexpr float kTimeOutSeconds = 60;
    // The spinner's sweep moves this many percent a second, up to 100 and back down to 0.
    static constexpr float kSpinnerSpeed = 50;
    static constexpr const char* kVersionNumber = "1.0";

    static engine::Scene* createScene();
    static LoginScreen* create();
    bool init() override;
    void update(float dt) override;
    void onUpdateResponseQueue(const std::string& command, ParamObject* params) override;

    // The flows behind the buttons.
    void accountLogin();
    void quickPlay();
    void facebookLogin();
    void registerAccount();
    // After a successful login: "save_pass" from the remember box, and with it ticked the name
    // and password boxes' texts (else empty texts) as "username" and "pass"; written at once.
    void saveRememberedLogin();

    // Each step of a flow hears its outcome through one of these. They live for the whole run,
    // as the connector may call one after its screen has gone: `screen` is the login screen on
    // stage, null when there is none, and a listener without one does nothing.
    class StepListener : public IResponseCommonListener {
    public:
        LoginScreen* screen = nullptr;
    };
    class UserConnectListener : public StepListener {
        void success() override;
        void error() override;
    };
    class UserLoginListener : public StepListener {
        void success() override;
        void error() override;
    };
    class UserConnectQuickPlayListener : public StepListener {
        void success() override;
        void error() override;
    };
    class UserQuickLoginListener : public StepListener {
        void success() override;
        void error() override;
    };
    class UserConnectLoginFaceListener : public StepListener {
        void success() override;
        void error() override;
    };
    class UserLoginFaceListener : public StepListener {
        void success() override;
        void error() override;
    };
    class GuestConnectToRegisterListener : public StepListener {
        void success() override;
        void error() override;
    };
    class GuestRegisterListener : public StepListener {
        void success() override;
        void error() override;
    };

    engine::Layer* getMenuLayer() const { return _menuLayer; }
    engine::Layer* getLoginLayer() const { return _loginLayer; }
    engine::Layer* getRegisterLayer() const { return _registerLayer; }
    engine::ui::ImageView* getOverlay() const { return _overlay; }
    engine::ProgressTimer* getSpinner() const { return _spinner; }
    PrivacyPolicyPanel* getPrivacyPanel() const { return _privacyPanel; }
    engine::ui::EditBox* getNameBox() const { return _nameBox; }
    engine::ui::EditBox* getPasswordBox() const { return _passwordBox; }
    engine::ui::CheckBox* getRememberBox() const { return _rememberBox; }
    engine::ui::EditBox* getRegisterNameBox() const { return _registerNameBox; }
    engine::ui::EditBox* getRegisterPasswordBox() const { return _registerPasswordBox; }
    engine::ui::EditBox* getRegisterConfirmBox() const { return _registerConfirmBox; }
    bool isConnected() const { return _connected; }
    bool isFinished() const { return _finished; }
    const ServerWait& getTimeOut() const { return _timeOut; }

protected:
    ~LoginScreen() override;

private:
    // Points every step listener at `screen` (null: at none).
    static void bindListeners(LoginScreen* screen);

    void addTitleArt();
    void addInformationButton();
    void buildMenuLayer();
    void buildLoginLayer();
    void buildRegisterLayer();
    void buildOverlayAndSpinner();
    void showForm(engine::Layer* form);
    void closeForm(engine::Layer* form);
    void openPrivacyPanel();
    void closePrivacyPanel();

    // A request is under way: the overlay over the forms and the spinner.
    void showBusy();
    // The time-out stops and the spinner goes; the overlay goes to `overlayZOrder`.
    void showIdle(int overlayZOrder);
    // Arms the time-out of a new attempt.
    void startTimeOut();
    void onTimeOut();
    // Connects with `listener`, or calls `send` at once when this screen is connected already.
    void connectThen(IResponseCommonListener* listener, void (LoginScreen::*send)());
    void sendAccountLogin();
    void sendQuickPlay();
    void sendFacebookLogin();
    void sendRegistration();
    void enterLobby(int loginType);
    void onFacebookAnswer(const engine::ValueMap& answer);
    void onRegistered();

    engine::Layer* _menuLayer = nullptr; // children of this layer
    engine::Layer* _loginLayer = nullptr;
    engine::Layer* _registerLayer = nullptr;
    engine::Layer* _connectingLayer = nullptr;
    engine::ui::ImageView* _overlay = nullptr;
    engine::ProgressTimer* _spinner = nullptr;
    PrivacyPolicyPanel* _privacyPanel = nullptr;
    engine::ui::ImageView* _infoPanel = nullptr;
    engine::ui::EditBox* _nameBox = nullptr;
    engine::ui::EditBox* _passwordBox = nullptr;
    engine::ui::CheckBox* _rememberBox = nullptr;
    engine::ui::EditBox* _registerNameBox = nullptr;
    engine::ui::EditBox* _registerPasswordBox = nullptr;
    engine::ui::EditBox* _registerConfirmBox = nullptr;

    std::string _userName;
    std::string _password;
    bool _remember = false;
    bool _connected = false;
    bool _finished = false;
    bool _spinnerRising = true;
    // The attempt under way gives up when it runs out; polled by update().
    ServerWait _timeOut{"login"};

    // The last Facebook answer.
    std::string _fbResult, _fbId, _fbName, _fbFirstName, _fbLastName, _fbAvatar, _fbAccessToken;
};
