#pragma once

// What the desktop's entry point tells the desktop's platform services at start.
class DesktopPlatform {
public:
    // Offline, the game sees no network at all, as on a phone in flight mode: the no-network
    // dialog can be tried on a machine that has one (--offline).
    static void setOffline(bool offline);
    static bool isOffline();
};
