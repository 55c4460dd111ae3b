// A fish room's frame, built from the game's own resources with engine nodes only: the room
// background at full screen, 150 fish of the sixteen kinds (body and shadow, each playing its
// sixteen-frame swim, at z-order 17 - kind, mixed as the development server spawns them),
// 40 bullets in flight, four cannons on their bases, a dozen outlined labels and three particle
// systems, drawn offscreen at 720 x 1280 by our GL renderer. Fish swim, bullets fly and guns
// turn every frame. About a third of the fish are wholly or partly off the screen, as they are
// while they swim in and out along their paths.
//
// The peer is SDL's own 2D renderer drawing the same quads: the scene is first run with a
// renderer that records every batch it would send to the GPU, with the sprites drawing their
// frames' whole rectangles, and SDL then draws those vertices with SDL_RenderGeometry,
// textures and blend functions unchanged (premultiplied pictures, blended as the nodes ask),
// one recorded frame after another.

#include "Offscreen.h"

#include "engine/action/Animate.h"
#include "engine/action/Repeat.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using namespace engine;

struct FishKind {
    const char* prefix;
    float spawnWeight;  // how often the development server spawns the kind
    float smallChance;  // chance that a fish of the kind is a small one (scale 0.5 to 0.8)
};

const FishKind kFishKinds[16] = {
    {"fish1_caNemo", 30, 0.20f},      {"fish2_caNoc", 26, 0.20f},      {"fish3_suaBien", 22, 0.41f},
    {"fish4_caChuon", 18, 0.39f},     {"fish5_caAngler", 15, 0.33f},   {"fish6_caThanTien", 12, 0.31f},
    {"fish7_ruaBien", 10, 0.23f},     {"fish8_saoBien", 8, 0.18f},     {"fish9_caKim", 6, 0.18f},
    {"fish10_caDuoi", 5, 0.15f},      {"fish11_TienCaDo", 4, 0.15f},   {"fish12_TienCaHong", 3, 0.10f},
    {"fish13_TienCaXanh", 3, 0.20f},  {"fish14_caNhaTang", 2, 0.10f},  {"fish15_TienCaVang", 1, 0.05f},
    {"fish16_caThanTai", 0.5f, 0.05f},
};

constexpr int kFishCount = 150, kBulletCount = 40;
// Fish swim anywhere in the screen widened by this margin on every side.
constexpr float kFishMargin = 160;

// The sixteen frames of a kind; kind 13 has no frame 12 and shows frame 13 twice.
Animation* swimAnimation(int kind)
{
    const std::string key = std::string("bench_fish_") + std::to_string(kind);
    if (Animation* cached = AnimationCache::getInstance()->getAnimation(key)) return cached;
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 16; ++i) {
        const int number = kind == 13 && i == 12 ? 13 : i;
        char name[64];
        std::snprintf(name, sizeof name, "%s_%05d.png", kFishKinds[kind - 1].prefix, number);
        if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) frames.push_back(frame);
    }
    Animation* animation = Animation::createWithSpriteFrames(frames, 0.05f);
    AnimationCache::getInstance()->addAnimation(animation, key);
    return animation;
}

Sprite* swimmingSprite(int kind)
{
    Animation* animation = swimAnimation(kind);
    Sprite* sprite = Sprite::createWithSpriteFrame(animation->getFrames().front().spriteFrame.get());
    sprite->runAction(RepeatForever::create(Animate::create(animation)));
    return sprite;
}

Label* outlinedLabel(const std::string& text, const Color4B& color)
{
    Label* label = Label::createWithTTF(text, "fonts/iciel Cadena.ttf", 20);
    label->setTextColor(color);
    label->enableOutline(Color4B::BLACK, 3);
    label->setAnchorPoint(Vec2::ZERO);
    return label;
}

// The room, and what moves in it from frame to frame.
class Room {
public:
    // Empty, `loaded()` false, when the game's sheets cannot be read.
    explicit Room(Scene* scene)
    {
        FileUtils::getInstance()->setResourceRoot(REEFA_SOURCE_ROOT);
        // Textures uploaded by an earlier renderer gave their pixels away: load everything afresh.
        SpriteFrameCache::destroyInstance();
        AnimationCache::destroyInstance();
        TextureCache::getInstance()->removeAllTextures();
        for (int kind = 1; kind <= 16; ++kind) {
            char sheet[32];
            std::snprintf(sheet, sizeof sheet, "res/hd/fish_%02d.plist", kind);
            _loaded = SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet) && _loaded;
        }
        _loaded = SpriteFrameCache::getInstance()->addSpriteFramesWithFile("res/hd/canon.plist") && _loaded;
        if (!_loaded) return;

