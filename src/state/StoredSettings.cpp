/*
 * Reads and writes the client's persistent settings through the engine's one UserDefault, pairing
 * each key with the value used when it is absent. Nothing is cached here, so a getter sees what
 * the last setter put in the store. The window placement is the one setting checked as it is read:
 * its size and its position are each accepted or dropped as a pair.
 */
#include "state/StoredSettings.h"

#include "engine/platform/UserDefault.h"

#include <climits>

namespace {
engine::UserDefault& store() { return *engine::UserDefault::getInstance(); }

// Marks a missing integer. Zero or -1 would not do, since window coordinates can be either on a
// desktop with several screens.
constexpr int kAbsent = INT_MIN;
constexpr int kSmallestSide = 100;
constexpr int kLargestSide = 16384;

bool isWindowSide(int side) { return side >= kSmallestSide && side <= kLargestSide; }
} // namespace

float StoredSettings::musicVolume() { return store().getFloatForKey(MUSIC_VOLUME, 0.5f); }
float StoredSettings::soundVolume() { return store().getFloatForKey(SOUND_VOLUME, 1.0f); }
std::string StoredSettings::orbitVersion() { return store().getStringForKey(ORBIT_VERSION, "1"); }
std::string StoredSettings::userNameQuickPlay() { return store().getStringForKey(USER_NAME_QUICK_PLAY, ""); }
bool StoredSettings::savePass() { return store().getBoolForKey(SAVE_PASS, false); }
std::string StoredSettings::username() { return store().getStringForKey(USERNAME, ""); }
std::string StoredSettings::pass() { return store().getSecretForKey(PASS, ""); }

void StoredSettings::setMusicVolume(float volume) { store().setFloatForKey(MUSIC_VOLUME, volume); }
void StoredSettings::setSoundVolume(float volume) { store().setFloatForKey(SOUND_VOLUME, volume); }
void StoredSettings::setOrbitVersion(const std::string& version) { store().setStringForKey(ORBIT_VERSION, version); }
void StoredSettings::setUserNameQuickPlay(const std::string& name) { store().setStringForKey(USER_NAME_QUICK_PLAY, name); }
void StoredSettings::setSavePass(bool save) { store().setBoolForKey(SAVE_PASS, save); }
void StoredSettings::setUsername(const std::string& name) { store().setStringForKey(USERNAME, name); }
void StoredSettings::setPass(const std::string& password) { store().setSecretForKey(PASS, password); }

engine::WindowPlacement StoredSettings::windowPlacement(const engine::WindowPlacement& defaults)
{
    engine::WindowPlacement placement = defaults;
    const int width = store().getIntegerForKey(WINDOW_WIDTH, kAbsent);
    const int height = store().getIntegerForKey(WINDOW_HEIGHT, kAbsent);
    // An absent side reads as INT_MIN and fails the range check too. One bad side drops both: a
    // stored 1280 x 50 leaves the default width and height.
    if (isWindowSide(width) && isWindowSide(height)) {
        placement.width = width;
        placement.height = height;
    }
    const int x = store().getIntegerForKey(WINDOW_X, kAbsent);
    const int y = store().getIntegerForKey(WINDOW_Y, kAbsent);
    // Coordinates are tested only for presence, so negative ones are kept. With either missing,
    // the position fields stay as `defaults` has them.
    if (x != kAbsent && y != kAbsent) {
        placement.positioned = true;
        placement.x = x;
        placement.y = y;
    }
    placement.fullscreen = store().getBoolForKey(WINDOW_FULLSCREEN, defaults.fullscreen);
    return placement;
}

// Sizes are stored unchecked, as windowPlacement checks them on reading. A placement that is not
// positioned leaves any coordinates stored earlier in place.
void StoredSettings::setWindowPlacement(const engine::WindowPlacement& placement)
{
    store().setIntegerForKey(WINDOW_WIDTH, placement.width);
    store().setIntegerForKey(WINDOW_HEIGHT, placement.height);
    if (placement.positioned) {
        store().setIntegerForKey(WINDOW_X, placement.x);
        store().setIntegerForKey(WINDOW_Y, placement.y);
    }
    store().setBoolForKey(WINDOW_FULLSCREEN, placement.fullscreen);
}
