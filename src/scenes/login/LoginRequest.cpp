/*
 * Fills the parameter objects that the login scene sends, and checks a registration's input
 * beforehand. The three kinds of login share one builder and differ in their type number, in the
 * fields left empty and in the extra profile of a Facebook login. A registration has a body of its
 * own without a login type. Both bodies carry the partner, the device, the platform and the client
 * version.
 */
#include "scenes/login/LoginRequest.h"

#include "net/ParamObject.h"
#include "net/ParamsKey.h"
#include "platform/DeviceInfo.h"
#include "state/Config.h"
#include "texts/ConstString.h"

namespace {

// What only a Facebook login carries, between the name and the password.
struct FacebookProfile {
    std::string title;
    std::string avatar;
};

// For a platform name "android" and a device "X1" this gives "android - X1".
std::string deviceName() { return Config::PLATFORM_NAME + " - " + DeviceInfo::getDeviceName(); }

// `profile` may be null, and then the title and avatar keys are left out altogether rather than
// sent empty.
ParamObject* login(int type, const std::string& name, const std::string& password,
                   const FacebookProfile* profile = nullptr)
{
    ParamObject* params = ParamObject::create();
    params->PutUtfString(ParamsKey::NAME, name);
    if (profile) {
        params->PutUtfString(ParamsKey::TITLE, profile->title);
        params->PutUtfString(ParamsKey::AVATAR, profile->avatar);
    }
    params->PutUtfString(ParamsKey::PASSWORD, password);
    params->PutUtfString(ParamsKey::PARTNER, Config::PARTNER);
    params->PutInt(ParamsKey::LOGIN_TYPE, type);
    params->PutUtfString(ParamsKey::DEVICE_ID, DeviceInfo::getDeviceID());
    params->PutUtfString(ParamsKey::DEVICE_NAME, deviceName());
    params->PutUtfString(ParamsKey::PLATFORM, Config::PLATFORM_NAME);
    params->PutUtfString(ParamsKey::VERSION, LoginRequest::kClientVersion);
    return params;
}

} // namespace

ParamObject* LoginRequest::account(const std::string& name, const std::string& password)
{
    return login(kAccount, name, password);
}

// The name and password keys are still present, with empty values.
ParamObject* LoginRequest::quickPlay() { return login(kQuickPlay, "", ""); }

ParamObject* LoginRequest::facebook(const std::string& id, const std::string& displayName, const std::string& avatar)
{
    // A local is enough here, because login() reads the profile before it returns and keeps no
    // pointer to it.
    const FacebookProfile profile{displayName, avatar};
    return login(kFacebook, id, "", &profile);
}

ParamObject* LoginRequest::registration(const std::string& name, const std::string& password)
{
    ParamObject* params = ParamObject::create();
    params->PutUtfString(ParamsKey::NAME, name);
    params->PutUtfString(ParamsKey::PASSWORD, password);
    params->PutUtfString(ParamsKey::PARTNER, Config::PARTNER);
    params->PutUtfString(ParamsKey::DEVICE_ID, DeviceInfo::getDeviceID());
    params->PutUtfString(ParamsKey::VERSION, kClientVersion);
    params->PutUtfString(ParamsKey::DEVICE_NAME, deviceName());
    params->PutUtfString(ParamsKey::PLATFORM, Config::PLATFORM_NAME);
    return params;
}

// The first failing check decides: the name "abc" with no password is refused for the name's
// length, and the password "abc" with no confirmation for the missing confirmation.
std::string LoginRequest::registrationRefusal(const std::string& name, const std::string& password,
                                              const std::string& confirmation)
{
    const ConstString* texts = ConstString::getInstance();
    if (name.empty()) return texts->NoRegisterName;
    // size() counts bytes, not letters: in UTF-8 "Đặng" has four letters but 7 bytes, so it passes
    // the minimum of 6.
    if (name.size() < kMinLength) return texts->ValidateNameLenght;
    if (password.empty()) return texts->NoPassword;
    if (confirmation.empty()) return texts->NoConfirmPassword;
    if (password.size() < kMinLength) return texts->ValidatePasswordLenght;
    // An exact comparison, so a difference in case or a trailing space refuses the registration.
    if (password != confirmation) return texts->ConfirmPasswordError;
    return "";
}