        Sprite* background = Sprite::create("res/cross/BG0.png");
        background->setPosition(bench::kWidth / 2.f, bench::kHeight / 2.f);
        scene->addChild(background, 0);
        addParticles(scene, "particle_sys_blister.plist", Vec2{bench::kWidth / 2.f - 300, 120}, 0);
        addParticles(scene, "particle_sys_blister.plist", Vec2{bench::kWidth / 2.f + 300, 120}, 0);
        Node* fishLayer = Node::create();
        scene->addChild(fishLayer, 0);
        addFish(fishLayer);
        addParticles(scene, "particle_texture.plist", Vec2{bench::kWidth / 2.f, bench::kHeight / 2.f}, 2);
        addCannons(scene);
        Node* bulletLayer = Node::create();
        scene->addChild(bulletLayer, 19);
        addBullets(bulletLayer);
        // Payouts rising where fish died.
        for (int i = 0; i < 4; ++i) {
            char text[16];
            std::snprintf(text, sizeof text, "+%d", 150 * (i + 1));
            Label* payout = outlinedLabel(text, Color4B{255, 220, 60, 255});
            payout->setPosition(120.f + 140 * i, 700.f + 60 * (i % 2));
            scene->addChild(payout, 20);
        }
    }

    bool loaded() const { return _loaded; }

    // One frame of swimming, flying and aiming.
    void advance()
    {
        for (Mover& fish : _fish) {
            Vec2 p = fish.node->getPosition() + fish.velocity;
            if (p.x < -kFishMargin) p.x += bench::kWidth + 2 * kFishMargin;
            if (p.x > bench::kWidth + kFishMargin) p.x -= bench::kWidth + 2 * kFishMargin;
            if (p.y < -kFishMargin) p.y += bench::kHeight + 2 * kFishMargin;
            if (p.y > bench::kHeight + kFishMargin) p.y -= bench::kHeight + 2 * kFishMargin;
            fish.node->setPosition(p);
        }
        for (Mover& bullet : _bullets) {
            Vec2 p = bullet.node->getPosition() + bullet.velocity;
            if (p.x < 0 || p.x > bench::kWidth) bullet.velocity.x = -bullet.velocity.x;
            if (p.y < 0 || p.y > bench::kHeight) bullet.velocity.y = -bullet.velocity.y;
            bullet.node->setPosition(p);
            bullet.node->setRotation(90 - std::atan2(bullet.velocity.y, bullet.velocity.x) * 57.29578f);
        }
        _aim += 0.5f;
        for (Sprite* gun : _guns) gun->setRotation(-45 + 30 * std::sin(_aim * 0.017453292f));
    }

    // The frames of the room's sheets lose their outlines and opaque insides and draw their
    // whole rectangles, as a program would hand them to SDL's renderer.
    void drawWholeRectangles()
    {
        auto whole = [](SpriteFrame* frame) {
            frame->setOutline({});
            frame->setInterior({});
        };
        for (int kind = 1; kind <= 16; ++kind)
            for (const AnimationFrame& frame : swimAnimation(kind)->getFrames()) whole(frame.spriteFrame.get());
        for (Sprite* sprite : _sheetSprites) whole(sprite->getSpriteFrame());
    }

