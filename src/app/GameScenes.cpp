#include "app/GameScenes.h"

#include "scenes/game/GameScreen.h"
#include "scenes/loading/LoadingScreen.h"
#include "scenes/login/LoginScreen.h"

#include "engine/scene/Scene.h"

SceneFactory gameScenes()
{
    SceneFactory scenes;
    scenes.loading = [] { return LoadingScreen::createScene(); };
    scenes.login = [] { return LoginScreen::createScene(); };
    scenes.lobby = [] { return engine::Scene::create(); };
    scenes.game = [](int mode) { return GameScreen::createScene(mode); };
    return scenes;
}
