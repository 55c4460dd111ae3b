#pragma once

// The screen names that scenes report to the analytics service.
class TrackingEvent {
public:
    static constexpr const char* TRACKING_SCREEN_LOGIN = "TRACKING_SCREEN_LOGIN";
    static constexpr const char* TRACKING_SCREEN_PLAY = "TRACKING_SCREEN_PLAY";
    // The lobby reports itself under the login screen's name: the analytics reports have always
    // counted the two together.
    static constexpr const char* TRACKING_SCREEN_LOBBY = "TRACKING_SCREEN_LOGIN";
};
