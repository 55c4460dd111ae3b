/*
 * Loads the text map from a property list and answers lookups from it, with the key as the
 * fallback.
 */
#include "texts/ConstString.h"

#include "engine/platform/FileUtils.h"

ConstString* ConstString::getInstance()
{
    // The object is never deleted, so pointers to it stay valid.
    static ConstString* instance = new ConstString();
    return instance;
}

void ConstString::loadConfig() { loadFile(kFile); }

void ConstString::loadFile(const std::string& name)
{
    _texts = engine::FileUtils::getInstance()->getValueMapFromFile(name);
}

std::string ConstString::getString(const std::string& key) const
{
    auto found = _texts.find(key);
    return found == _texts.end() ? key : found->second.asString();
}
