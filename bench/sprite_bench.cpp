// Sprite drawing: how many draw calls a crowd of atlas sprites costs, and frames per second
// drawing N rotated 64 x 64 sprites at 720 x 1280 offscreen, on three sides drawing the same
// frames: our GL renderer, SDL's own 2D renderer (Offscreen.h), and the floor, a program of a
// few lines of raw GL ES 2 that computes every sprite's corners into one array each frame and
// draws them with one upload and a draw call per 16,383 sprites. Every frame rotates every
// sprite by a degree.
//
// The floor draws the quads as they are, each pixel shaded once per sprite over it; our
// renderer may draw the sprites' opaque middles first and leave out what they hide. Once per
// size and run, the floor's last frame is compared with ours drawn from the same sprites:
// `pixels_unlike_engine` counts the pixels that differ, `most_off_by` the largest difference
// in a channel.

#include "Offscreen.h"

#include "engine/Director.h"
#include "engine/platform/GLWindow.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <map>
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

// Our sprites for `placements`, on the running scene.
std::vector<Sprite*> addSprites(Scene& scene, Texture2D* atlas, const std::vector<Placement>& placements)
{
    std::vector<Sprite*> sprites;
    for (const Placement& p : placements) {
        Sprite* sprite = Sprite::createWithTexture(atlas, tileRect(p.tile));
        sprite->setPosition(p.x, p.y);
        sprite->setRotation(p.angle);
        scene.addChild(sprite);
        sprites.push_back(sprite);
    }
    return sprites;
}

void EngineRotatedSprites(benchmark::State& state)
{
    bench::EngineOffscreen gl;
    if (!gl.ok()) {
        state.SkipWithError("no GL ES context");
        return;
    }
    const std::vector<std::uint8_t> pixels = atlasPixels();
    RefPtr<Texture2D> atlas = Texture2D::createWithRGBA(pixels.data(), kAtlasSize, kAtlasSize);
    const std::vector<Sprite*> sprites = addSprites(*gl.scene(), atlas, placements(static_cast<int>(state.range(0))));
    gl.frame(); // uploads the atlas
    const bench::FrameCounters counters;
    for (auto _ : state) {
        for (Sprite* sprite : sprites) sprite->setRotation(sprite->getRotation() + 1);
        gl.frame();
    }
    counters.report(state);
    state.counters["draw_calls"] = gl.renderer().getDrawCallsLastFrame();
}

