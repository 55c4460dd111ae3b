#pragma once

#include "flow/ConnectorReports.h"
#include "flow/SceneFactory.h"
#include "net/Listeners.h"
#include "net/ResponseController.h"

#include <cstddef>
#include <string>

class Connector;

namespace engine {
class Scene;
}

// The spine of the client: owns the response queue (server pushes and the client's own
// messages, for the scene on screen) and the request queue (game requests waiting for their
// turn to be sent), wires them and the game's answer to the connector's reports to the
// connector, and switches scenes. Created on the first getInstance() and never destroyed.
// Main thread only.
class GameTransition {
public:
    static constexpr float kFadeSeconds = 0.5f;
    // The response queue tells the connector past this many bytes waiting, as the socket's own
    // inbox does before it: the scene on screen has fallen that far behind the server.
    static constexpr std::size_t kMaxWaitingResponseBytes = 64u << 20;
    // Dispatched by clearRequests() with the dropped requests as its user data, a
    // `const std::vector<engine::RefPtr<Response>>*` valid during the dispatch.
    static constexpr const char* REQUESTS_DROPPED_EVENT = "requests_dropped";

    static GameTransition* getInstance();

    // Starts the connector (its writer thread; no connection yet) and registers the two queues
    // and the reports with it; from then on every HTTP exchange is traced (HttpTrace). Called
    // once, at start.
    void init();
    // What the scene switches build; the application shell sets it at start, before any switch.
    void setSceneFactory(SceneFactory scenes);

    Connector* getConnector() const { return _connector; }
    ResponseController* getResponseController() { return &_responses; }
    ResponseController* getRequestController() { return &_requests; }
    // Drops every queued request (under Config::_queue_manager_), then tells the scene on
    // screen which ones through REQUESTS_DROPPED_EVENT: requests that never leave are never
    // answered, and the game room counts the shots it waits for.
    void clearRequests();

    // Each names the scene in Config::SCENE_IDLE and fades to a new one over kFadeSeconds.
    // `mode` goes unchanged to the game scene.
    void goToGameScene(int mode);
    void goToLobbyScene();
    void goToLoginScene();
    void goToLoadingScene();

    // The scene that has just been named in Config::SCENE_IDLE, in the trace.
    static void traceScene(const std::string& name);
    // How many scene switches have been asked for so far: a scene that sees it change while it
    // handles its messages has been left.
    unsigned long getSceneSwitches() const { return _sceneSwitches; }

private:
    GameTransition();
    void switchTo(const char* name, engine::Scene* scene);

    Connector* _connector = nullptr;
    ResponseController _responses{kMaxWaitingResponseBytes};
    ResponseController _requests;
    ResponseDispatchListener _responseListener;
    RequestDispatchListener _requestListener;
    ConnectorReports _reports;
    SceneFactory _scenes;
    unsigned long _sceneSwitches = 0;
};
