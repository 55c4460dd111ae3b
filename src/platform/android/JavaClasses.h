#pragma once

#include <string>

// Where the Java side's classes are, as class paths ("com/zavon/crosspromotion/CrossPromotion").
class JavaClasses {
public:
    // The cross-promotion module's class: device id, device name, platform.
    static constexpr const char* CROSS_PROMOTION = "com/zavon/crosspromotion/CrossPromotion";

    // A class of the application's own Java package, which is the build's package name
    // (Config::PACKAGE_NAME): "DeviceInfoBridge" -> "com/reefa/zadezo/DeviceInfoBridge".
    static std::string application(const std::string& className);
};
