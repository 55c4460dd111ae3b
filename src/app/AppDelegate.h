#pragma once

#include "engine/platform/Application.h"

// The application as the platform sees it: start, background, foreground and exit.
class AppDelegate : public engine::ApplicationDelegate {
public:
    AppDelegate() = default;
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
