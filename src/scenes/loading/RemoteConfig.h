#pragma once

#include <functional>
#include <string>

// The answer of the remote client configuration service, which the loading scene asks for
// when it opens: it replaces a few of Config's values and the gate host.
class RemoteConfig {
public:
    // Applies one answer. Keys are handled in a fixed order; a text key counts only when its
    // value is a non-empty text, a flag key is true only for the JSON literal true. When
    // "orbit_url" is set, `onOrbitUrl` is called at once with it (before "fan_page" is read).
    // An answer that is not a JSON object changes nothing and returns false.
    static bool apply(const std::string& body, const std::function<void(const std::string&)>& onOrbitUrl = {});
};
