#include "app/GameScenes.h"

#include "scenes/game/GameScreen.h"

#include "engine/scene/Scene.h"

SceneFactory gameScenes()
{
    SceneFactory scenes;
    scenes.loading = [] { return engine::Scene::create(); };
    scenes.login = [] { return engine::Scene::create(); };
    scenes.lobby = [] { return engine::Scene::create(); };
    scenes.game = [](int mode) { return GameScreen::createScene(mode); };
    return scenes;
}
