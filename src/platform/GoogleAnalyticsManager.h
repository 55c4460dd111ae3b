#pragma once

#include <string>

// Screen views reported to the analytics service (names in TrackingEvent). Implemented per
// platform, as DeviceInfo is. Main thread.
class GoogleAnalyticsManager {
public:
    static void sendScreenName(const std::string& name);
};
