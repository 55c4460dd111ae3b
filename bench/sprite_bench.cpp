// Sprite drawing: how many draw calls a crowd of atlas sprites costs, and frames per second
// drawing N rotated 64 x 64 sprites at 720 x 1280 offscreen with our GL renderer, side by side
// with SDL's own 2D renderer drawing the same quads (Offscreen.h). Every frame rotates every
// sprite by a degree.

#include "Offscreen.h"

#include "engine/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using namespace engine;

constexpr int kAtlasSize = 512, kTile = 64, kTilesPerRow = kAtlasSize / kTile;

// An 8 x 8 grid of 64 x 64 tiles, each a soft-edged disc of its own colour.
std::vector<std::uint8_t> atlasPixels()
{
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kAtlasSize) * kAtlasSize * 4);
    for (int y = 0; y < kAtlasSize; ++y)
        for (int x = 0; x < kAtlasSize; ++x) {
            const int tile = (y / kTile) * kTilesPerRow + x / kTile;
            const float dx = x % kTile - 31.5f, dy = y % kTile - 31.5f;
            const float d = std::sqrt(dx * dx + dy * dy);
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kAtlasSize + x) * 4];
            p[0] = static_cast<std::uint8_t>(40 + tile * 3);
            p[1] = static_cast<std::uint8_t>(255 - tile * 3);
            p[2] = static_cast<std::uint8_t>(tile * 4);
            p[3] = static_cast<std::uint8_t>(d < 28 ? 255 : d < 32 ? (32 - d) * 63 : 0);
        }
    return rgba;
}

struct Placement {
    float x, y, angle;
    int tile;
};

std::vector<Placement> placements(int count)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(0, 720), y(0, 1280), angle(0, 360);
    std::uniform_int_distribution<int> tile(0, kTilesPerRow * kTilesPerRow - 1);
    std::vector<Placement> out;
    for (int i = 0; i < count; ++i) out.push_back({x(random), y(random), angle(random), tile(random)});
    return out;
}

Rect tileRect(int tile)
{
    return Rect{float(tile % kTilesPerRow * kTile), float(tile / kTilesPerRow * kTile), float(kTile), float(kTile)};
}

// Draw calls of 2,000 atlas sprites in mixed z-order, counted by the null renderer: one atlas
// (argument 0), or two atlases whose sprites take separate z ranges (argument 1).
void DrawCallsOfAtlasSprites(benchmark::State& state)
{
    Director::resetInstance();
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    const std::vector<std::uint8_t> pixels = atlasPixels();
    RefPtr<Texture2D> atlases[2] = {Texture2D::createWithRGBA(pixels.data(), kAtlasSize, kAtlasSize),
                                    Texture2D::createWithRGBA(pixels.data(), kAtlasSize, kAtlasSize)};
    const bool twoAtlases = state.range(0) == 1;
    std::mt19937 random(11);
    std::uniform_int_distribution<int> z(0, 9);
    int i = 0;
    for (const Placement& p : placements(2000)) {
        const int atlas = twoAtlases ? i++ % 2 : 0;
        Sprite* sprite = Sprite::createWithTexture(atlases[atlas], tileRect(p.tile));
        sprite->setPosition(p.x, p.y);
        sprite->setRotation(p.angle);
        scene->addChild(sprite, atlas * 10 + z(random));
    }
    for (auto _ : state) director->stepFrame(1 / 60.f);
    state.counters["draw_calls"] = director->getRenderer().getDrawCallsLastFrame();
    Director::resetInstance();
}
BENCHMARK(DrawCallsOfAtlasSprites)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void EngineRotatedSprites(benchmark::State& state)
{
    bench::EngineOffscreen gl;
    if (!gl.ok()) {
        state.SkipWithError("no GL ES context");
        return;
    }
    const std::vector<std::uint8_t> pixels = atlasPixels();
    RefPtr<Texture2D> atlas = Texture2D::createWithRGBA(pixels.data(), kAtlasSize, kAtlasSize);
    std::vector<Sprite*> sprites;
    for (const Placement& p : placements(static_cast<int>(state.range(0)))) {
        Sprite* sprite = Sprite::createWithTexture(atlas, tileRect(p.tile));
        sprite->setPosition(p.x, p.y);
        sprite->setRotation(p.angle);
        gl.scene()->addChild(sprite);
        sprites.push_back(sprite);
    }
    gl.frame(); // uploads the atlas
    const bench::FrameCounters counters;
    for (auto _ : state) {
        for (Sprite* sprite : sprites) sprite->setRotation(sprite->getRotation() + 1);
        gl.frame();
    }
    counters.report(state);
    state.counters["draw_calls"] = gl.renderer().getDrawCallsLastFrame();
}

void SdlRendererRotatedSprites(benchmark::State& state)
{
    bench::SdlOffscreen sdl;
    if (!sdl.error().empty()) {
        state.SkipWithError(sdl.error().c_str());
        return;
    }
    const std::vector<std::uint8_t> pixels = atlasPixels();
    SDL_Texture* atlas = SDL_CreateTexture(sdl.renderer(), SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                           kAtlasSize, kAtlasSize);
    SDL_UpdateTexture(atlas, nullptr, pixels.data(), kAtlasSize * 4);
    SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND);
    std::vector<Placement> sprites = placements(static_cast<int>(state.range(0)));

    auto frame = [&] {
        sdl.clear();
        for (Placement& p : sprites) {
            p.angle += 1;
            const Rect r = tileRect(p.tile);
            const SDL_Rect source{int(r.origin.x), int(r.origin.y), kTile, kTile};
            const SDL_FRect target{p.x - kTile / 2.f, p.y - kTile / 2.f, float(kTile), float(kTile)};
            SDL_RenderCopyExF(sdl.renderer(), atlas, &source, &target, p.angle, nullptr, SDL_FLIP_NONE);
        }
        sdl.present();
    };
    frame(); // uploads the atlas
    const bench::FrameCounters counters;
    for (auto _ : state) frame();
    counters.report(state);
    SDL_DestroyTexture(atlas);
}
// Each size runs on both sides one after the other, so a change in the machine's load between
// runs touches both; --benchmark_repetitions=3 and the medians steady the ratios further.
const bool s_throughputRegistered = [] {
    for (int count : {1000, 5000, 20000}) {
        benchmark::RegisterBenchmark("EngineRotatedSprites", EngineRotatedSprites)
            ->Arg(count)
            ->Apply(bench::drawingBenchmark);
        benchmark::RegisterBenchmark("SdlRendererRotatedSprites", SdlRendererRotatedSprites)
            ->Arg(count)
            ->Apply(bench::drawingBenchmark);
    }
    return true;
}();

} // namespace
