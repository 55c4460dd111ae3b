/*
 * Switches the running scene with a fade and keeps the rest of the program informed of the switch.
 * Each goTo method builds its scene and hands it to switchTo(), which records the name in
 * Config::SCENE_IDLE, traces it and starts the fade. init() separately starts the connector and
 * hooks this object's two listeners to it.
 */
#include "app/GameTransition.h"

#include "app/Config.h"
#include "app/SceneFactory.h"
#include "app/Trace.h"
#include "net/Connector.h"

#include "engine/Director.h"
#include "engine/scene/TransitionFade.h"

GameTransition* GameTransition::getInstance()
{
    // Never deleted, so the listeners registered in init() stay valid for the rest of the process.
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
}

void GameTransition::goToGameScene(int mode) { switchTo(Config::GAME_SCENE, createGameScene(mode)); }

void GameTransition::goToLobbyScene() { switchTo(Config::LOBBY_SCENE, createLobbyScene()); }

void GameTransition::goToLoginScene() { switchTo(Config::LOGIN_SCENE, createLoginScene()); }

void GameTransition::goToLoadingScene() { switchTo(Config::LOADING_SCENE, createLoadingScene()); }

void GameTransition::switchTo(const char* name, engine::Scene* scene)
{
    // The name changes before the fade starts, so during the fade SCENE_IDLE already names the
    // scene being entered.
    Config::SCENE_IDLE = name;
    traceScene(name);
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kFadeSeconds, scene));
}

void GameTransition::traceScene(const std::string& name)
{
    rapidjson::Document fields(rapidjson::kObjectType);
    fields.AddMember("name", rapidjson::Value(name.c_str(), fields.GetAllocator()), fields.GetAllocator());
    Trace::write("scene", fields);
}
