#pragma once

#include <cstddef>
#include <string>

class ParamObject;

// The bodies of the login scene's two requests, and the checks a registration must pass before
// it is sent.
class LoginRequest {
public:
    // "login_type": how the player logs in.
    static constexpr int kAccount = 0;
    static constexpr int kFacebook = 1;
    static constexpr int kQuickPlay = 2;
    // Sent as "version" by this client.
    static constexpr const char* kClientVersion = "01/11/2016";
    // Names and passwords shorter than this many bytes are refused before anything is sent.
    static constexpr std::size_t kMinLength = 6;

    // The account login: the entered name and password.
    static ParamObject* account(const std::string& name, const std::string& password);
    // The quick play: no name, no password; the server knows the guest by the device.
    static ParamObject* quickPlay();
    // The Facebook login: the Facebook id as "name", with the player's name and picture.
    static ParamObject* facebook(const std::string& id, const std::string& displayName, const std::string& avatar);
    static ParamObject* registration(const std::string& name, const std::string& password);

    // The key of the text that refuses the registration, checked in this order: no name, a name
    // too short, no password, no confirmation, a password too short, a confirmation that differs;
    // empty when it may be sent.
    static std::string registrationRefusal(const std::string& name, const std::string& password,
                                           const std::string& confirmation);
};
