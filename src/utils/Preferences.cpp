/*
 * Keeps a property list in memory: create reads it, getBool and putBool work on the map, and flush
 * writes all of it back to the same path.
 */
#include "utils/Preferences.h"

#include "engine/platform/FileUtils.h"

Preferences* Preferences::create(const std::string& name, bool isFullPath, bool autorelease)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    auto* preferences = new Preferences();
    preferences->_path = isFullPath ? name : files->getWritablePath() + name;
    if (files->isFileExist(preferences->_path)) {
        preferences->_values = files->getValueMapFromFile(preferences->_path);
    }
    if (autorelease) preferences->autorelease();
    return preferences;
}

bool Preferences::getBool(const std::string& key, bool defaultValue)
{
    // try_emplace leaves an existing entry alone and otherwise stores the default, which the next
    // flush then writes out.
    auto [entry, inserted] = _values.try_emplace(key, defaultValue);
    return inserted ? defaultValue : entry->second.asBool();
}

void Preferences::putBool(const std::string& key, bool value) { _values[key] = value; }

bool Preferences::flush() { return engine::FileUtils::getInstance()->writeValueMapToFile(_values, _path); }
