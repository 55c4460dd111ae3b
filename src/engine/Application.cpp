/*
 * Hands the options' name, view policy and frame size to the engine's singletons, and turns
 * waiting signals into quit requests on the director.
 */
#include "engine/Application.h"

#include "engine/QuitSignals.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

Application::Application(ApplicationOptions options) : _options(std::move(options))
{
    setLogName(_options.name);
    FileUtils::getInstance()->setDataFolderName(_options.name);
    _placement.width = _options.width;
    _placement.height = _options.height;
}

Director* Application::startDirector(const Size& framePixels) const
{
    Director* director = Director::getInstance();
    director->setResolutionPolicy(_options.resolutionPolicy);
    director->setFrameSize(framePixels);
    if (_options.fixedDelta) director->setFixedDelta(static_cast<float>(director->getAnimationInterval()));
    return director;
}

void Application::answerQuitSignals(Director& director)
{
    // One request per signal: when two are waiting, the first starts the director's quit deadline
    // and the second finds it running and ends the director.
    for (int arrived = QuitSignals::take(); arrived > 0; --arrived) director.requestQuit(QuitReason::SYSTEM);
}

} // namespace engine
