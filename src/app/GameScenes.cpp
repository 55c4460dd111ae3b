#include "app/GameScenes.h"

#include "engine/scene/Scene.h"

SceneFactory gameScenes()
{
    SceneFactory scenes;
    scenes.loading = [] { return engine::Scene::create(); };
    scenes.login = [] { return engine::Scene::create(); };
    scenes.lobby = [] { return engine::Scene::create(); };
    scenes.game = [](int /*mode*/) { return engine::Scene::create(); };
    return scenes;
}
