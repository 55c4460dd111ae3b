/*
 * Gives every scene factory the same empty scene as its result; the game's mode is ignored.
 */
#include "app/SceneFactory.h"

#include "engine/scene/Scene.h"

engine::Scene* createLoadingScene() { return engine::Scene::create(); }

engine::Scene* createLoginScene() { return engine::Scene::create(); }

engine::Scene* createLobbyScene() { return engine::Scene::create(); }

engine::Scene* createGameScene(int /*mode*/) { return engine::Scene::create(); }
