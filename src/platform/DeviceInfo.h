#pragma once

#include <functional>
#include <string>

// What the game asks of the device it runs on. Every platform has its own implementation of
// these, chosen when the game is built (the desktop's in platform/desktop/); callers are the
// same everywhere. Main thread.
class DeviceInfo {
public:
    // Identifies this installation, the same on every run ("device_id" at login).
    static std::string getDeviceID();
    // The device's model ("device_name" at login).
    static std::string getDeviceName();
    // The platform's name, as the lobby reports it.
    static std::string getPlatform();
    // True while a Wi-Fi connection is up, and true while a mobile data connection is up: the
    // game goes on when either is.
    static bool getIsWifi();
    static bool getIs3G();
    // The application's package name.
    static std::string getPackageName();

    // Lets the player choose a picture and stores it at `path`. `done` is called later, on the
    // main thread: true when a picture is there, false when none was chosen or it could not be
    // stored (the file at `path` is then left as it was).
    static void chooseImage(const std::string& path, std::function<void(bool)> done);
};
