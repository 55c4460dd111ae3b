// The device's answers come from its Java side: the cross-promotion module's class for the
// device itself, the application's DeviceInfoBridge for the network, the package and the
// picture picker.

#include "platform/DeviceInfo.h"

#include "platform/JavaCppBridge.h"
#include "platform/android/JavaClasses.h"

#include "engine/java/JavaStaticMethod.h"

using engine::java::StaticMethod;

namespace {

constexpr const char* kText = "()Ljava/lang/String;";
constexpr const char* kFlag = "()Z";

std::string deviceText(const char* method)
{
    return StaticMethod(JavaClasses::CROSS_PROMOTION, method, kText).callString().value_or("");
}

StaticMethod bridgeMethod(const char* method, const char* signature)
{
    return StaticMethod(JavaClasses::application("DeviceInfoBridge"), method, signature);
}

} // namespace

std::string DeviceInfo::getDeviceID() { return deviceText("getDeviceIDJNI"); }

std::string DeviceInfo::getDeviceName() { return deviceText("getDeviceNameJNI"); }

std::string DeviceInfo::getPlatform() { return deviceText("getPlatformJNI"); }

bool DeviceInfo::getIsWifi() { return bridgeMethod("isWifi", kFlag).callBoolean().value_or(false); }

bool DeviceInfo::getIs3G() { return bridgeMethod("is3G", kFlag).callBoolean().value_or(false); }

std::string DeviceInfo::getPackageName() { return bridgeMethod("getPackageNameJNI", kText).callString().value_or(""); }

// The picker answers "success" once the picture is stored at `path`, anything else when not.
void DeviceInfo::chooseImage(const std::string& path, std::function<void(bool)> done)
{
    const std::int64_t id = JavaCppBridge::put(
        JavaCppBridge::TextCallback([done = std::move(done)](const std::string& answer) {
            if (done) done(answer == "success");
        }));
    // Without a picker the answer is "nothing chosen", on a later frame as always.
    if (!bridgeMethod("pickImage", "(Ljava/lang/String;J)V").callVoid({path, id})) JavaCppBridge::answer(id, std::string());
}
