#include "platform/GameNotificationCenter.h"

#include <memory>

namespace {

std::unique_ptr<GameNotificationCenter>& instance()
{
    static std::unique_ptr<GameNotificationCenter> center;
    return center;
}

} // namespace

GameNotificationCenter* GameNotificationCenter::getInstance()
{
    if (!instance()) instance().reset(new GameNotificationCenter());
    return instance().get();
}

void GameNotificationCenter::destroyInstance() { instance().reset(); }

GameNotificationCenter::GameNotificationCenter()
{
    // Not autoreleased: the centre may be first reached outside any frame.
    Preferences* preferences = Preferences::create(kFileName, false, false);
    _preferences = preferences;
    preferences->release();
}

bool GameNotificationCenter::isEnable() { return _preferences->getBool(kEnableKey, true); }
