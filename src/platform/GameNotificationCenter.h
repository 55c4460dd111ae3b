#pragma once

#include "utils/Preferences.h"

#include "engine/base/RefPtr.h"

#include <mutex>

// The player's push-notification preference, which the application asks before it shows a
// notification. It is kept in the Preferences file "notificationcenter" of the writable folder,
// read when the centre is first reached and kept for the whole run. Any thread: the Java
// application asks from threads of its own.
class GameNotificationCenter {
public:
    static constexpr const char* kFileName = "notificationcenter";
    static constexpr const char* kEnableKey = "enable";

    static GameNotificationCenter* getInstance();
    // Forgets the centre, so the next getInstance() reads the file again (tests).
    static void destroyInstance();

    // The stored flag "enable"; true when it was never stored.
    bool isEnable();

private:
    GameNotificationCenter();

    std::mutex _mutex;
    engine::RefPtr<Preferences> _preferences;
};
