#pragma once

// A game room for the benchmarks: the real GameScreen of quick play, fish announced to it the
// way the server announces them and the ring's bullets in flight, with sound off and the
// connector writing to nowhere.

#include "scenes/game/GameScreen.h"

#include "net/ParamObject.h"
#include "objects/Bullet.h"
#include "objects/Form.h"

#include "support/RoomProcess.h"

#include "engine/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"

#include <rapidjson/document.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace bench {

// Paths 1 to kPaths of this process: long and straight across the screen at different heights
// and slants, so that no fish reaches its end while a benchmark runs.
constexpr int kPaths = 30;

inline void prepareProcess()
{
    static const bool prepared = [] {
        engine::FileUtils::getInstance()->setResourceRoot(REEFA_SOURCE_ROOT);
        engine::testing::startRoomProcess();
        for (int i = 0; i < kPaths; ++i) {
            std::vector<InfoItem> points;
            const float slant = static_cast<float>(i % 7 - 3) * 8;
            for (int p = 0; p < 200000; ++p) {
                const float t = static_cast<float>(p % 2000) / 2000;
                points.push_back({-100 + t * 920, 80 + static_cast<float>(i) * 38 - slant * t * 10, slant});
            }
            Form::create(i + 1, "bench", points);
        }
        return true;
    }();
    (void)prepared;
}

// `count` fish of the sixteen kinds in turn, spread over the paths and along them.
inline void announceFish(GameScreen* room, int count)
{
    std::string list;
    for (int i = 0; i < count; ++i) {
        char fish[200];
        std::snprintf(fish, sizeof fish,
                      R"(%s{"uid": "f%d", "type": %d, "orbit": {"id": %d, "point_index": %d}, "offset_x": 0,
                      "offset_y": 0, "start_direct": %d})",
                      list.empty() ? "" : ",", i, i % 16 + 1, i % kPaths + 1, (i * 397) % 2000, i % 4);
        list += fish;
    }
    rapidjson::Document body;
    body.Parse((R"({"fish_list": [)" + list + "]}").c_str());
    ParamObject* params = ParamObject::create();
    params->setDocumentNew(body);
    room->onUpdateResponseQueue("new_fish_enter", params);
}

// Bullet `i` of the ring shot by seat 1 (whose hits the local room never reports) from a grid
// point spread over the screen, along its own direction; `bounces` below 0 holds it still.
inline void arm(Bullet& bullet, int i, int bounces)
{
    const float a = static_cast<float>(i) * 0.37f;
    const engine::Vec2 at{60 + static_cast<float>(i % 5) * 150, 80 + static_cast<float>(i / 5) * 150};
    bullet.setBullet(at, i % 6 + 1, false, 1, engine::Vec2{std::cos(a), std::sin(a)}, 0, bounces, false, "");
}

inline void armAll(GameScreen* room, int bounces)
{
    const auto& bullets = room->shots().getBulletRing().bullets();
    for (std::size_t i = 0; i < bullets.size(); ++i) arm(*bullets[i], static_cast<int>(i), bounces);
}

// Re-arms the bullets that burst, as the players' next shots would.
inline void rearmBurst(GameScreen* room)
{
    const auto& bullets = room->shots().getBulletRing().bullets();
    for (std::size_t i = 0; i < bullets.size(); ++i)
        if (!bullets[i]->getBShoot()) arm(*bullets[i], static_cast<int>(i), 1 << 30);
}

// A quick-play room in `scene`, which the director runs, with `fish` fish in place.
inline GameScreen* openRoom(engine::Scene* scene, int fish)
{
    srand48(1);
    engine::testing::loadRoomSheets();
    GameScreen* room = GameScreen::create(GameScreen::MODE_QUICK);
    scene->addChild(room);
    room->getCover()->setVisible(false);
    announceFish(room, fish);
    engine::Director::getInstance()->stepFrame(1.0f / 60); // the fish take their places
    return room;
}

// The same in a scene of a fresh director that draws nothing.
inline GameScreen* openHeadlessRoom(int fish)
{
    engine::Director::resetInstance();
    engine::Director* director = engine::Director::getInstance(); // before the first node
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    return openRoom(scene, fish);
}

// Drops the room with its director and every cached sheet, frame and texture, so that the next
// benchmark (perhaps on another GL context) loads its own.
inline void closeRoom()
{
    engine::Director::resetInstance();
    engine::SpriteFrameCache::destroyInstance();
    engine::AnimationCache::destroyInstance();
    engine::TextureCache::getInstance()->removeAllTextures();
}

} // namespace bench