// The floor: the same frames with nothing between the sprites and GL but a loop. The corners
// are worked out as our nodes work them out (rotation about the centre, clockwise, in float),
// and the shader is our untinted one, so that the two sides can be compared pixel for pixel.
class Floor {
public:
    Floor()
    {
        bench::pinnedThreads();
        engine::GLWindow::Options options;
        options.offscreen = true;
        options.width = bench::kWidth;
        options.height = bench::kHeight;
        _window = engine::GLWindow::create(options);
        if (!_window) return;
        _program = link(R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_MVP;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_MVP * vec4(a_position, 0.0, 1.0);
    v_texCoord = a_texCoord;
}
)",
                        R"(
uniform sampler2D u_texture;
varying mediump vec2 v_texCoord;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord); }
)");
        glUseProgram(_program);
        // Design points, y up, to clip space.
        const float projection[16] = {2.f / bench::kWidth, 0, 0, 0, 0, 2.f / bench::kHeight, 0, 0, 0, 0, 1, 0,
                                      -1, -1, 0, 1};
        glUniformMatrix4fv(glGetUniformLocation(_program, "u_MVP"), 1, GL_FALSE, projection);
        glUniform1i(glGetUniformLocation(_program, "u_texture"), 0);
        _position = static_cast<GLuint>(glGetAttribLocation(_program, "a_position"));
        _texCoord = static_cast<GLuint>(glGetAttribLocation(_program, "a_texCoord"));
        glEnableVertexAttribArray(_position);
        glEnableVertexAttribArray(_texCoord);
        glViewport(0, 0, bench::kWidth, bench::kHeight);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glClearColor(0, 0, 0, 1);

        // The atlas premultiplied as every texture of ours is.
        const std::vector<std::uint8_t> straight = atlasPixels();
        RefPtr<Texture2D> premultiplied = Texture2D::createWithRGBA(straight.data(), kAtlasSize, kAtlasSize);
        glGenTextures(1, &_texture);
        glBindTexture(GL_TEXTURE_2D, _texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kAtlasSize, kAtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     premultiplied->getPixels().data());

        // Every quad's two triangles, as ours are cut, sent once.
        std::vector<std::uint16_t> indices;
        for (std::uint16_t q = 0; q < kQuadsPerDraw; ++q)
            for (int corner : {0, 1, 2, 3, 2, 1}) indices.push_back(static_cast<std::uint16_t>(4 * q + corner));
        glGenBuffers(1, &_indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                     indices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &_vertices);
        glBindBuffer(GL_ARRAY_BUFFER, _vertices);
    }
    ~Floor()
    {
        if (!_window) return;
        glDeleteBuffers(1, &_vertices);
        glDeleteBuffers(1, &_indices);
        glDeleteTextures(1, &_texture);
        glDeleteProgram(_program);
    }
    Floor(const Floor&) = delete;
    Floor& operator=(const Floor&) = delete;

    bool ok() const { return _window && _program; }

    void draw(const std::vector<Placement>& sprites)
    {
        _corners.resize(sprites.size() * 4);
        Corner* out = _corners.data();
        for (const Placement& p : sprites) {
            const float radians = p.angle * 0.017453292f;
            const float a = std::cos(radians), b = -std::sin(radians), c = std::sin(radians), d = std::cos(radians);
            const float half = kTile / 2.f;
            const float tx = p.x - (a * half + c * half), ty = p.y - (b * half + d * half);
            const Rect r = tileRect(p.tile);
            const float left = r.origin.x / kAtlasSize, top = r.origin.y / kAtlasSize;
            const float right = (r.origin.x + kTile) / kAtlasSize, bottom = (r.origin.y + kTile) / kAtlasSize;
            auto corner = [&](float x, float y, float u, float v) {
                *out++ = Corner{a * x + c * y + tx, b * x + d * y + ty, u, v};
            };
            corner(0, kTile, left, top);
            corner(0, 0, left, bottom);
            corner(kTile, kTile, right, top);
            corner(kTile, 0, right, bottom);
        }
        glClear(GL_COLOR_BUFFER_BIT);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_corners.size() * sizeof(Corner)), _corners.data(),
                     GL_STREAM_DRAW);
        for (std::size_t first = 0; first < sprites.size(); first += kQuadsPerDraw) {
            const std::size_t offset = first * 4 * sizeof(Corner);
            glVertexAttribPointer(_position, 2, GL_FLOAT, GL_FALSE, sizeof(Corner), reinterpret_cast<const void*>(offset));
            glVertexAttribPointer(_texCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Corner),
                                  reinterpret_cast<const void*>(offset + 2 * sizeof(float)));
            const std::size_t quads = std::min<std::size_t>(kQuadsPerDraw, sprites.size() - first);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_SHORT, nullptr);
        }
    }

    void finishAndSwap()
    {
        glFinish();
        _window->swap();
    }

    // What has been drawn so far, bottom row first.
    std::vector<std::uint8_t> readPixels() const
    {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(bench::kWidth) * bench::kHeight * 4);
        glReadPixels(0, 0, bench::kWidth, bench::kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }

private:
    // 16-bit indices reach 65,536 corners.
    static constexpr std::size_t kQuadsPerDraw = 16383;
    struct Corner {
        float x, y, u, v;
    };

    static GLuint link(const char* vertexSource, const char* fragmentSource)
    {
        const GLuint program = glCreateProgram();
        for (auto [kind, source] : {std::pair{GL_VERTEX_SHADER, vertexSource}, std::pair{GL_FRAGMENT_SHADER, fragmentSource}}) {
            const GLuint shader = glCreateShader(kind);
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            glAttachShader(program, shader);
            glDeleteShader(shader);
        }
        glLinkProgram(program);
        GLint linked = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        return linked ? program : 0;
    }

    std::unique_ptr<engine::GLWindow> _window;
    GLuint _program = 0, _texture = 0, _vertices = 0, _indices = 0;
    GLuint _position = 0, _texCoord = 0;
    std::vector<Corner> _corners;
};

