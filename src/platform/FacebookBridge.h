#pragma once

#include "engine/base/Value.h"

#include <functional>

// Logging the player in and out through Facebook. Implemented per platform, as DeviceInfo is.
// Main thread.
class FacebookBridge {
public:
    // Receives the answer as texts under "result" ("success" when the login worked), "id",
    // "name", "first_name", "last_name", "avatar" and "access_token".
    using Done = std::function<void(const engine::ValueMap& answer)>;

    // Asks for a login; `done` is called later, on the main thread.
    static void loginFacebook(Done done);
    static void logoutFacebook();
};
