#pragma once

#include "engine/Application.h"

// The application as the platform sees it: start, background, foreground and exit.
class AppDelegate : public engine::ApplicationDelegate {
public:
    // Custom event sent when the application is back in the foreground.
    static constexpr const char* ENTER_FOREGROUND_EVENT = "enter_foreground";
    // The main sprite sheet, added before anything else is built.
    static constexpr const char* kSpriteSheet = "res/hd/sprites.plist";

    // What the window shows first: the game, or the engine's showcase of every node and widget.
    enum class FirstScene { GAME, SHOWCASE };

    explicit AppDelegate(FirstScene first = FirstScene::GAME) : _first(first) {}
    // Leaving: a Facebook session is logged out and the connection closed.
    ~AppDelegate() override;

    // Display settings, the connector and its queues, the stored volumes (given to the audio
    // engine too), texts, every track and effect preloaded, then the loading scene (or the
    // showcase) without a transition.
    bool applicationDidFinishLaunching() override;
    // Stops the frame loop and pauses the music; in a game, pushes stop reaching the queue.
    void applicationDidEnterBackground() override;
    // In a game, queues one "comeback" for the game scene; restarts the frame loop, drops the
    // game requests that were waiting to be sent and resumes the music.
    void applicationWillEnterForeground() override;

private:
    FirstScene _first;
};
