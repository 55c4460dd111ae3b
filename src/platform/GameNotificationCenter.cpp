/*
 * Creates the single notification centre on first use and reads the flag from its preferences,
 * with one lock guarding the centre's creation and removal and another guarding each read.
 */
#include "platform/GameNotificationCenter.h"

#include <memory>
#include <mutex>

namespace {

std::mutex s_instanceMutex;

std::unique_ptr<GameNotificationCenter>& instance()
{
    static std::unique_ptr<GameNotificationCenter> center;
    return center;
}

} // namespace

GameNotificationCenter* GameNotificationCenter::getInstance()
{
    std::lock_guard<std::mutex> lock(s_instanceMutex);
    if (!instance()) instance().reset(new GameNotificationCenter());
    return instance().get();
}

void GameNotificationCenter::destroyInstance()
{
    std::lock_guard<std::mutex> lock(s_instanceMutex);
    // Pointers obtained earlier from getInstance() are invalid after this.
    instance().reset();
}

GameNotificationCenter::GameNotificationCenter()
{
    // Not autoreleased: the centre may be first reached outside any frame.
    Preferences* preferences = Preferences::create(kFileName, false, false);
    // The RefPtr must take its reference before release() drops the creating one.
    _preferences = preferences;
    preferences->release();
}

bool GameNotificationCenter::isEnable()
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _preferences->getBool(kEnableKey, true);
}
