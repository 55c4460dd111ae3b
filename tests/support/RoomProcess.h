#pragma once

// What a game room needs to run in a process of its own, without the rest of the game (fuzz
// targets, benchmarks, room tests).

#include "scenes/game/GameScreen.h"

#include "audio/AudioManager.h"
#include "flow/GameTransition.h"
#include "texts/ConstString.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"

#include <cstdio>

namespace engine::testing {

// Adds the sprite sheets a game room draws from, as the loading scene does: the main sheet, the
// cannons', the room's and the sixteen fish sheets. False when one cannot be read.
inline bool loadRoomSheets()
{
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    bool loaded = true;
    for (const char* sheet : {"res/hd/sprites.plist", "res/hd/canon.plist", "res/hd/ingame.plist"})
        loaded = frames->addSpriteFramesWithFile(sheet) && loaded;
    for (int kind = 1; kind <= 16; ++kind) {
        char sheet[40];
        std::snprintf(sheet, sizeof sheet, "res/hd/fish_%02d.plist", kind);
        loaded = frames->addSpriteFramesWithFile(sheet) && loaded;
    }
    return loaded;
}

// Once per process: the texts, the scene switches (the other scenes are empty ones), the
// connector and its queues as the game wires them, and the sound off.
inline void startRoomProcess()
{
    ConstString::getInstance()->loadConfig();
    SceneFactory scenes;
    scenes.loading = scenes.login = scenes.lobby = [] { return Scene::create(); };
    scenes.game = [](int mode) { return GameScreen::createScene(mode); };
    GameTransition::getInstance()->setSceneFactory(scenes);
    GameTransition::getInstance()->init();
    AudioManager::getInstance()->switchSound();
    AudioManager::getInstance()->switchMusic();
}

} // namespace engine::testing
