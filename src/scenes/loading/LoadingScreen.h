#pragma once

#include "engine/scene/Layer.h"

#include <deque>
#include <functional>
#include <string>

namespace engine {
class ProgressTimer;
class Scene;
class Sprite;
} // namespace engine

// The first scene of every run, and the one the game comes back to after a lost connection.
// While its bar fills it asks the configuration service for the client configuration, gets the
// fish paths (downloaded, cached or built in; see OrbitCache) and loads the game's sprite sheets
// in five steps; once the bar is full and the device has a network it fades to the login scene.
// It takes no server messages: what arrives meanwhile waits in the queue for the next scene.
// Main thread only.
class LoadingScreen : public engine::Layer {
public:
    static constexpr float kStartDelay = 0.1f;     // seconds before the first step
    static constexpr float kHandOverDelay = 0.5f;  // seconds between the full bar and the login scene
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr int kDialogZOrder = 24;
    // The marker runs this far on either side of the screen's centre line, in points.
    static constexpr int kMarkerHalfRun = 254;
    static constexpr const char* kBuiltInOrbit = "orbit/orbit_fish.json";
    static constexpr const char* kFishAnimation = "fishloading";

    static engine::Scene* createScene();
    static LoadingScreen* create();
    bool init() override;

    // Sends the configuration request at once; the answer goes to on_get_config.
    void initParameter();
    // Applies a configuration answer and starts the fish-path download it names. A failed
    // request falls back to the cached or built-in paths. Touches no scene: it may arrive
    // after this one has gone.
    static void on_get_config(bool success, const std::string& body);

    // The bar, the marker fish and the swimming fish; returns the bar's fill.
    engine::ProgressTimer* addProgress();
    // Queues the five loading steps and starts them.
    void loadAtlas();
    // `target`: the percentage the bar must reach before the step after this one starts.
    void pushStep(int target, std::function<void()> action);
    void nextStep();
    void finishLoading();
    // Fades to the login scene when the device has a network; does nothing otherwise.
    void goToStartLayer();
    void update(float dt) override;

    // Read an orbit document (from a file of the resources or the file system, or from memory)
    // and append one Form per path of its "CONTENT" array, in order. Text after the last "}" is
    // ignored. Returns the number of paths added: 0 for a text that does not parse (nesting
    // deeper than JsonText::kMaxDepth does not).
    static int readFile(const std::string& path);
    static int readFileFromConfig(const std::string& text);

    float getProgress() const { return _progress; }
    float getTarget() const { return _target; }
    bool isStarted() const { return _started; }
    bool isFinished() const { return _finished; }
    std::size_t getStepsLeft() const { return _steps.size(); }
    engine::ProgressTimer* getBar() const { return _bar; }
    engine::Sprite* getMarker() const { return _marker; }

private:
    struct Step {
        int target;
        std::function<void()> action;
    };

    static bool hasNetwork();

    std::deque<Step> _steps;
    float _progress = 0;
    float _target = 0;
    bool _started = false;
    bool _finished = false;
    engine::ProgressTimer* _bar = nullptr; // children of this layer
    engine::Sprite* _marker = nullptr;
};