private:
    struct Mover {
        Node* node;
        Vec2 velocity; // design points per frame
    };

    void addParticles(Scene* scene, const std::string& plist, const Vec2& where, int z)
    {
        ParticleSystem* system = ParticleSystem::create(plist);
        system->setPosition(where);
        scene->addChild(system, z);
        // Four seconds of emission, so the system is as full as it is in play.
        for (int i = 0; i < 240; ++i) system->update(1 / 60.f);
    }

    void addFish(Node* layer)
    {
        std::vector<float> weights;
        for (const FishKind& kind : kFishKinds) weights.push_back(kind.spawnWeight);
        std::discrete_distribution<int> pickKind(weights.begin(), weights.end());
        std::uniform_real_distribution<float> unit(0, 1);
        for (int i = 0; i < kFishCount; ++i) {
            const int kind = i < 16 ? i + 1 : pickKind(_random) + 1; // every kind at least once
            Node* fish = Node::create();
            Sprite* shadow = swimmingSprite(kind);
            shadow->setColor(Color3B{30, 30, 30});
            shadow->setOpacity(120);
            shadow->setPosition(30, -30);
            fish->addChild(shadow);
            fish->addChild(swimmingSprite(kind));
            const bool small = unit(_random) < kFishKinds[kind - 1].smallChance;
            fish->setScale(small ? 0.5f + 0.3f * unit(_random) : 1.0f);
            fish->setPosition(-kFishMargin + unit(_random) * (bench::kWidth + 2 * kFishMargin),
                              -kFishMargin + unit(_random) * (bench::kHeight + 2 * kFishMargin));
            const float heading = unit(_random) * 360;
            fish->setRotation(heading);
            // Nose first: the pictures face right at rotation 0.
            const float radians = -heading * 0.017453292f;
            const float speed = 1 + 2 * unit(_random);
            layer->addChild(fish, 17 - kind);
            _fish.push_back({fish, Vec2{std::cos(radians), std::sin(radians)} * speed});
        }
    }

    void addBullets(Node* layer)
    {
        std::uniform_real_distribution<float> unit(0, 1);
        for (int i = 0; i < kBulletCount; ++i) {
            Sprite* bullet = Sprite::createWithSpriteFrameName("new_bullet_" + std::to_string(7 + i % 6) + ".png");
            bullet->setPosition(unit(_random) * bench::kWidth, unit(_random) * bench::kHeight);
            const float radians = unit(_random) * 6.2831853f;
            layer->addChild(bullet);
            _sheetSprites.push_back(bullet);
            _bullets.push_back({bullet, Vec2{std::cos(radians), std::sin(radians)} * 20});
        }
    }

    // A seat in each corner, turned to face the sea: base, gun, name and money labels.
    void addCannons(Scene* scene)
    {
        const Vec2 corners[4] = {{0, 0}, {bench::kWidth, 0}, {bench::kWidth, bench::kHeight}, {0, bench::kHeight}};
        const float turns[4] = {0, -90, -180, 90};
        for (int seat = 0; seat < 4; ++seat) {
            Node* user = Node::create();
            user->setPosition(corners[seat]);
            user->setRotation(turns[seat]);
            Sprite* base = Sprite::createWithSpriteFrameName("shooting_base.png");
            base->setAnchorPoint(Vec2::ZERO);
            user->addChild(base);
            _sheetSprites.push_back(base);
            Label* name = outlinedLabel("player" + std::to_string(seat + 1), Color4B::WHITE);
            name->setRotation(90);
            name->setPosition(10, 150 + name->getContentSize().width / 2);
            base->addChild(name);
            Label* money = outlinedLabel("12.5K", Color4B{0, 254, 104, 255});
            money->setPosition(150 - money->getContentSize().width / 2, 10);
            base->addChild(money);
            Node* gunBase = Node::create();
            gunBase->setPosition(50, 50);
            user->addChild(gunBase);
            Sprite* gun = Sprite::createWithSpriteFrameName("new_gun" + std::to_string(7 + seat) + ".png");
            gun->setAnchorPoint(Vec2{0, 0.5f});
            gun->setRotation(-45);
            gunBase->addChild(gun);
            _guns.push_back(gun);
            _sheetSprites.push_back(gun);
            scene->addChild(user, 18);
        }
    }

    bool _loaded = true;
    std::mt19937 _random{17};
    std::vector<Mover> _fish, _bullets;
    std::vector<Sprite*> _guns, _sheetSprites;
    float _aim = 0;
};

void EngineRoom(benchmark::State& state)
{
    bench::EngineOffscreen gl;
    if (!gl.ok()) {
        state.SkipWithError("no GL ES context");
        return;
    }
    Room room(gl.scene());
    if (!room.loaded()) {
        state.SkipWithError("the game's sprite sheets cannot be read");
        return;
    }
    gl.frame(); // uploads the textures and renders the labels
    const bench::FrameCounters counters;
    for (auto _ : state) {
        room.advance();
        gl.frame();
    }
    counters.report(state);
    state.counters["draw_calls"] = gl.renderer().getDrawCallsLastFrame();
}

// Keeps every batch the renderer would send to the GPU, frame by frame.
class RecordingRenderer : public Renderer {
public:
    struct Recorded {
        RefPtr<Texture2D> texture;
        BlendFunc blend;
        std::vector<Vertex> vertices;
        std::vector<std::uint16_t> indices;
    };
    std::vector<std::vector<Recorded>> frames;

protected:
    void onBeginFrame() override { frames.emplace_back(); }
    void submitBatch(const Batch& batch) override
    {
        frames.back().push_back({batch.texture, batch.blend, {batch.vertices, batch.vertices + batch.vertexCount},
                                 {batch.indices, batch.indices + batch.indexCount}});
    }
    void applyDepthTest(DepthTest) override {}
    void submitMesh(const MeshCommand&, float) override {}
    void applyStencilState(const StencilState&) override {}
    void applyScissor(const Rect*) override {}
};

