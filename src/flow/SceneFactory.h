#pragma once

#include <functional>

namespace engine {
class Scene;
}

// What GameTransition's four scene switches build. The application shell, which knows every
// scene, hands them over at start; each returns a new autoreleased scene.
struct SceneFactory {
    std::function<engine::Scene*()> loading;
    std::function<engine::Scene*()> login;
    std::function<engine::Scene*()> lobby;
    // `mode`: 0 quick play, 1 challenge, 2 free play.
    std::function<engine::Scene*(int mode)> game;
};
