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
    // An answer that is not a JSON object (or nests deeper than JsonText::kMaxDepth) changes
    // nothing and returns false.
    //
    // The orbit version names the cached fish-path file on disk, so only a plain name is taken
    // (see isOrbitVersion); any other announced version is ignored and the previous one kept.
    // The configuration travels over plain HTTP, so it may move the gate to another host but
    // never off TLS (ConnectorConstant::hostKeepingTls).
    static bool apply(const std::string& body, const std::function<void(const std::string&)>& onOrbitUrl = {});

    // 1 to 32 letters, digits, ".", "_" or "-", and not "..": a version that can be part
    // of a file name without leading anywhere else.
    static bool isOrbitVersion(const std::string& version);
};
