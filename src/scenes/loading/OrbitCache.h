#pragma once

#include <string>

// The fish paths ("orbit" document) the server hands out, kept in the data folder under the
// version the configuration announced: the file is the writable folder + Config::ORBIT_PATH +
// version + ".json", and the stored setting "orbit_version" names the version on disk. Each
// outcome is traced as an "orbit" event naming where the paths came from. Main thread only.
class OrbitCache {
public:
    // The cache file of `version`; empty for a version that is not a plain name, which never
    // has a file (so nothing outside the data folder is read, written or deleted).
    static std::string path(const std::string& version);
    // Reads the cached paths of the stored version when that file exists, else the built-in ones.
    static void readStoredOrBuiltIn();
    // Reads the paths that ship with the game.
    static void readBuiltIn();
    // The download's answer (the bare array of paths). A new version replaces the cached one and
    // becomes the stored version; a version already cached is read from the cache. A failed
    // download, or one that holds no readable paths, keeps the cache as it is and reads it (or
    // the built-in paths).
    static void onOrbitDownloaded(bool success, const std::string& body);
};
