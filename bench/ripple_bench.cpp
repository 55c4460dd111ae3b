// The lobby's water background at 60 fps: what a step of the surface costs (the simulation and
// the texture coordinates it bends), what rebuilding the mesh's vertex stream for the render
// command costs, and a whole lobby frame of it (one step every second frame, the draw command
// through the null renderer). The water's state matters to a float loop (heights fading towards
// zero become subnormal numbers), so the step and the frame run on three surfaces: just
// touched, after a minute of the lobby's automatic ripples, and a minute after the last ripple.

#include "Offscreen.h"

#include "objects/CindexVBO.h"
#include "objects/CrippleSprite.h"

#include "engine/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace engine;

constexpr const char* kPicture = "res/cross/n_main_menu_bg.png";
constexpr float kFrame = 1.0f / 60;

enum Water { JUST_TOUCHED, LOBBY_MINUTE, STILL_MINUTE };

// The lobby's automatic ripples: every 2 to 4 s a dent of depth 512 and radius 5 to 35 at a
// random point, the surface stepped by the frame's update.
void playLobby(ens::CrippleSprite& ripple, std::mt19937& random, float seconds, bool touches)
{
    std::uniform_real_distribution<float> unit(0, 1);
    float sinceRipple = 5, threshold = 0;
    for (float t = 0; t < seconds; t += kFrame) {
        if (touches && (sinceRipple += kFrame) > threshold) {
            sinceRipple = 0;
            threshold = 2 + 2 * unit(random);
            ripple.doTouch({unit(random) * 720, unit(random) * 1280}, 512, 5 + 30 * unit(random));
        }
        ripple.update(kFrame);
    }
}

// A lobby-sized ripple in a running scene, its water in the state asked for.
ens::CrippleSprite* lobbyRipple(Water water)
{
    Director::resetInstance();
    Director* director = Director::getInstance(); // before the first node
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    ens::CrippleSprite* ripple = ens::CrippleSprite::create(kPicture, 8);
    ripple->setPosition(360, 640);
    scene->addChild(ripple);
    std::mt19937 random(5);
    ripple->doTouch({360, 640}, 512, 20);
    if (water != JUST_TOUCHED) playLobby(*ripple, random, 60, true);
    if (water == STILL_MINUTE) playLobby(*ripple, random, 60, false);
    return ripple;
}

void setWaterLabel(benchmark::State& state)
{
    static const char* names[] = {"just touched", "after a minute of ripples", "a minute after the last ripple"};
    state.SetLabel(names[state.range(0)]);
}

void RippleStep(benchmark::State& state)
{
    ens::CrippleSprite* ripple = lobbyRipple(static_cast<Water>(state.range(0)));
    for (auto _ : state) ripple->updateOnce();
    setWaterLabel(state);
    Director::resetInstance();
}
BENCHMARK(RippleStep)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void RippleMeshStream(benchmark::State& state)
{
    ens::CrippleSprite* ripple = lobbyRipple(LOBBY_MINUTE);
    ens::CindexVBO stream;
    stream.submit(ripple->getMesh());
    for (auto _ : state) {
        stream.submitTexCoords(ripple->getMesh().texCoords);
        benchmark::ClobberMemory();
    }
    state.counters["vertices"] = static_cast<double>(stream.vertexCount());
    Director::resetInstance();
}
BENCHMARK(RippleMeshStream)->Unit(benchmark::kMicrosecond);

// What the lobby's background costs the main thread per frame: update (a step every second
// frame) and the visit that hands the renderer its mesh command.
void LobbyRippleFrame(benchmark::State& state)
{
    ens::CrippleSprite* ripple = lobbyRipple(static_cast<Water>(state.range(0)));
    ripple->scheduleUpdate();
    Director* director = Director::getInstance();
    for (auto _ : state) director->stepFrame(kFrame);
    state.counters["draw_calls"] = director->getRenderer().getDrawCallsLastFrame();
    setWaterLabel(state);
    Director::resetInstance();
}
BENCHMARK(LobbyRippleFrame)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The lobby's background drawn for real, offscreen at 720 x 1280 by our GL renderer (Offscreen.h)
// while the lobby's ripples play: what the whole frame costs, the mesh's way to the GPU
// included, and the bytes of vertices and indices a step of the water sends (`bytes_per_step`,
// over the frames that stepped).
void LobbyRippleDrawn(benchmark::State& state)
{
    bench::EngineOffscreen gl;
    if (!gl.ok()) {
        state.SkipWithError("no GL ES context");
        return;
    }
    // A picture an earlier renderer uploaded has given its pixels away: load it afresh.
    TextureCache::getInstance()->removeAllTextures();
    ens::CrippleSprite* ripple = ens::CrippleSprite::create(kPicture, 8);
    ripple->setPosition(360, 640);
    gl.scene()->addChild(ripple);
    std::mt19937 random(5);
    playLobby(*ripple, random, 10, true);
    std::uniform_real_distribution<float> unit(0, 1);
    ripple->scheduleUpdate();
    gl.frame(); // uploads the picture
    const bench::FrameCounters counters;
    int frame = 0;
    double bytes = 0, steps = 0;
    for (auto _ : state) {
        if (++frame % 120 == 0) ripple->doTouch({unit(random) * 720, unit(random) * 1280}, 512, 20);
        gl.frame();
        const std::size_t sent = gl.renderer().getBytesSentLastFrame();
        bytes += static_cast<double>(sent);
        steps += sent > 0;
    }
    counters.report(state);
    state.counters["bytes_per_step"] = steps > 0 ? bytes / steps : 0;
    state.counters["draw_calls"] = gl.renderer().getDrawCallsLastFrame();
}
BENCHMARK(LobbyRippleDrawn)->Apply(bench::drawingBenchmark);

} // namespace
