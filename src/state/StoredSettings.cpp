/*
 * Maps each stored setting to one typed read and one typed write on the engine's UserDefault
 * store. A getter and its setter share a key constant and a value type, so the two have to change
 * together. Nothing is cached here: each read asks the store again.
 */
#include "state/StoredSettings.h"

#include "engine/platform/UserDefault.h"

namespace {
engine::UserDefault& store() { return *engine::UserDefault::getInstance(); }
} // namespace

// With nothing stored this gives 0.5, not the 1.0 that Config::MUSIC_VOLUM is built with.
float StoredSettings::musicVolume() { return store().getFloatForKey(MUSIC_VOLUME, 0.5f); }
float StoredSettings::soundVolume() { return store().getFloatForKey(SOUND_VOLUME, 1.0f); }
std::string StoredSettings::orbitVersion() { return store().getStringForKey(ORBIT_VERSION, "1"); }
std::string StoredSettings::userNameQuickPlay() { return store().getStringForKey(USER_NAME_QUICK_PLAY, ""); }
bool StoredSettings::savePass() { return store().getBoolForKey(SAVE_PASS, false); }
std::string StoredSettings::username() { return store().getStringForKey(USERNAME, ""); }
// Has to stay paired with setSecretForKey in setPass: the plain string calls would bypass the
// sealed secrets.
std::string StoredSettings::pass() { return store().getSecretForKey(PASS, ""); }

void StoredSettings::setMusicVolume(float volume) { store().setFloatForKey(MUSIC_VOLUME, volume); }
void StoredSettings::setSoundVolume(float volume) { store().setFloatForKey(SOUND_VOLUME, volume); }
void StoredSettings::setOrbitVersion(const std::string& version) { store().setStringForKey(ORBIT_VERSION, version); }
void StoredSettings::setUserNameQuickPlay(const std::string& name) { store().setStringForKey(USER_NAME_QUICK_PLAY, name); }
void StoredSettings::setSavePass(bool save) { store().setBoolForKey(SAVE_PASS, save); }
void StoredSettings::setUsername(const std::string& name) { store().setStringForKey(USERNAME, name); }
void StoredSettings::setPass(const std::string& password) { store().setSecretForKey(PASS, password); }
