/*
 * Ties the request and response queues to the connector at start-up and carries out every change
 * of scene. The goTo methods build their scene through the factory and hand it to switchTo(), so
 * setSceneFactory() has to come before the first of them.
 */
#include "flow/GameTransition.h"

#include "net/Connector.h"
#include "state/Config.h"
#include "trace/Trace.h"
#include "web/HttpTrace.h"

#include "engine/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/TransitionFade.h"

#include <mutex>
#include <vector>

GameTransition* GameTransition::getInstance()
{
    // Never deleted, so the member addresses that init() gives the connector stay valid until the
    // process ends.
    static GameTransition* instance = new GameTransition();
    return instance;
}

GameTransition::GameTransition() : _responseListener(_responses), _requestListener(_requests) {}

void GameTransition::init()
{
    _connector = Connector::getInstance();
    _connector->initServer();
    _connector->registerResponseDispatchListener(&_responseListener);
    _connector->registerRequestDispatchListener(&_requestListener);
    _connector->registerReportListener(&_reports);
    HttpTrace::start();
}

void GameTransition::clearRequests()
{
    // Holds a reference to each request taken off the queue. The event goes out after the lock is
    // released, so a handler can lock the same mutex without a deadlock. It gets a pointer to this
    // local vector, valid only until the method returns.
    std::vector<engine::RefPtr<Response>> dropped;
    {
        std::lock_guard<std::mutex> lock(Config::_queue_manager_);
        for (; _requests.hasNext(); _requests.remove()) dropped.emplace_back(_requests.obtain());
    }
    if (dropped.empty()) return;
    engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent(REQUESTS_DROPPED_EVENT, &dropped);
}

void GameTransition::setSceneFactory(SceneFactory scenes) { _scenes = std::move(scenes); }

void GameTransition::goToGameScene(int mode) { switchTo(Config::GAME_SCENE, _scenes.game(mode)); }

void GameTransition::goToLobbyScene() { switchTo(Config::LOBBY_SCENE, _scenes.lobby()); }

void GameTransition::goToLoginScene() { switchTo(Config::LOGIN_SCENE, _scenes.login()); }

void GameTransition::goToLoadingScene() { switchTo(Config::LOADING_SCENE, _scenes.loading()); }

void GameTransition::switchTo(const char* name, engine::Scene* scene)
{
    // The new scene was built as an argument before this line, so its creation still saw the
    // previous name.
    Config::SCENE_IDLE = name;
    ++_sceneSwitches;
    traceScene(name);
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kFadeSeconds, scene));
}

void GameTransition::traceScene(const std::string& name)
{
    rapidjson::Document fields(rapidjson::kObjectType);
    // The allocator makes rapidjson copy the text into the document instead of pointing at `name`.
    fields.AddMember("name", rapidjson::Value(name.c_str(), fields.GetAllocator()), fields.GetAllocator());
    Trace::write("scene", fields);
}