// How the floor's frame (bottom row first) and ours of the same sprites differ: the pixels that
// differ, and the largest difference in a channel.
struct Unlikeness {
    long pixels = 0;
    int mostOff = 0;
};

Unlikeness compareWithEngine(const std::vector<std::uint8_t>& floorFrame, const std::vector<Placement>& sprites)
{
    bench::EngineOffscreen gl;
    if (!gl.ok()) return {};
    const std::vector<std::uint8_t> pixels = atlasPixels();
    RefPtr<Texture2D> atlas = Texture2D::createWithRGBA(pixels.data(), kAtlasSize, kAtlasSize);
    addSprites(*gl.scene(), atlas, sprites);
    Director::getInstance()->stepFrame(1 / 60.f);
    const std::vector<std::uint8_t> ours = gl.renderer().readPixels(); // top row first
    const std::size_t row = static_cast<std::size_t>(bench::kWidth) * 4;
    Unlikeness found;
    for (int y = 0; y < bench::kHeight; ++y) {
        const std::uint8_t* a = floorFrame.data() + row * static_cast<std::size_t>(bench::kHeight - 1 - y);
        const std::uint8_t* b = ours.data() + row * static_cast<std::size_t>(y);
        for (std::size_t i = 0; i < row; i += 4) {
            int off = 0;
            for (std::size_t k = 0; k < 4; ++k) off = std::max(off, std::abs(int(a[i + k]) - int(b[i + k])));
            found.pixels += off > 0;
            found.mostOff = std::max(found.mostOff, off);
        }
    }
    return found;
}

void FloorRotatedSprites(benchmark::State& state)
{
    std::vector<Placement> sprites = placements(static_cast<int>(state.range(0)));
    // Google Benchmark calls this several times a repetition to find how many frames fill it;
    // the first call compares, and every call reports what it found.
    static std::map<std::size_t, Unlikeness> compared;
    std::vector<std::uint8_t> lastFrame;
    {
        Floor floor;
        if (!floor.ok()) {
            state.SkipWithError("no GL ES context, or the floor's program does not build");
            return;
        }
        floor.draw(sprites); // uploads the atlas
        floor.finishAndSwap();
        const bench::FrameCounters counters;
        for (auto _ : state) {
            for (Placement& p : sprites) p.angle += 1;
            floor.draw(sprites);
            floor.finishAndSwap();
        }
        counters.report(state);
        if (!compared.count(sprites.size())) {
            floor.draw(sprites);
            lastFrame = floor.readPixels();
        }
    }
    if (!lastFrame.empty()) compared[sprites.size()] = compareWithEngine(lastFrame, sprites);
    state.counters["pixels_unlike_engine"] = static_cast<double>(compared[sprites.size()].pixels);
    state.counters["most_off_by"] = compared[sprites.size()].mostOff;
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
// Each size runs on the three sides one after the other, so a change in the machine's load
// between runs touches all; interleaved repetitions and their medians steady the ratios further.
const bool s_throughputRegistered = [] {
    for (int count : {1000, 5000, 20000}) {
        benchmark::RegisterBenchmark("EngineRotatedSprites", EngineRotatedSprites)
            ->Arg(count)
            ->Apply(bench::drawingBenchmark);
        benchmark::RegisterBenchmark("FloorRotatedSprites", FloorRotatedSprites)
            ->Arg(count)
            ->Apply(bench::drawingBenchmark);
        benchmark::RegisterBenchmark("SdlRendererRotatedSprites", SdlRendererRotatedSprites)
            ->Arg(count)
            ->Apply(bench::drawingBenchmark);
    }
    return true;
}();

} // namespace