SDL_BlendFactor sdlFactor(BlendFactor factor)
{
    switch (factor) {
    case BlendFactor::Zero: return SDL_BLENDFACTOR_ZERO;
    case BlendFactor::One: return SDL_BLENDFACTOR_ONE;
    case BlendFactor::SrcColor: return SDL_BLENDFACTOR_SRC_COLOR;
    case BlendFactor::OneMinusSrcColor: return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
    case BlendFactor::SrcAlpha: return SDL_BLENDFACTOR_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DstAlpha: return SDL_BLENDFACTOR_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha: return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    case BlendFactor::DstColor: return SDL_BLENDFACTOR_DST_COLOR;
    case BlendFactor::OneMinusDstColor: return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
    }
    return SDL_BLENDFACTOR_ONE;
}

// One recorded batch as SDL draws it: pixels with y down, indices as ints.
struct SdlBatch {
    SDL_Texture* texture;
    SDL_BlendMode blend;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

void SdlRendererRoom(benchmark::State& state)
{
    // The room's frames as our renderer batches them, with no GL behind it.
    Director::resetInstance();
    auto owned = std::make_unique<RecordingRenderer>();
    RecordingRenderer* recorder = owned.get();
    Director::getInstance()->setRenderer(std::move(owned));
    Director::getInstance()->setFrameSize(Size{bench::kWidth, bench::kHeight});
    Director::getInstance()->setDesignResolutionSize(Size{bench::kWidth, bench::kHeight});
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Room room(scene);
    if (!room.loaded()) {
        state.SkipWithError("the game's sprite sheets cannot be read");
        Director::resetInstance();
        return;
    }
    room.drawWholeRectangles();
    for (int i = 0; i < 60; ++i) {
        room.advance();
        Director::getInstance()->stepFrame(1 / 60.f);
    }

    bench::SdlOffscreen sdl;
    if (!sdl.error().empty()) {
        state.SkipWithError(sdl.error().c_str());
        Director::resetInstance();
        return;
    }
    std::unordered_map<Texture2D*, SDL_Texture*> textures;
    std::vector<std::vector<SdlBatch>> frames;
    for (const auto& recordedFrame : recorder->frames) {
        std::vector<SdlBatch>& frame = frames.emplace_back();
        for (const RecordingRenderer::Recorded& recorded : recordedFrame) {
            SDL_Texture*& texture = textures[recorded.texture.get()];
            if (recorded.texture && !texture) {
                Texture2D& source = *recorded.texture;
                texture = SDL_CreateTexture(sdl.renderer(), SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                            source.getPixelsWide(), source.getPixelsHigh());
                SDL_UpdateTexture(texture, nullptr, source.getPixels().data(), source.getPixelsWide() * 4);
                SDL_SetTextureScaleMode(texture, source.isAntiAlias() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
            }
            const SDL_BlendMode blend = SDL_ComposeCustomBlendMode(
                sdlFactor(recorded.blend.src), sdlFactor(recorded.blend.dst), SDL_BLENDOPERATION_ADD,
                sdlFactor(recorded.blend.src), sdlFactor(recorded.blend.dst), SDL_BLENDOPERATION_ADD);
            SdlBatch& batch = frame.emplace_back(SdlBatch{texture, blend, {}, {}});
            for (const Vertex& v : recorded.vertices)
                batch.vertices.push_back({{v.position.x, bench::kHeight - v.position.y},
                                          {v.color.r, v.color.g, v.color.b, v.color.a},
                                          {v.u, v.v}});
            batch.indices.assign(recorded.indices.begin(), recorded.indices.end());
        }
    }
    Director::resetInstance();

    std::size_t next = 0;
    auto frame = [&] {
        sdl.clear();
        for (const SdlBatch& batch : frames[next]) {
            if (batch.texture) SDL_SetTextureBlendMode(batch.texture, batch.blend);
            else SDL_SetRenderDrawBlendMode(sdl.renderer(), batch.blend);
            SDL_RenderGeometry(sdl.renderer(), batch.texture, batch.vertices.data(),
                               static_cast<int>(batch.vertices.size()), batch.indices.data(),
                               static_cast<int>(batch.indices.size()));
        }
        sdl.present();
        next = (next + 1) % frames.size();
    };
    frame(); // uploads the textures
    const bench::FrameCounters counters;
    for (auto _ : state) frame();
    counters.report(state);
    state.counters["geometry_calls"] = static_cast<double>(frames.back().size());
    for (auto& [source, texture] : textures)
        if (texture) SDL_DestroyTexture(texture);
}


BENCHMARK(EngineRoom)->Apply(bench::drawingBenchmark);
BENCHMARK(SdlRendererRoom)->Apply(bench::drawingBenchmark);

} // namespace
