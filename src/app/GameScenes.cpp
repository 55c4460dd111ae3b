/*
 * Fills a SceneFactory with one callable per scene; a scene is built when its entry is called, not
 * when the table is made.
 */
#include "app/GameScenes.h"

#include "scenes/game/GameScreen.h"
#include "scenes/loading/LoadingScreen.h"
#include "scenes/lobby/LobbyScreen.h"
#include "scenes/login/LoginScreen.h"

#include "engine/scene/Scene.h"

SceneFactory gameScenes()
{
    SceneFactory scenes;
    scenes.loading = [] { return LoadingScreen::createScene(); };
    scenes.login = [] { return LoginScreen::createScene(); };
    scenes.lobby = [] { return LobbyScreen::createScene(); };
    scenes.game = [](int mode) { return GameScreen::createScene(mode); };
    return scenes;
}
