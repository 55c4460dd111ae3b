#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Value.h"

#include <string>

// A small persistent key/value file in the property-list format. Changes stay in memory until
// flush() writes the whole map. Main thread only.
class Preferences : public engine::Ref {
public:
    // The file is `name` itself when `isFullPath` is true, else `name` in the writable folder;
    // its contents are read when it exists. With `autorelease` false the caller owns the one
    // reference and releases it.
    static Preferences* create(const std::string& name, bool isFullPath, bool autorelease);

    // The stored flag; an absent key takes `defaultValue` in memory (not yet written).
    bool getBool(const std::string& key, bool defaultValue);
    void putBool(const std::string& key, bool value);
    // False when the file could not be written.
    bool flush();

    const std::string& getFilePath() const { return _path; }

private:
    Preferences() = default;

    std::string _path;
    engine::ValueMap _values;
};
