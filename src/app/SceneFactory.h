#pragma once

namespace engine {
class Scene;
}

// One factory per scene of the game, so each scene's own code can take over its factory.
// Each returns a new autoreleased scene. Scenes that are not written yet come out empty.
engine::Scene* createLoadingScene();
engine::Scene* createLoginScene();
engine::Scene* createLobbyScene();
// `mode`: 0 quick play, 1 challenge, 2 free play.
engine::Scene* createGameScene(int mode);
